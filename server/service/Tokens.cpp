/*
 * Makes device tokens and the digests stored in their place, both as lower-case hex. Registration
 * stores HashToken's result and each write compares against it, so changing the digest or its hex
 * form would lock out registered devices.
 */
#include "server/service/Tokens.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace board {
namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        // High half first: byte 0xa7 gives 'a', then '7'.
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::string NewToken() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), int(bytes.size())) != 1) throw std::runtime_error("no secure randomness");
    return Hex(bytes.data(), bytes.size());
}

std::string HashToken(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int n = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &n, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha-256 failed");
    // n is 32 for SHA-256, so 64 digits; the rest of the larger buffer is left out.
    return Hex(digest.data(), n);
}

}  // namespace board
