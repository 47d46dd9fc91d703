/*
 * Builds the complete WAV image in memory, a 44-byte header and then the samples, and writes it in
 * one go. The helpers only append, so the order of the calls is the layout of the file.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

void Put(std::vector<char>& out, uint32_t value, int bytes) {
    // Lowest byte first, as WAV requires, whatever the host's byte order: 300 in two bytes becomes
    // 2C 01.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path) {
    const auto channels = static_cast<uint32_t>(clip.Channels());
    const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 header bytes plus
    // the data.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // integer PCM
    Put(out, channels, 2);
    Put(out, AudioClip::kSampleRate, 4);
    Put(out, AudioClip::kSampleRate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (int16_t s : clip.Samples()) Put(out, static_cast<uint16_t>(s), 2);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also makes the write fail, so this one test covers both.
    if (!file) {
        LogError("audio: cannot write ", path.string());
        return false;
    }
    return true;
}

}  // namespace rt
