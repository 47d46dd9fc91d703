#pragma once
// Device secrets: made from the system's CSPRNG, kept only as their SHA-256 digest.

#include <string>
#include <string_view>

namespace board {

// 32 random bytes as 64 hex digits; throws std::runtime_error when no randomness is available.
std::string NewToken();
std::string HashToken(std::string_view token);

}  // namespace board
