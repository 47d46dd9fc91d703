/*
 * Writes clips to WAV files in the temporary folder, reads the raw bytes back and checks them
 * against the RIFF layout by fixed offsets: a 44-byte header, then 16-bit little-endian samples.
 * The bytes are decoded here by hand, so the writer is not tested against itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

namespace rt {
namespace {

// Stream buffer iterators take every byte as it is, white space included. A file that cannot be
// opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lowest byte first. The top byte is widened to unsigned before its shift, since a value of 128 or
// more would otherwise reach the sign bit of an int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavFile, WritesA16BitPcmFileOfTheClip) {
    auto path = std::filesystem::temp_directory_path() / "railtop-wav-test.wav";
    // Six samples in two channels are three frames, or 12 bytes of data. Sample i lies at byte 44
    // + 2 * i, so the -2 is at 54.
    AudioClip clip("t", {0.f, 0.f, 1.f, -1.f, 0.5f, -2.f}, 2);
    ASSERT_TRUE(WriteWav(clip, path));
    auto b = ReadAll(path);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own 8-byte chunk header: 56 - 8 = 48.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U16(b, 20), 1);  // PCM
    EXPECT_EQ(U16(b, 22), 2);
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(U32(b, 40), 12u);
    // Full scale within one 16-bit step; the clip keeps -1 as -32768.
    EXPECT_NEAR(static_cast<int16_t>(U16(b, 48)), 32767, 1);
    EXPECT_NEAR(static_cast<int16_t>(U16(b, 50)), -32767, 1);
    EXPECT_NEAR(static_cast<int16_t>(U16(b, 54)), -32767, 1);  // beyond full scale is clamped
    std::filesystem::remove(path);
    std::filesystem::remove(path);
}

TEST(WavFile, ReportsAnUnwritablePath) {
    AudioClip clip("t", {0.f}, 1);
    EXPECT_FALSE(WriteWav(clip, "/nonexistent-dir/for/sure/x.wav"));
}

// Every game sound is written whole, and is heard: a silent file is a broken recipe.
TEST(WavFile, EveryGameSoundIsWrittenWholeAndAudible) {
    SoundBank bank;
    Synth::AddGameSounds(bank);
    // The process id keeps test runs side by side from writing over each other's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("railtop-sound-" + std::to_string(::getpid()) + ".wav");
    for (const AudioClip* clip : bank.All()) {
        ASSERT_TRUE(WriteWav(*clip, path));
        const std::vector<uint8_t> b = ReadAll(path);
        ASSERT_EQ(b.size(), 44 + clip->Samples().size() * 2) << clip->Name();
        int peak = 0;
        for (size_t at = 44; at + 1 < b.size(); at += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(U16(b, at))));
        // 327, about one hundredth of full scale.
        EXPECT_GT(peak, 32767 / 100) << clip->Name() << " is silent";
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace rt
