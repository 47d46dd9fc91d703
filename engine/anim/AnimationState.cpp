/*
 * Plays one track of keyed animation: Update moves time on, fires the events and completions it
 * passes and hands over to queued entries, and Apply turns the resulting times into bone values.
 * An entry goes from the free list to the queue or straight to current_, then to previous_ if it
 * fades out, and back to the free list. SetAnimation and ClearTrack raise replaced_, which is how
 * Fire learns that a callback has changed the track under it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// More loops than this in one step are not worth replaying one by one.
constexpr int kMaxLoopsPerStep = 1000;

// Turns the short way round: from 350 to 10 the raw difference of -340 becomes +20, so halfway is
// 360, not 180.
float LerpAngle(float from, float to, float t) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d * t;
}

// Needs at least one key, sorted by time. Outside the keys the end values hold, so past these two
// checks upper_bound finds a key with another before it.
void Sample(const BoneTimeline& tl, float time, float& a, float& b) {
    const auto& keys = tl.keys;
    if (time <= keys.front().time) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    if (time >= keys.back().time) {
        a = keys.back().a;
        b = keys.back().b;
        return;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    float span = k1.time - k0.time;
    float f = k0.curve.Evaluate(span > 0 ? (time - k0.time) / span : 1);
    a = k0.a + (k1.a - k0.a) * f;
    b = k0.b + (k1.b - k0.b) * f;
}

// At track time 5 with a duration of 2, a loop poses at 1 and a one-shot holds its end at 2.
float PoseTime(const TrackEntry& e) {
    float d = e.Duration();
    if (d <= 0) return 0;
    return e.loop ? std::fmod(e.trackTime, d) : std::min(e.trackTime, d);
}

// Rotation and translation keys are offsets from the setup pose, scale keys are factors on it.
// Values move by alpha from what the bone holds now: setup scale 2, key 1.5, bone at 2 and alpha
// 0.5 give 2.5.
void ApplyAnimation(const Animation& anim, float time, Skeleton& skeleton, float alpha) {
    auto& bones = skeleton.Bones();
    for (const BoneTimeline& tl : anim.timelines) {
        if (tl.keys.empty()) continue;
        Bone& bone = bones[tl.bone];
        const BoneData& setup = *bone.data;
        float a, b;
        Sample(tl, time, a, b);
        switch (tl.property) {
            case BoneTimeline::Property::Rotate:
                bone.rotation = LerpAngle(bone.rotation, setup.rotation + a, alpha);
                break;
            case BoneTimeline::Property::Translate:
                bone.x += (setup.x + a - bone.x) * alpha;
                bone.y += (setup.y + b - bone.y) * alpha;
                break;
            case BoneTimeline::Property::Scale:
                bone.scaleX += (setup.scaleX * a - bone.scaleX) * alpha;
                bone.scaleY += (setup.scaleY * b - bone.scaleY) * alpha;
                break;
        }
    }
}

// Current, mixing out and a few queued: made with the state, so a pooled enemy's first
// spawns and a fighter's first strikes do not allocate.
constexpr size_t kReadyEntries = 6;
// The rig's listeners: its fighter or enemy and the parts riding on it.
constexpr size_t kReadyListeners = 4;

}  // namespace

AnimationState::AnimationState(const SkeletonData& data) : data_(&data) {
    pool_.reserve(kReadyEntries);
    free_.reserve(kReadyEntries);
    queue_.reserve(kReadyEntries);
    for (size_t i = 0; i < kReadyEntries; ++i) {
        pool_.push_back(std::make_unique<TrackEntry>());
        free_.push_back(pool_.back().get());
    }
    events.Reserve(kReadyListeners);
}

TrackEntry* AnimationState::MakeEntry(std::string_view name, bool loop) {
    const Animation* anim = data_->FindAnimation(name);
    if (!anim) {
        LogWarning("anim: skeleton '", data_->name, "' has no animation '", name, "'");
        return nullptr;
    }
    if (free_.empty()) {
        pool_.push_back(std::make_unique<TrackEntry>());
        free_.reserve(pool_.size());  // recycling never grows it
        free_.push_back(pool_.back().get());
    }
    TrackEntry* e = free_.back();
    free_.pop_back();
    *e = TrackEntry{};
    e->animation = anim;
    e->loop = loop;
    return e;
}

// Nulls the caller's pointer, so the entry cannot reach the free list twice through it.
void AnimationState::Recycle(TrackEntry*& entry) {
    if (entry) free_.push_back(entry);
    entry = nullptr;
}

// With a mix set, one entry at most fades out: starting a third animation mid-fade drops the
// oldest at once.
void AnimationState::Begin(TrackEntry* entry) {
    if (current_ && defaultMix > 0) {
        Recycle(previous_);
        previous_ = current_;
        current_ = nullptr;
        mixTime_ = 0;
        mixDuration_ = defaultMix;
    }
    Recycle(current_);
    current_ = entry;
}

TrackEntry* AnimationState::SetAnimation(std::string_view name, bool loop) {
    TrackEntry* e = MakeEntry(name, loop);
    if (!e) return nullptr;
    for (TrackEntry*& queued : queue_) Recycle(queued);
    queue_.clear();
    ++replaced_;
    Begin(e);
    return current_;
}

TrackEntry* AnimationState::AddAnimation(std::string_view name, bool loop, float delay) {
    if (!current_) return SetAnimation(name, loop);
    TrackEntry* e = MakeEntry(name, loop);
    if (!e) return nullptr;
    const TrackEntry& last = queue_.empty() ? *current_ : *queue_.back();
    // Counted in the track time of the entry before: a 2 s loop now at 5 s ends its loop at 6, so
    // a delay of -0.5 gives 5.5. A queued entry has not started, hence elapsed 0.
    if (delay <= 0) {
        float d = last.Duration();
        float elapsed = queue_.empty() ? last.trackTime : 0;
        if (last.loop && d > 0)
            delay += d * (1 + std::floor(elapsed / d));
        else
            delay += std::max(d, elapsed);
    }
    e->delay = delay;
    queue_.push_back(e);
    return e;
}

void AnimationState::ClearTrack() {
    ++replaced_;
    Recycle(current_);
    Recycle(previous_);
    for (TrackEntry*& queued : queue_) Recycle(queued);
    queue_.clear();
}

// Covers the times after eventTime up to and including `to`, so steps that meet share no key. The
// initial -1 lets time-0 keys in.
bool AnimationState::Fire(TrackEntry& entry, float to) {
    const Animation& anim = *entry.animation;
    const float d = anim.duration;
    const float from = entry.eventTime;
    if (to <= from) return true;
    entry.eventTime = to;
    const uint64_t stamp = replaced_;
    auto fire = [&](const EventData& ev) {
        events.Call(entry, ev);
        return stamp == replaced_;
    };
    auto complete = [&] {
        completions.Call(entry);
        return stamp == replaced_;
    };

    // A looping entry without a duration goes this way too, since the loop path divides by d; it
    // completes once.
    if (!entry.loop || d <= 0) {
        for (const EventKey& k : anim.events)
            if (k.time > from && k.time <= to && !fire(k.event)) return false;
        if (from < d && to >= d && !complete()) return false;
        return true;
    }
    int first = from < 0 ? 0 : static_cast<int>(std::floor(from / d));
    int last = static_cast<int>(std::floor(to / d));
    first = std::max(first, last - kMaxLoopsPerStep);
    // With d = 1, a key at 0.25 and a step from 0.5 to 2.25, this fires completion at 1, the key
    // at 1.25, completion at 2 and the key at 2.25.
    for (int loop = first; loop <= last; ++loop) {
        float base = loop * d;
        if (loop > 0 && base > from && base <= to && !complete()) return false;
        for (const EventKey& k : anim.events) {
            float t = base + k.time;
            if (t > from && t <= to && !fire(k.event)) return false;
        }
    }
    return true;
}

void AnimationState::Update(float dt) {
    float delta = dt * timeScale;
    if (!(delta > 0)) return;  // a stopped clock fires nothing, not even time-0 keys
    if (previous_) {
        previous_->trackTime += delta;
        mixTime_ += delta;
        if (mixTime_ >= mixDuration_) Recycle(previous_);
    }
    // Each pass either ends the step or starts the next queued entry.
    while (current_) {
        TrackEntry& cur = *current_;
        float target = cur.trackTime + delta;
        if (queue_.empty() || target < queue_.front()->delay) {
            cur.trackTime = target;
            Fire(cur, target);
            return;
        }
        // A delay already behind the track time switches at once rather than turning time back. At
        // track time 0.9, with a step of 0.3 and a delay of 1, the current entry stops at 1 and
        // the next gets the remaining 0.2.
        float switchAt = std::max(queue_.front()->delay, cur.trackTime);
        cur.trackTime = switchAt;
        if (!Fire(cur, switchAt)) return;
        delta = target - switchAt;
        if (queue_.empty()) continue;  // a callback cleared the queue
        TrackEntry* next = queue_.front();
        queue_.erase(queue_.begin());
        Begin(next);
        // Its time-0 keys fire on the pass below, even when no time is left.
        if (delta <= 0) {
            Fire(*current_, 0);
            return;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Blending starts from the values in the bones, so they are reset first. The old animation is
    // then laid down in full and the new one blended over it: 0.05 s into a 0.2 s mix its weight
    // is 0.25.
    skeleton.SetBonesToSetupPose();
    if (previous_) ApplyAnimation(*previous_->animation, PoseTime(*previous_), skeleton, 1);
    if (!current_) return;
    float alpha = previous_ && mixDuration_ > 0 ? std::min(1.f, mixTime_ / mixDuration_) : 1;
    ApplyAnimation(*current_->animation, PoseTime(*current_), skeleton, alpha);
}

}  // namespace rt
