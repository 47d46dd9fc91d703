#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/audio/NullOutput.h"
#include "engine/audio/SdlMixerOutput.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace rt {
namespace {

// SDL's dummy driver plays into nothing on its own thread, like a real card would.
TEST(SdlMixerOutput, PlaysThroughTheDummyDriver) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto output = SdlMixerOutput::Open(8);
    ASSERT_NE(output, nullptr);
    AudioClip clip = test::SteadyClip(0.2, 0.3f);
    VoiceMix v{1, &clip, 1.f, 1.f, 1.5f, false};
    output->Submit({&v, 1});
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    output->Submit({});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    output.reset();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

TEST(SdlMixerOutput, FallsBackToSilenceWithoutADevice) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    auto output = OpenAudioOutput(8);
    EXPECT_NE(dynamic_cast<NullOutput*>(output.get()), nullptr);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace
}  // namespace rt
