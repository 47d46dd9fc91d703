#pragma once

#include "engine/scene/Component.h"

namespace rt {

class CanvasGroup;
class GameObject;
class Npc;
class SkeletonAnimation;

// One lesson panel. While its panel object is active it waits for the lesson's enemy to come
// within reach, freezes play, shows the tap hint and turns the right tap into a strike.
// Lessons 2 and 3 also loop a picture of the move with two figures, in real time.
class Tutorial final : public Component {
public:
    static constexpr double pictureStateSeconds = 1;
    static constexpr double secondStrikeDelay = 0.4;

    int id = 0;
    SkeletonAnimation* playerRig = nullptr;
    SkeletonAnimation* enemyRig = nullptr;
    int stateNo = 0;
    int hitStateNo = 0;
    double stateStartTime = 0;
    double hitStateChangeTime = 0;
    GameObject* step1 = nullptr;
    GameObject* step2 = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Npc* npc = nullptr;

    void Update() override;
    void ChangeState(int s);

private:
    bool TwoStrikes() const { return id >= 2; }
    // The side this lesson's enemy comes from: right for lessons 0 and 3.
    int EnemySide() const { return id == 0 || id == 3 ? 1 : -1; }
    void FindEnemy();
    void RunOneStrike();
    void RunTwoStrikes();
    void RunPicture();
    // True when a touch began this frame on the screen half of `side`.
    bool TappedOn(int side) const;
    void Strike(int side);
};

}  // namespace rt
