#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// JSON documents mapped onto plain records. A record type gets a mapping function found by
// argument-dependent lookup:
//
//   void ReadRecord(const Json& j, WeaponCategory& c) {
//       ReadField(j, "id", c.id);
//       ReadField(j, "reach", c.reach);
//       ReadField(j, "hitVectors", c.hitVectors);
//   }
//
// Unknown members are ignored, missing members keep the field's value, and a member of the
// wrong type keeps it too, with one log line naming the member.
using Json = nlohmann::json;

struct ParsedJson {
    std::optional<Json> document;  // empty when the text is not JSON
    std::string error;             // why, with the byte position
    explicit operator bool() const { return document.has_value(); }
};

// Never throws: malformed, truncated or empty text gives an error message.
ParsedJson ParseJson(std::string_view text);

// One JSON value onto one field; false (field untouched) when the value has another type.
bool ReadValue(const Json& value, bool& field);
bool ReadValue(const Json& value, int32_t& field);
bool ReadValue(const Json& value, float& field);
bool ReadValue(const Json& value, std::string& field);

template <class T>
concept JsonRecord = requires(const Json& j, T& record) {
    ReadRecord(j, record);
};

template <JsonRecord T>
bool ReadValue(const Json& value, T& record) {
    if (!value.is_object()) return false;
    ReadRecord(value, record);
    return true;
}

namespace json_detail {

template <class T>
constexpr const char* kExpected = "an object";
template <>
inline constexpr const char* kExpected<bool> = "a boolean";
template <>
inline constexpr const char* kExpected<int32_t> = "a 32-bit integer";
template <>
inline constexpr const char* kExpected<float> = "a number";
template <>
inline constexpr const char* kExpected<std::string> = "a text";

// The member's value, or null when it is absent or `object` is no object.
const Json* FindMember(const Json& object, std::string_view member);
void LogWrongType(std::string_view member, const Json& value, const char* expected);

}  // namespace json_detail

template <class T>
bool ReadField(const Json& object, std::string_view member, T& field) {
    const Json* value = json_detail::FindMember(object, member);
    if (!value) return false;
    if (ReadValue(*value, field)) return true;
    json_detail::LogWrongType(member, *value, json_detail::kExpected<T>);
    return false;
}

// An array replaces the whole vector; an element of the wrong type stays default-made, so the
// others keep their positions.
template <class T>
bool ReadField(const Json& object, std::string_view member, std::vector<T>& field) {
    const Json* value = json_detail::FindMember(object, member);
    if (!value) return false;
    if (!value->is_array()) {
        json_detail::LogWrongType(member, *value, "an array");
        return false;
    }
    std::vector<T> items(value->size());
    for (size_t i = 0; i < items.size(); ++i)
        if (!ReadValue((*value)[i], items[i]))
            json_detail::LogWrongType(std::string(member) + "[" + std::to_string(i) + "]", (*value)[i],
                                      json_detail::kExpected<T>);
    field = std::move(items);
    return true;
}

}  // namespace rt
