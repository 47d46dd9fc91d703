/*
 * Checks an app's package name in one pass over its characters, tracking whether the next one must
 * start a new part.
 */
#include "platform/StorePage.h"

namespace rt {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool StorePage::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    int parts = 0;
    bool partStart = true;
    for (char c : id) {
        if (c == '.') {
            if (partStart) return false;  // empty part
            partStart = true;
            continue;
        }
        if (partStart) {
            if (!IsLetter(c)) return false;
            partStart = false;
            ++parts;
        } else if (!IsLetter(c) && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    // A trailing dot leaves partStart set, so "com.game." fails here; "game" has one part and
    // fails, "com.game" passes.
    return !partStart && parts >= 2;
}

}  // namespace rt
