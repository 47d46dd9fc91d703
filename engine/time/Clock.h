#pragma once

#include <chrono>
#include <cstdint>

namespace rt {

// Game time (scaled, stops at time scale 0) and real time (unscaled) of the running world.
struct Clock {
    double time = 0;              // scaled seconds since the world started
    float deltaTime = 0;          // scaled seconds of this frame
    double unscaledTime = 0;      // real seconds since the world started
    float unscaledDeltaTime = 0;  // real seconds of this frame, clamped
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;                // game time the fixed steps have reached
    float maximumDeltaTime = 1.f / 3.f;  // longer frames are clamped so a hitch is not a jump
    int64_t frameCount = 0;
    double realTime = 0;  // real seconds since the world started, unclamped: the frames' times added up
    // The local date and time the world began at; a replay sets the recorded one.
    std::chrono::system_clock::time_point startDate = std::chrono::system_clock::now();

    // The date and time now: the start moved on by real time, so a replay sees the dates its recording saw.
    std::chrono::system_clock::time_point Now() const;

    // Moves both clocks by one frame of rawSeconds real time.
    void Advance(double rawSeconds);
    // True while another fixed step fits into game time; takes it.
    bool TakeFixedStep();
};

}  // namespace rt
