/*
 * Parses JSON text and copies single values onto typed fields, refusing a value that does not fit
 * instead of converting it. The ReadField templates look a member up with FindMember, hand it to a
 * ReadValue overload and call LogWrongType when that returns false. The overloads here assign only
 * after their checks pass.
 */
#include "engine/res/Json.h"

#include <cmath>
#include <limits>

#include "engine/util/Log.h"

namespace rt {

ParsedJson ParseJson(std::string_view text) {
    try {
        return {Json::parse(text.begin(), text.end()), {}};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

bool ReadValue(const Json& value, bool& field) {
    if (!value.is_boolean()) return false;
    field = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, int32_t& field) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // The parser stores non-negative integers as unsigned, and one above the int64_t range would
    // turn negative in get<int64_t>, so these are compared as unsigned: 2147483647 passes,
    // 2147483648 is refused.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(kMax)) return false;
    } else if (!value.is_number_integer() || value.get<int64_t>() < kMin || value.get<int64_t>() > kMax) {
        return false;
    }
    field = static_cast<int32_t>(value.get<int64_t>());
    return true;
}

bool ReadValue(const Json& value, float& field) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // 1e39 is a valid double but beyond float's range, where the cast would be undefined.
    if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
    field = static_cast<float>(number);
    return true;
}

bool ReadValue(const Json& value, std::string& field) {
    if (!value.is_string()) return false;
    field = value.get_ref<const std::string&>();
    return true;
}

namespace json_detail {

const Json* FindMember(const Json& object, std::string_view member) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(member);
    return it == object.end() ? nullptr : &*it;
}

void LogWrongType(std::string_view member, const Json& value, const char* expected) {
    LogWarning("json: member \"", member, "\" is ", value.type_name(), ", expected ", expected,
               "; keeping the default");
}

}  // namespace json_detail

}  // namespace rt
