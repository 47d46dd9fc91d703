#pragma once

#include <SDL.h>

#include <optional>

#include "engine/scene/Component.h"
#include "engine/util/Random.h"
#include "engine/util/Vec.h"

namespace rt {

class Button;
class Npc;

// The developer's autoplay: plays like a person at the screen. It looks only at what a player
// sees (the enemies in reach with the arrows over them, the examiner and the side he stands
// on, the tutorial's hints, the speech bubbles, the award panel, the menu's buttons), waits a
// human reaction time and taps through the real input path. Now and then it opens the item
// menu between runs, browses a little and keeps what it owns.
class AutoPlayer final : public Component {
public:
    float minReaction = 0.06f;  // seconds from seeing to tapping
    float maxReaction = 0.14f;
    float lapseChance = 0.05f;  // now and then a tap comes late, as a person's does
    float lapseSeconds = 0.5f;
    float tapInterval = 0.13f;  // a dash lasts 0.1 s: no new decision before it is over
    float menuSeconds = 1.0f;   // how long the menu is looked at before play is pressed
    float readSeconds = 0.4f;   // a finished speech is read this long before the tap
    int itemMenuEvery = 4;      // menu visits between two looks at the items
    int browseSteps = 3;        // entries stepped through before keeping one
    bool strikes = true;        // false: plays along but never strikes
    int taps = 0;

    void Awake() override;
    void Update() override;

private:
    void PlayRun(double now);
    void FollowTutorial(double now);
    void PressPlay(double now);
    void ReadSpeech(double now);
    void CloseAward(double now);
    void BrowseItems(double now);
    // True once `control` has been seen for `seconds`: a person's look before the press.
    bool Looked(const Button* control, double now, double seconds);
    // The front enemy a tap should go to now, and the side of the tap; none when nobody is in reach.
    Npc* ChooseTarget(int& tapSide) const;
    float Reaction();
    void Tap(int side);
    void TapScreen(Vec2 point);
    void Press(const Button& control);
    Button* PlayButton();
    Button* FindButton(const char* name, Button*& cache);
    Npc* Examiner(int& tapSide) const;

    Random random_;
    Button* playButton_ = nullptr;
    const Npc* target_ = nullptr;
    int pendingSide_ = 0;
    double pendingAt_ = 0;
    double nextAllowed_ = 0;
    double menuSeenAt_ = -1;
    const Button* seen_ = nullptr;
    double seenAt_ = 0;
    double lineReadAt_ = -1;  // when the finished speech line has been read
    bool lineTapped_ = false;
    Button* itemsButton_ = nullptr;
    int menuVisits_ = 0;
    int browsed_ = 0;
    int releaseSide_ = 0;               // window input: the key to let go of next frame
    std::optional<SDL_Event> release_;  // window input: the mouse button to let go of next frame
};

}  // namespace rt
