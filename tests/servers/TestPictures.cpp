/*
 * Builds PNG files in memory, both sound ones and ones whose header or chunk lengths disagree with
 * their content. TestPng leaves the encoding to stb, while PngUnpackingTo assembles the chunks by
 * hand so that the amount of packed data can be chosen freely. The two With functions overwrite
 * bytes at fixed offsets, so they need a PNG whose header chunk comes first.
 */
#include "tests/servers/TestPictures.h"

#include <stb_image_write.h>
#include <zlib.h>

#include <vector>

namespace rt {

std::string TestPng(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // The fixed start makes pictures of the same size identical in every run. The top byte is used
    // because the low bits of such a generator repeat after short periods.
    uint32_t x = 12345;
    for (auto& b : rgba) {
        x = x * 1103515245 + 12345;
        b = static_cast<uint8_t>(x >> 24);
    }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::string WithPngSize(std::string png, uint32_t width, uint32_t height) {
    // Signature (8), chunk length (4), "IHDR" (4), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
        // For 20000, which is 0x4E20, the four bytes are 00 00 4E 20.
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

namespace {

void PutBigEndian(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (24 - 8 * i));
}

// The length counts the data alone, while the checksum covers the type and the data. The type must
// have four characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out,
                 static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

}  // namespace

// The unpacked size is not tied to the dimensions: a 10 x 10 RGBA picture needs 10 x (1 + 40) =
// 410 bytes, and any other number makes the data too short or too long.
std::string PngUnpackingTo(uint32_t width, uint32_t height, size_t unpacked) {
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
    std::string raw(unpacked, '\0');
    // This starts as the worst-case size; compress2 replaces it with the real one, to which the
    // buffer is then cut.
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return png;
}

std::string WithSecondChunkLength(std::string png, uint32_t length) {
    std::string bytes;
    PutBigEndian(bytes, length);
    png.replace(33, 4, bytes);  // signature 8, then the header chunk of 25
    return png;
}

}  // namespace rt
