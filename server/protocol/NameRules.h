#pragma once
// What a display name and a device id may be; the screen and the service check the same rules.

#include <cstddef>
#include <string_view>

namespace board {

inline constexpr std::size_t kNameMinLength = 4;
// Long enough for any real name, short enough for a ranking row.
inline constexpr std::size_t kNameMaxLength = 16;

inline constexpr std::string_view kNameTooShortText = "Your name needs to be at least 4 characters long";
inline constexpr std::string_view kNameNotLatinText = "Only english characters are allowed";
inline constexpr std::string_view kNameTooLongText = "Your name can be at most 16 characters long";

enum class NameVerdict { Ok, TooShort, NotLatin, TooLong };

inline constexpr bool IsLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length first, then the letters: a short name is told it is short even when it holds a digit.
inline constexpr NameVerdict CheckName(std::string_view name) {
    if (name.size() < kNameMinLength) return NameVerdict::TooShort;
    for (char c : name)
        if (!IsLatinLetter(c)) return NameVerdict::NotLatin;
    if (name.size() > kNameMaxLength) return NameVerdict::TooLong;
    return NameVerdict::Ok;
}

inline constexpr std::string_view NameVerdictText(NameVerdict v) {
    switch (v) {
        case NameVerdict::TooShort:
            return kNameTooShortText;
        case NameVerdict::NotLatin:
            return kNameNotLatinText;
        case NameVerdict::TooLong:
            return kNameTooLongText;
        case NameVerdict::Ok:
            break;
    }
    return {};
}

inline constexpr std::size_t kDeviceIdMaxLength = 64;

// Device identifiers are hex or base64url-like; anything else (spaces, braces, slashes) never reaches a key.
inline constexpr bool IsValidDeviceId(std::string_view id) {
    if (id.empty() || id.size() > kDeviceIdMaxLength) return false;
    for (char c : id)
        if (!IsLatinLetter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
    return true;
}

inline constexpr std::size_t kItemIdMaxLength = 32;

// Weapon and hat ids: lower-case letters and digits ("sword1h7", "hat3").
inline constexpr bool IsValidItemId(std::string_view id) {
    if (id.empty() || id.size() > kItemIdMaxLength) return false;
    for (char c : id)
        if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) return false;
    return true;
}

}  // namespace board
