#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/AnimationClip.h"

namespace rt {

// Plays named interface states (tween clips) on its object: the anchored position
// (transform.localPosition x, y), the scale (x, y) and the alpha of the object's canvas group
// (added when a clip needs one). Runs on real time by default, so menus move while the game
// is paused. One state plays at a time; playing another cuts over at once.
class Animator final : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string defaultState;  // played at Start when set
    bool useUnscaledTime = true;
    float speed = 1;

    // Starts `state` from the beginning, unless it is already playing (then it carries on).
    // An unknown name logs once and changes nothing.
    void Play(std::string_view state);
    // Starts `state` at a normalized time (0 start, 1 end) even if it is playing.
    void PlayAt(std::string_view state, float normalizedTime);

    // The current state is `state` and it has not finished (a looping state never finishes).
    bool IsPlaying(std::string_view state) const;
    bool IsInState(std::string_view state) const;
    const std::string& CurrentState() const;
    // Time through the current state: 0 to 1, growing past 1 in whole loops for a looping one.
    float NormalizedTime() const;

    const AnimationClip* FindClip(std::string_view state) const;

    void Start() override;
    void Update() override;

private:
    void Apply();

    int current_ = -1;
    float time_ = 0;
};

}  // namespace rt
