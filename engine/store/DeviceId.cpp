/*
 * Reads the stored id and accepts it only in the exact format; otherwise it draws a new one, tries
 * to store it, and returns it whether or not the write worked.
 */
#include "engine/store/DeviceId.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/util/Log.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

constexpr size_t kIdLength = 32;

bool IsValidId(const std::string& text) {
    return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewId() {
    std::random_device device;
    std::string id;
    const char* digits = "0123456789abcdef";
    while (id.size() < kIdLength) {
        uint32_t bits = device();
        // Each 32-bit draw gives eight digits, lowest four bits first: 0x1f adds "f1000000". Four
        // draws fill the id.
        for (int i = 0; i < 8; ++i, bits >>= 4) id += digits[bits & 0xf];
    }
    return id;
}

// Write to a temporary file, sync, rename: a crash leaves the old file or the new one, never half.
bool WriteDurably(const fs::path& file, const std::string& text) {
    const fs::path temp = file.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A short write counts as failure. The fsync must come before the rename, or a crash could
    // leave the final name on incomplete data.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even when the write failed.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, file, ec);
    if (!ok || ec) fs::remove(temp, ec);
    return ok && !ec;
}

}  // namespace

std::string DeviceId(const fs::path& dataDir) {
    const fs::path file = dataDir / "device_id";
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    if (existed) {
        std::ifstream in(file, std::ios::binary);
        // Two bytes of room beyond the id: 32 digits and a newline read as 33 and pass, while a
        // longer file still has at least 33 after the newline is dropped and is refused.
        std::string text(kIdLength + 2, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (IsValidId(text)) return text;
    }
    std::string id = NewId();
    fs::create_directories(dataDir, ec);
    if (!WriteDurably(file, id))
        LogError("store: cannot write the device id to ", file, "; a new id will be made at the next start");
    else if (existed)
        LogWarning("store: the device id in ", file, " was unreadable; made a new one");
    else
        LogInfo("store: made a new device id in ", file);
    return id;
}

}  // namespace rt
