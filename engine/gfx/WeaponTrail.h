#pragma once

#include <vector>

#include "engine/gfx/Renderer.h"

namespace rt {

// A ribbon swept by a blade: each frame the world positions of two child points (its base
// and tip) are sampled, and the ribbon through the recent samples fades with their age.
class WeaponTrail final : public Renderer {
public:
    Color color{1, 1, 1, 0.6f};
    float trailTime = 0.15f;  // seconds a sample stays visible
    int subdivisions = 3;     // smoothing points between two samples
    int maxSamples = 32;
    // Samples are kept in this object's frame when set (a vehicle the wielder rides), so the
    // ribbon travels with it and shows the blade's arc rather than the vehicle's motion.
    Transform* space = nullptr;

    // The two child objects the ribbon spans, made when the trail wakes.
    Transform& StartPoint() const { return *start_; }
    Transform& EndPoint() const { return *end_; }

    // Forgets the samples; on or off as asked.
    void Init(bool active);
    void Activate();
    // Fades the whole ribbon out over `seconds`, then deactivates.
    void StopSmoothly(float seconds);
    // Applies the fade for the current time (also run every frame).
    void UpdateFade();
    void Deactivate();
    bool IsActive() const { return active_; }
    float Fade() const { return fade_; }
    int SampleCount() const { return count_; }

    void Awake() override;
    void LateUpdate() override;
    void Draw(DrawList& out, const CameraProjection& view) override;

private:
    struct Sample {
        Vec3 start, end;
        double time = 0;
    };
    const Sample& At(int i) const;  // 0 is the oldest
    void Push(const Sample& s);
    double Now() const;

    Transform* start_ = nullptr;
    Transform* end_ = nullptr;
    std::vector<Sample> ring_;
    int head_ = 0, count_ = 0;
    bool active_ = false;
    bool stopping_ = false;
    float fade_ = 1;
    float fadeFrom_ = 1;
    double stopStart_ = 0;
    float stopSeconds_ = 0;
};

}  // namespace rt
