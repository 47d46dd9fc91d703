/*
 * Samples two child points of a moving object once per late update and draws the recent samples as
 * a smoothed, fading ribbon. Samples live in a fixed ring that Awake sizes, so Awake must run
 * before anything is pushed or read. Drawing needs an active trail, at least two samples and a
 * fade above zero.
 */
#include "engine/gfx/WeaponTrail.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

void WeaponTrail::Awake() {
    start_ = &world().CreateObject("TrailStart", &transform()).transform;
    end_ = &world().CreateObject("TrailEnd", &transform()).transform;
    end_->localPosition = {0, 1, 0};
    // Later changes to maxSamples do not resize the ring.
    ring_.resize(static_cast<size_t>(std::max(2, maxSamples)));
}

double WeaponTrail::Now() const { return world().clock.time; }

const WeaponTrail::Sample& WeaponTrail::At(int i) const {
    int n = static_cast<int>(ring_.size());
    // head_ is the next slot to write. With 32 slots, head_ 2 and count_ 5, the oldest is (2 - 5 +
    // 32) % 32 = 29; adding n keeps the remainder from going negative.
    return ring_[static_cast<size_t>((head_ - count_ + i + n) % n)];
}

void WeaponTrail::Push(const Sample& s) {
    int n = static_cast<int>(ring_.size());
    ring_[static_cast<size_t>(head_)] = s;
    head_ = (head_ + 1) % n;
    // Once the ring is full, each push overwrites the oldest sample.
    count_ = std::min(count_ + 1, n);
}

void WeaponTrail::Init(bool active) {
    count_ = 0;
    if (active)
        Activate();
    else
        Deactivate();
}

// Keeps the samples, so activating during a smooth stop restores the existing ribbon to full
// strength.
void WeaponTrail::Activate() {
    active_ = true;
    stopping_ = false;
    fade_ = 1;
}

void WeaponTrail::StopSmoothly(float seconds) {
    if (!active_) return;
    stopping_ = true;
    // A second stop continues from the fade reached so far, so the ribbon does not jump back to
    // full. Zero seconds takes effect at the next UpdateFade.
    fadeFrom_ = fade_;
    stopStart_ = Now();
    stopSeconds_ = std::max(0.f, seconds);
}

void WeaponTrail::UpdateFade() {
    if (!stopping_) return;
    double elapsed = Now() - stopStart_;
    fade_ =
        stopSeconds_ > 0 ? fadeFrom_ * std::max(0.f, 1.f - static_cast<float>(elapsed / stopSeconds_)) : 0;
    if (fade_ <= 0) Deactivate();
}

void WeaponTrail::Deactivate() {
    active_ = false;
    stopping_ = false;
    fade_ = 0;
    count_ = 0;
}

void WeaponTrail::LateUpdate() {
    UpdateFade();
    if (!active_) return;
    // Lowering count_ alone drops the oldest sample, because At counts back from head_.
    double now = Now();
    while (count_ > 0 && now - At(0).time > trailTime) --count_;
    if (space)
        Push({space->InverseTransformPoint(start_->Position()),
              space->InverseTransformPoint(end_->Position()), now});
    else
        Push({start_->Position(), end_->Position(), now});
}

void WeaponTrail::Draw(DrawList& out, const CameraProjection& view) {
    if (!active_ || count_ < 2 || fade_ <= 0) return;
    double now = Now();
    out.BeginItem(sortingOrder, view.Depth(transform().Position()), 0, lit);
    int steps = std::max(1, subdivisions + 1);
    // Stored points are read in the frame space names now, so space has to stay the same while
    // samples are held.
    const Mat4 toView = view.ToView(space ? space->LocalToWorld() : Mat4::Identity());
    uint32_t prevA = 0, prevB = 0;
    bool havePrev = false;
    for (int i = 0; i + 1 < count_; ++i) {
        // The end segments have no outer neighbour, so their own end sample is repeated.
        const Sample& s0 = At(std::max(0, i - 1));
        const Sample& s1 = At(i);
        const Sample& s2 = At(i + 1);
        const Sample& s3 = At(std::min(count_ - 1, i + 2));
        // Later segments skip k = 0, the point the previous one ended on. With 3 subdivisions,
        // three samples give 5 + 4 = 9 cross-sections and 8 quads.
        for (int k = (i == 0 ? 0 : 1); k <= steps; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(steps);
            double time = s1.time + (s2.time - s1.time) * t;
            // With a trailTime of 0.15, a point 0.075 s old has life 0.5.
            float life = 1.f - static_cast<float>((now - time) / std::max(1e-4f, trailTime));
            Color c{color.r, color.g, color.b, color.a * fade_ * std::clamp(life, 0.f, 1.f)};
            Color tip{c.r, c.g, c.b, c.a * 0.25f};  // the base edge is fainter than the tip
            uint32_t a = out.AddVertex(
                toView.MultiplyPoint(CatmullRom(s0.start, s1.start, s2.start, s3.start, t)), tip);
            uint32_t b =
                out.AddVertex(toView.MultiplyPoint(CatmullRom(s0.end, s1.end, s2.end, s3.end, t)), c);
            if (havePrev) out.AddQuad(prevA, prevB, b, a);
            prevA = a;
            prevB = b;
            havePrev = true;
        }
    }
}

}  // namespace rt
