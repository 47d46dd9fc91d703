/*
 * Plays one clip at a time, held as an index into `clips` and an elapsed time in seconds. Play and
 * PlayAt choose the clip, Update advances the time, and both routes end in Apply, which samples
 * the tracks and writes them to the transform and canvas group. The index is only meaningful while
 * the order of `clips` stays as it was when the state was chosen.
 */
#include "engine/ui/Animator.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/util/Log.h"

namespace rt {

namespace {
const std::string kNoState;
}

const AnimationClip* Animator::FindClip(std::string_view state) const {
    for (const auto& c : clips)
        if (c.name == state) return &c;
    return nullptr;
}

void Animator::Play(std::string_view state) {
    // A finished state that does not loop no longer counts as playing, so asking for it again
    // restarts it.
    if (IsPlaying(state)) return;
    PlayAt(state, 0);
}

void Animator::PlayAt(std::string_view state, float normalizedTime) {
    const AnimationClip* clip = FindClip(state);
    if (!clip) {
        LogWarning("ui: animator on ", gameObject().name, " has no state \"", state, "\"");
        return;
    }
    // An index stays usable if `clips` reallocates, where a kept pointer would dangle.
    current_ = static_cast<int>(clip - clips.data());
    time_ = clip->Duration() * normalizedTime;
    // Applied at once, so the new pose shows without waiting for the next Update.
    Apply();
}

bool Animator::IsInState(std::string_view state) const { return current_ >= 0 && clips[static_cast<size_t>(current_)].name == state; }

bool Animator::IsPlaying(std::string_view state) const {
    if (!IsInState(state)) return false;
    const AnimationClip& clip = clips[static_cast<size_t>(current_)];
    return clip.loop || time_ < clip.Duration();
}

const std::string& Animator::CurrentState() const {
    return current_ >= 0 ? clips[static_cast<size_t>(current_)].name : kNoState;
}

float Animator::NormalizedTime() const {
    if (current_ < 0) return 0;
    float d = clips[static_cast<size_t>(current_)].Duration();
    // A clip of zero length counts as complete.
    return d > 0 ? time_ / d : 1.f;
}

void Animator::Start() {
    // A state chosen before Start takes precedence over the default.
    if (current_ < 0 && !defaultState.empty()) PlayAt(defaultState, 0);
}

void Animator::Update() {
    if (current_ < 0 || static_cast<size_t>(current_) >= clips.size()) return;
    const auto& clock = world().clock;
    float dt = useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    time_ += dt * speed;
    Apply();
}

void Animator::Apply() {
    const AnimationClip& clip = clips[static_cast<size_t>(current_)];
    float d = clip.Duration();
    float t = time_;
    // A 2 s loop at 5 s samples at 1 s; the d > 0 test keeps fmod from dividing by zero.
    if (clip.loop && d > 0) t = std::fmod(time_, d);
    else if (t > d) t = d;
    Transform& tr = transform();
    if (!clip.position.empty()) {
        Vec2 p = Sample(clip.position, t);
        tr.localPosition.x = p.x;
        tr.localPosition.y = p.y;
    }
    if (!clip.scale.empty()) {
        Vec2 s = Sample(clip.scale, t);
        tr.localScale.x = s.x;
        tr.localScale.y = s.y;
    }
    if (!clip.alpha.empty()) {
        auto* group = gameObject().GetComponent<CanvasGroup>();
        // Adding the component changes the object's component count, which makes Canvas rebuild
        // its element list and see the group.
        if (!group) group = &gameObject().AddComponent<CanvasGroup>();
        group->alpha = Sample(clip.alpha, t);
    }
}

}  // namespace rt
