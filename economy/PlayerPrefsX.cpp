#include "economy/PlayerPrefsX.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <type_traits>

#include "engine/util/Log.h"

namespace rt {

namespace {

constexpr char kNumberSeparator = '|';
constexpr char kTextSeparator = '\n';

// Pieces between separators; like the stored arrays, text without a separator is one piece.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

std::vector<std::string_view> SplitAtAny(std::string_view text, std::span<const std::string> separators) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        for (const std::string& s : separators)
            if (!s.empty() && text.substr(at, s.size()) == s) {
                length = s.size();
                break;
            }
        if (length == 0) {
            ++at;
            continue;
        }
        pieces.push_back(text.substr(from, at - from));
        at += length;
        from = at;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point at `at` of UTF-8 text and its length; a broken sequence reads as one byte.
char32_t DecodeAt(std::string_view text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    length = n;
    return c;
}

std::vector<std::string_view> SplitAtWhiteSpace(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        if (IsWhiteSpace(DecodeAt(text, at, length))) {
            pieces.push_back(text.substr(from, at - from));
            from = at + length;
        }
        at += length;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

template <class T>
bool ParseNumber(std::string_view piece, T& out) {
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseBool(std::string_view piece, bool& out) {
    auto is = [piece](std::string_view word) {
        if (piece.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if ((piece[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("true")) out = true;
    else if (is("false")) out = false;
    else return false;
    return true;
}

// Every piece parsed; a bad piece becomes the type's zero and the key is named once.
template <class T, class Parse>
std::vector<T> ParsePieces(std::string_view key, std::string_view text, Parse parse) {
    std::vector<T> values;
    int bad = 0;
    for (std::string_view piece : SplitAt(text, kNumberSeparator)) {
        T value{};
        if (!parse(piece, value)) {
            value = T{};
            ++bad;
        }
        values.push_back(value);
    }
    if (bad > 0) LogWarning("store: \"", key, "\" holds ", bad, " unreadable element(s); they read as 0");
    return values;
}

template <class T>
std::string Join(std::span<const T> values, char separator) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += separator;
        if constexpr (std::is_same_v<T, bool>) {
            text += values[i] ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
            text += values[i];
        } else {
            char buffer[32];
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
            text.append(buffer, end);
        }
    }
    return text;
}

template <class T>
bool Store(KeyValueStore& store, std::string_view key, std::span<const T> values, char separator) {
    if (values.empty()) return false;
    try {
        store.SetString(key, Join(values, separator));
        return true;
    } catch (const std::exception& e) {
        LogError("store: could not write \"", key, "\": ", e.what());
        return false;
    }
}

std::vector<int32_t> ReadInts(const KeyValueStore& store, std::string_view key) {
    return ParsePieces<int32_t>(key, store.GetString(key), ParseNumber<int32_t>);
}

std::vector<float> ReadFloats(const KeyValueStore& store, std::string_view key) {
    return ParsePieces<float>(key, store.GetString(key), ParseNumber<float>);
}

std::vector<bool> ReadBools(const KeyValueStore& store, std::string_view key) {
    std::vector<char> parsed = ParsePieces<char>(key, store.GetString(key), [](std::string_view piece, char& out) {
        bool b = false;
        if (!ParseBool(piece, b)) return false;
        out = b;
        return true;
    });
    return {parsed.begin(), parsed.end()};
}

std::vector<std::string> Copy(const std::vector<std::string_view>& pieces) {
    return {pieces.begin(), pieces.end()};
}

}  // namespace

bool PlayerPrefsX::SetIntArray(KeyValueStore& store, std::string_view key, std::span<const int32_t> values) {
    return Store(store, key, values, kNumberSeparator);
}

std::optional<std::vector<int32_t>> PlayerPrefsX::TryGetIntArray(const KeyValueStore& store,
                                                                 std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    const std::string text = store.GetString(key);
    std::vector<int32_t> values;
    for (std::string_view piece : SplitAt(text, kNumberSeparator)) {
        int32_t value = 0;
        if (!ParseNumber(piece, value)) return std::nullopt;
        values.push_back(value);
    }
    return values;
}

std::vector<int32_t> PlayerPrefsX::GetIntArray(const KeyValueStore& store, std::string_view key, int count) {
    return GetIntArray(store, key, 0, count);
}

std::vector<int32_t> PlayerPrefsX::GetIntArray(const KeyValueStore& store, std::string_view key,
                                               int32_t defaultValue, int defaultSize) {
    if (!store.HasKey(key)) return std::vector<int32_t>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
    return ReadInts(store, key);
}

bool PlayerPrefsX::SetFloatArray(KeyValueStore& store, std::string_view key, std::span<const float> values) {
    return Store(store, key, values, kNumberSeparator);
}

std::vector<float> PlayerPrefsX::GetFloatArray(const KeyValueStore& store, std::string_view key) {
    return GetFloatArray(store, key, 0, 0);
}

std::vector<float> PlayerPrefsX::GetFloatArray(const KeyValueStore& store, std::string_view key, float defaultValue,
                                               int defaultSize) {
    if (!store.HasKey(key)) return std::vector<float>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
    return ReadFloats(store, key);
}

bool PlayerPrefsX::SetBoolArray(KeyValueStore& store, std::string_view key, std::span<const bool> values) {
    return Store(store, key, values, kNumberSeparator);
}

std::vector<bool> PlayerPrefsX::GetBoolArray(const KeyValueStore& store, std::string_view key) {
    return GetBoolArray(store, key, false, 0);
}

std::vector<bool> PlayerPrefsX::GetBoolArray(const KeyValueStore& store, std::string_view key, bool defaultValue,
                                             int defaultSize) {
    if (!store.HasKey(key)) return std::vector<bool>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
    return ReadBools(store, key);
}

bool PlayerPrefsX::SetStringArray(KeyValueStore& store, std::string_view key, char separator,
                                  std::span<const std::string> values) {
    return Store(store, key, values, separator);
}

bool PlayerPrefsX::SetStringArray(KeyValueStore& store, std::string_view key, std::span<const std::string> values) {
    return Store(store, key, values, kTextSeparator);
}

std::vector<std::string> PlayerPrefsX::GetStringArray(const KeyValueStore& store, std::string_view key) {
    return GetStringArray(store, key, kTextSeparator, {}, 0);
}

std::vector<std::string> PlayerPrefsX::GetStringArray(const KeyValueStore& store, std::string_view key,
                                                      std::span<const std::string> separators) {
    if (!store.HasKey(key)) return {};
    const std::string text = store.GetString(key);
    bool anySeparator = false;
    for (const std::string& s : separators) anySeparator = anySeparator || !s.empty();
    return Copy(anySeparator ? SplitAtAny(text, separators) : SplitAtWhiteSpace(text));
}

std::vector<std::string> PlayerPrefsX::GetStringArray(const KeyValueStore& store, std::string_view key, char separator,
                                                      std::string_view defaultValue, int defaultSize) {
    if (!store.HasKey(key))
        return std::vector<std::string>(static_cast<size_t>(std::max(defaultSize, 0)), std::string(defaultValue));
    return Copy(SplitAt(store.GetString(key), separator));
}

std::vector<std::string> PlayerPrefsX::GetStringArray(const KeyValueStore& store, std::string_view key,
                                                      std::string_view defaultValue, int defaultSize) {
    return GetStringArray(store, key, kTextSeparator, defaultValue, defaultSize);
}

bool PlayerPrefsX::SetVector3(KeyValueStore& store, std::string_view key, Vec3 vector) {
    const float values[] = {vector.x, vector.y, vector.z};
    return SetFloatArray(store, key, values);
}

Vec3 PlayerPrefsX::GetVector3(const KeyValueStore& store, std::string_view key) {
    const std::vector<float> v = GetFloatArray(store, key);
    if (v.size() < 3) return {};
    return {v[0], v[1], v[2]};
}

}  // namespace rt
