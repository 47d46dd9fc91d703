#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/NullOutput.h"
#include "engine/audio/SdlMixerOutput.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/util/MappedLibrary.h"

namespace rt {
namespace {

// Counts the bytes of a file that are not silence (0 in signed sample formats).
size_t SoundingBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    size_t sounding = 0;
    for (char c; in.get(c);) sounding += c != 0;
    return sounding;
}

// The output never quits SDL's audio subsystem (quitting waits for its device thread), so a
// test that picks a driver starts from a subsystem that is down.
void UseDriver(const char* driver) {
    while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
}

// SDL's disk driver plays on its own thread like a real card and writes what the card would
// have heard to a file: a submitted voice must reach it, and nothing else may.
TEST(SdlMixerOutput, WhatIsSubmittedReachesTheDevice) {
    const auto file =
        std::filesystem::temp_directory_path() / ("railtop-audio-" + std::to_string(::getpid()));
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    UseDriver("disk");
    AudioClip clip = test::SteadyClip(0.2, 0.3f);
    for (bool submitted : {false, true}) {
        auto output = SdlMixerOutput::Open(8);
        ASSERT_NE(output, nullptr);
        VoiceMix v{1, &clip, 1.f, 1.f, 1.5f, false};
        if (submitted) output->Submit({&v, 1});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        output.reset();
        if (submitted)
            EXPECT_GT(SoundingBytes(file), 1000u) << "the voice never reached the device";
        else
            EXPECT_EQ(SoundingBytes(file), 0u) << "sound without a voice";
    }
    std::filesystem::remove(file);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

// Clips handed over ahead are made off the caller's thread, so no frame waits for them.
TEST(SdlMixerOutput, MakesPreparedClipsOnItsOwnThread) {
    const auto file =
        std::filesystem::temp_directory_path() / ("railtop-prepare-" + std::to_string(::getpid()));
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    UseDriver("disk");
    auto output = SdlMixerOutput::Open(8);
    ASSERT_NE(output, nullptr);
    const auto caller = std::this_thread::get_id();
    std::thread::id maker;
    AudioClip later = AudioClip::Later("later", [&maker] {
        maker = std::this_thread::get_id();
        return test::SteadyClip(0.1);
    });
    output->Prepare({&later});
    for (int i = 0; i < 500 && !later.Ready(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(later.Ready());
    EXPECT_NE(maker, caller);
    output.reset();
    std::filesystem::remove(file);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

// Without a device the mixer library, and the codec libraries only it needs, leave memory again;
// a device found later loads it afresh.
TEST(SdlMixerOutput, LetsItsLibraryGoUntilADeviceOpens) {
    const auto file =
        std::filesystem::temp_directory_path() / ("railtop-later-" + std::to_string(::getpid()));
    for (const char* driver : {"no-such-driver", "disk"}) {
        ::setenv("SDL_DISKAUDIOFILE", "/no-such-folder/audio", 1);  // the disk device cannot open
        UseDriver(driver);
        EXPECT_NE(dynamic_cast<NullOutput*>(OpenAudioOutput(8).get()), nullptr) << driver;
        EXPECT_FALSE(test::Mapped("libSDL2_mixer")) << driver;
    }
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    UseDriver("disk");
    auto output = SdlMixerOutput::Open(8);
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(test::Mapped("libSDL2_mixer"));
    output.reset();
    std::filesystem::remove(file);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

TEST(SdlMixerOutput, FallsBackToSilenceWithoutADevice) {
    UseDriver("no-such-driver");
    auto output = OpenAudioOutput(8);
    EXPECT_NE(dynamic_cast<NullOutput*>(output.get()), nullptr);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace
}  // namespace rt
