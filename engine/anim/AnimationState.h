#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/CallbackList.h"
#include "engine/anim/SkeletonData.h"

namespace rt {

class Skeleton;

// One animation playing (or queued) on the track.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float delay = 0;      // queued: starts when the entry before it reaches this track time
    float trackTime = 0;  // seconds since it started, unwrapped
    float eventTime = -1;  // track time up to which events have fired; -1 before the first update

    std::string_view AnimationName() const { return animation->name; }
    float Duration() const { return animation->duration; }
    // Once the end has been reached (a looping entry: at least one loop done).
    bool IsComplete() const { return trackTime >= animation->duration; }
};

// Plays the animations of one skeleton on track 0: set replaces, add queues. Every event key
// fires exactly once as time passes it, also in big steps, across loops and for the time-0
// keys of a queued animation when it starts.
class AnimationState final {
public:
    explicit AnimationState(const SkeletonData& data);

    // Null (and a log line) for an unknown name; the entry is owned by the state and reused
    // once it has been replaced or has finished.
    TrackEntry* SetAnimation(std::string_view name, bool loop);
    // Starts after the last queued (or the current) entry: `delay` seconds after it started,
    // or with delay <= 0 when it completes (a looping one: its current loop) plus delay.
    TrackEntry* AddAnimation(std::string_view name, bool loop, float delay);
    void ClearTrack();

    const TrackEntry* Current() const { return current_; }
    std::string_view CurrentName() const { return current_ ? current_->AnimationName() : std::string_view{}; }
    size_t QueuedCount() const { return queue_.size(); }

    // Advances by dt × timeScale and fires the events passed.
    void Update(float dt);
    // Poses the skeleton's bones (local values) for the current time, crossfading if mixing.
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;
    float defaultMix = 0;  // seconds of crossfade when an animation replaces another

    CallbackList<const TrackEntry&, const EventData&> events;
    CallbackList<const TrackEntry&> completions;

private:
    TrackEntry* MakeEntry(std::string_view name, bool loop);
    void Recycle(TrackEntry*& entry);
    void Begin(TrackEntry* entry);
    // False when a callback replaced the current entry (the rest of the step is dropped).
    bool Fire(TrackEntry& entry, float to);

    const SkeletonData* data_;
    // Entries are pooled: a fighter swaps animations on every strike, and a steady frame
    // should not allocate.
    std::vector<std::unique_ptr<TrackEntry>> pool_;
    std::vector<TrackEntry*> free_;
    TrackEntry* current_ = nullptr;
    TrackEntry* previous_ = nullptr;  // mixing out
    float mixTime_ = 0, mixDuration_ = 0;
    std::vector<TrackEntry*> queue_;  // front first; only ever a few
    uint64_t replaced_ = 0;
};

}  // namespace rt
