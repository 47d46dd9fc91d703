/*
 * Walks a PNG chunk by chunk and rejects it when a chunk runs past the data or the IDAT payloads
 * inflate beyond a limit worked out from width and height. PngFits does the walk and hands each
 * IDAT to one UnpackCounter, whose zlib state and running total carry over from chunk to chunk.
 * Unpacked bytes are counted and then overwritten, so the output needs one fixed buffer.
 */
#include "engine/net/PngCheck.h"

#include <zlib.h>

#include <cstdint>

namespace rt {

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";

uint32_t BigEndian(std::string_view s, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Feeds the IDAT payloads through inflate, counting what comes out, and stops past `limit`.
class UnpackCounter {
public:
    UnpackCounter() : started_(inflateInit(&z_) == Z_OK), ok_(started_) {}
    ~UnpackCounter() {
        if (started_) inflateEnd(&z_);
    }
    // False once the stream is damaged or has unpacked past the limit.
    bool Feed(std::string_view data, uint64_t limit) {
        // A chunk may end anywhere in the zlib stream, so z_ keeps its state between calls and
        // only the input is replaced. zlib just reads through next_in, hence the const_cast.
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z_.avail_in = static_cast<uInt>(data.size());
        while (ok_ && !ended_ && z_.avail_in > 0) {
            z_.next_out = scratch_;
            z_.avail_out = sizeof scratch_;
            int r = inflate(&z_, Z_NO_FLUSH);
            out_ += sizeof scratch_ - z_.avail_out;
            if (r == Z_STREAM_END)
                ended_ = true;
            else if (r != Z_OK && r != Z_BUF_ERROR)
                ok_ = false;
            if (out_ > limit) return false;
            if (r == Z_BUF_ERROR && z_.avail_out != 0) break;  // wants the next chunk
        }
        return ok_;
    }
    bool Damaged() const { return !ok_; }

private:
    z_stream z_{};
    Bytef scratch_[16384];
    uint64_t out_ = 0;
    bool started_ = false;
    bool ok_ = false;
    bool ended_ = false;
};

}  // namespace

bool PngFits(std::string_view png, int width, int height, std::string& error) {
    if (!png.starts_with(kSignature)) {
        error = "not a PNG picture";
        return false;
    }
    // Rows of 16-bit RGBA with their filter bytes, and room for the seven interlaced passes.
    const uint64_t limit =
        (static_cast<uint64_t>(height) + 7) * (1 + static_cast<uint64_t>(width) * 8) + 4096;
    // For 100 x 50 the limit is (50 + 7) * (1 + 800) + 4096 = 49753 bytes.
    UnpackCounter unpacked;
    for (size_t at = kSignature.size();;) {
        // The length check below covers the whole chunk, so `at` never passes png.size() and the
        // subtraction cannot wrap. Data that ends without an IEND fails here too.
        if (png.size() - at < 12) {
            error = "the picture is cut short";
            return false;
        }
        const uint32_t length = BigEndian(png, at);
        const std::string_view type = png.substr(at + 4, 4);
        if (length > png.size() - at - 12) {
            error = "the picture is cut short";
            return false;
        }
        if (type == "IDAT" && !unpacked.Feed(png.substr(at + 8, length), limit)) {
            error = unpacked.Damaged() ? "the picture's data is damaged"
                                       : "the picture unpacks to more than its size";
            return false;
        }
        if (type == "IEND") return true;
        // Length, type and CRC take 4 bytes each around the payload.
        at += 12 + static_cast<size_t>(length);
    }
}

}  // namespace rt
