#include <gtest/gtest.h>

#include "combat/CharacterManager.h"
#include "combat/Npc.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/ItemCatalog.h"
#include "engine/anim/SkeletonAnimation.h"
#include "story/DialogManager.h"
#include "story/LevelStep.h"
#include "story/StoryManager.h"
#include "story/TipManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {

// A returning player's scene, past its first frames, to run single steps in.
struct StepWorld {
    GameWorld g{GameWorld::ReturningPlayer};
    StepWorld() { g.StepSeconds(0.6); }
    World& w() { return g.world; }
    // Polls the step once per frame from the frame after its start; the frames it took.
    int FramesUntilDone(LevelStep& step, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            g.Step(1);
            if (step.Update()) return i;
        }
        return -1;
    }
    Npc& Examiner() {
        Npc* e = NpcManager::instance->SpawnEnemy(1, 20, 2, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }
};

}  // namespace

TEST(LevelSteps, WaitAnimationTipAndMovementKeepTheirTime) {
    StepWorld s;
    LevelStep_Wait none(s.w(), 0);
    none.Start();
    EXPECT_FALSE(none.Update());  // not in the frame it started
    EXPECT_EQ(s.FramesUntilDone(none), 1);

    // An empty animation name only turns the fighter; what plays goes on.
    CharacterManager& p = *CharacterManager::instance;
    const std::string playing(p.rig->state.CurrentName());
    LevelStep_Animation turn(s.w(), p.rig, "", true, 0, true);
    turn.Start();
    EXPECT_TRUE(p.rig->skeleton.flipX);
    EXPECT_EQ(p.rig->state.CurrentName(), playing);
    LevelStep_Animation run(s.w(), p.rig, "FistRun", true, 0.5f, false);
    run.Start();
    EXPECT_EQ(p.rig->state.CurrentName(), "FistRun");
    EXPECT_FALSE(p.rig->skeleton.flipX);
    EXPECT_NEAR(s.FramesUntilDone(run), 30, 1);

    // Real time runs on while the game is frozen; the walk does not.
    s.w().clock.timeScale = 0;
    LevelStep_Wait second(s.w(), 1);
    second.Start();
    EXPECT_NEAR(s.FramesUntilDone(second), 61, 1);
    Npc& e = s.Examiner();
    e.speed = 0;  // held, as the script holds him
    LevelStep_ObjectMovement walk(s.w(), &e.gameObject(), 0.5f, false);
    walk.Start();
    // Just inside the right edge, on the roof (the train's frame).
    const float trainX =
        CharacterManager::instance->transform().Position().x - CharacterManager::instance->Position().x;
    EXPECT_NEAR(walk.targetPosition.x, StoryManager::instance->RightEdgeX() - trainX - 1, 1e-4f);
    EXPECT_EQ(s.FramesUntilDone(walk, 120), -1);
    s.w().clock.timeScale = 1;
    EXPECT_NEAR(s.FramesUntilDone(walk), 31, 1);
    EXPECT_NEAR(e.X(), walk.targetPosition.x, 1e-4f);

    // A closing tip step with no time closes the box at its first poll.
    TipManager::instance->Open("#屠夫", false, 0);
    LevelStep_Tip close(s.w(), "", false, 0, false);
    close.Start();
    EXPECT_TRUE(TipManager::instance->isOpen);
    EXPECT_EQ(s.FramesUntilDone(close), 1);
    EXPECT_FALSE(TipManager::instance->isOpen);
}

TEST(LevelSteps, CameraFocusFramesOneTargetTwoOrAPoint) {
    StepWorld s;
    GameObject& chaser = *SceneManager::instance->chaserObject;
    GameObject& player = CharacterManager::instance->gameObject();
    Npc& e = s.Examiner();
    const Vec3 p1 = player.transform.Position(), p2 = e.transform().Position();
    const struct {
        GameObject* t1;
        GameObject* t2;
        Vec3 position, offset, expected;
    } cases[] = {
        {&player, &e.gameObject(), {}, {}, p1 + (p2 - p1) * 0.5f},
        {&player, nullptr, {}, {0, -1.5f, 0}, p1 + Vec3{0, -1.5f, 0}},
        {nullptr, nullptr, {4, 5, 6}, {1, 0, 0}, {5, 5, 6}},
    };
    for (const auto& c : cases) {
        LevelStep_CameraFocus focus(s.w(), c.t1, c.t2, c.position, c.offset);
        focus.Start();
        const Vec3 at = chaser.transform.Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-4f);
        EXPECT_TRUE(focus.Update());
    }
}

TEST(LevelSteps, ASpeechWaitsForItsLettersThenATapOrTheReadingTime) {
    for (bool tapAfterwards : {false, true}) {
        StepWorld s;
        DialogManager& bubble = *DialogManager::instance;
        LevelStep_Speech speech(s.w(), "过来吧，新鲜肉块！", &CharacterManager::instance->gameObject(), 2.5f,
                                false);
        speech.Start();
        s.g.Step(20);
        s.g.Tap(1);  // while letters appear: only faster typing
        s.g.Step(1);
        EXPECT_FALSE(speech.Update());
        int frames = 0;
        while (!bubble.TextComplete() && frames < 600) {
            s.g.Step(1);
            ++frames;
            EXPECT_FALSE(speech.Update());
        }
        ASSERT_TRUE(bubble.TextComplete());
        if (tapAfterwards) {
            s.g.Step(10);
            EXPECT_FALSE(speech.Update());
            s.g.Tap(-1);
            EXPECT_EQ(s.FramesUntilDone(speech), 1);
        } else {
            EXPECT_NEAR(s.FramesUntilDone(speech), 151, 2);  // 2.5 s after the last letter
        }
        EXPECT_FALSE(bubble.isOpen);
    }
}

// The count is appended to the side the spawn gave the examiner.
TEST(LevelSteps, NpcEditDealsTheLevelsHitsTheSameOnEveryAttempt) {
    const struct {
        int level;
        size_t hits;
        float speed;
    } cases[] = {{0, 10, 3}, {6, 34, 4}, {15, 70, 5.5f}, {16, 500, 5.5f}};
    for (const auto& c : cases) {
        std::vector<int> attempts[2];
        for (auto& sides : attempts) {
            StepWorld s;
            Npc& e = s.Examiner();
            LevelStep_NpcEdit hold(s.w(), &e, c.level, 0);
            hold.Start();
            EXPECT_EQ(e.speed, 0);
            LevelStep_NpcEdit release(s.w(), &e, c.level, -1);
            release.Start();
            EXPECT_EQ(e.hitSides.size(), 1 + c.hits) << c.level;  // after the spawn's own
            EXPECT_NEAR(e.speed, c.speed, 1e-4f) << c.level;
            EXPECT_TRUE(e.isLieutenant);
            sides = e.hitSides;
        }
        EXPECT_EQ(attempts[0], attempts[1]) << c.level;
    }
}

TEST(LevelSteps, TheSummonPlacesAndDressesTheExaminerAtTheRightEdge) {
    StepWorld s;
    LevelStep_SummonNpc summon(s.w(), Color{0, 0, 0, 1}, -1, 0, 1, true, "axe5", "masterchef");
    Npc* e = summon.miniBoss;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(StoryManager::instance->miniboss, e);  // there from the moment the step is built
    summon.Start();
    const float trainX =
        CharacterManager::instance->transform().Position().x - CharacterManager::instance->Position().x;
    EXPECT_NEAR(e->X(), StoryManager::instance->RightEdgeX() - trainX + 1, 1e-4f);
    EXPECT_EQ(e->speed, 0);
    EXPECT_TRUE(e->rig->skeleton.flipX);
    ASSERT_NE(e->currentWeapon, nullptr);
    EXPECT_EQ(e->currentWeapon->id, "axe5");
    EXPECT_EQ(e->currentHat->id, "masterchef");
    EXPECT_EQ(e->rig->skeleton.color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(s.FramesUntilDone(summon), 1);
}

}  // namespace rt
