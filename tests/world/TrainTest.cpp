/*
 * Checks how TrainManager lays out a row of carriages, which one it treats as the centre, and how
 * it carries end carriages round to keep up with the camera. The Train fixture builds the scene
 * and activates it last; the tests then move the player or camera, step a frame and read the
 * linked list from leftMostVagon to rightMostVagon. The player's position drives the centre, the
 * camera's drives the ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "world/TrainManager.h"

namespace rt {

namespace {
// A row of seven carriages with five window lights each, a fighter and a camera.
struct Train {
    World world{5};
    TrainManager* manager = nullptr;
    GameObject* camera = nullptr;
    GameObject* player = nullptr;
    std::vector<GameObject*> carriages;

    Train() {
        GameObject& root = world.CreateObject("Train");
        // The root stays inactive until the manager has its carriages, camera and player.
        // Activation must then build the row, since the tests read it before any step.
        root.SetActive(false);
        auto carriage = [&] {
            GameObject& c = world.CreateObject("Carriage", &root.transform);
            c.transform.localPosition = {0, 0.25f, -1};
            for (int i = 0; i < 5; ++i)
                world.CreateObject("Window", &c.transform).AddComponent<SpriteRenderer>();
            carriages.push_back(&c);
            return &c;
        };
        GameObject* centre = carriage();
        // Only the centre is given an x. The others all start at 0 and rely on the manager to
        // spread them out.
        centre->transform.localPosition.x = 1.65f;
        manager = &root.AddComponent<TrainManager>();
        manager->centerVagonObject = centre;
        // Order matters: after the centre at index 0, the tests expect index 3 at the left end and
        // index 6 at the right end.
        for (int i = 0; i < 6; ++i) manager->trainVagonObjects.push_back(carriage());
        camera = &world.CreateObject("Camera");
        player = &world.CreateObject("Player");
        manager->cameraTransform = &camera->transform;
        manager->playerObject = player;
        root.SetActive(true);
    }
    void Step() { world.Step(1.0 / 60); }
    static int LitWindows(const Vagon& v) {
        int lit = 0;
        for (SpriteRenderer* w : v.lights) lit += w->gameObject().ActiveSelf() ? 1 : 0;
        return lit;
    }
};
}  // namespace

TEST(Train, TheRowIsBuiltLeftToRightAroundTheCentre) {
    Train t;
    const float expected[] = {-9.9f, -6.6f, -3.3f, 0, 3.3f, 6.6f, 9.9f};
    int i = 0;
    for (Vagon* v = t.manager->leftMostVagon; v; v = v->next, ++i) {
        // Stops a list that loops or is too long before it reads beyond expected[].
        ASSERT_LT(i, 7);
        EXPECT_NEAR(v->X() - 1.65f, expected[i], 1e-4) << i;
        int lit = Train::LitWindows(*v);
        EXPECT_GE(lit, 2);
        EXPECT_LE(lit, 4);
    }
    EXPECT_EQ(i, 7);
    EXPECT_EQ(t.manager->leftMostVagon->go, t.carriages[3]);
    EXPECT_EQ(t.manager->rightMostVagon->go, t.carriages[6]);
}

TEST(Train, TheCentreFollowsTheFighterOnceHeLeavesItsCarriage) {
    struct Case {
        float playerX;
        int frames;
        int centreOffset;  // carriages right of the starting centre
    };
    // Each frame the centre steps to the first carriage closer to the fighter than itself.
    const Case cases[] = {{1.6f, 1, 0}, {-1.6f, 1, 0}, {1.7f, 1, 1}, {-1.7f, 1, -1},
                          {7, 1, 1},    {7, 5, 2},     {-30, 1, -1}, {-30, 5, -3}};
    // Measured from the starting centre, carriages sit 3.3 apart, so the switch comes halfway at
    // 1.65: 1.6 stays, 1.7 moves. At 7 one frame gives one step, and five frames settle on 6.6,
    // offset 2. At -30 the centre stops at the left end, offset -3.
    for (const Case& c : cases) {
        // A new train for each case, so one case's steps don't shift the next one's start.
        Train t;
        Vagon* start = t.manager->centerVagon;
        t.player->transform.localPosition.x = c.playerX;
        for (int i = 0; i < c.frames; ++i) t.Step();
        Vagon* expected = start;
        for (int k = 0; k < std::abs(c.centreOffset); ++k)
            expected = c.centreOffset > 0 ? expected->next : expected->previous;
        EXPECT_EQ(t.manager->centerVagon, expected) << c.playerX << " after " << c.frames;
    }
}

TEST(Train, AnEndMovesOnlyOnceItIsPastTheMarginAndStaysWhenTheCameraEasesBack) {
    Train t;
    // The camera creeps right, swaying back and forth the way it follows the fighter.
    int moves = 0, movedBack = 0;
    GameObject* lastMoved = nullptr;
    GameObject* left = t.manager->leftMostVagon->go;
    GameObject* right = t.manager->rightMostVagon->go;
    for (int frame = 0; frame < 6000; ++frame) {
        // The drift is 0.01 a frame while the sway reaches 0.03 a frame, so at times the camera
        // really moves backwards, by up to 0.02 a frame. That would tempt an end without a margin
        // to jump back.
        float x = 0.01f * static_cast<float>(frame) + 0.6f * std::sin(static_cast<float>(frame) * 0.05f);
        t.camera->transform.localPosition.x = x;
        // Read before the step, because the step may move these very carriages.
        float leftX = left->transform.localPosition.x, rightX = right->transform.localPosition.x;
        t.Step();
        GameObject* newLeft = t.manager->leftMostVagon->go;
        GameObject* newRight = t.manager->rightMostVagon->go;
        // Positions are compared, not pointers: the row has grown to the right only if its right
        // end now lies further out.
        bool toRight = newRight->transform.localPosition.x > rightX;
        bool toLeft = newLeft->transform.localPosition.x < leftX;
        if (toRight) {  // the left end went to the right
            ++moves;
            EXPECT_NEAR(newRight->transform.localPosition.x -
                            t.manager->rightMostVagon->previous->go->transform.localPosition.x,
                        TrainManager::vagonDistance, 1e-4);
            EXPECT_FLOAT_EQ(newRight->transform.localPosition.y, 0.25f) << "it takes its neighbour's height";
            EXPECT_FLOAT_EQ(newRight->transform.localPosition.z, -1);
            int lit = Train::LitWindows(*t.manager->rightMostVagon);
            EXPECT_GE(lit, 2);
            EXPECT_LE(lit, 4);
            // The same carriage moving twice in a row means it went to one end and straight back.
            if (newRight == lastMoved) ++movedBack;
            lastMoved = newRight;
        }
        if (toLeft) {
            if (newLeft == lastMoved) ++movedBack;
            lastMoved = newLeft;
        }
        left = newLeft;
        right = newRight;
        // No end is ever left more than 3.5 carriages and the margin from the camera.
        EXPECT_GT(t.manager->leftMostVagon->X() - 1.65f - x, -13.6f) << frame;
    }
    // 6000 frames drift 60 units, about 18 carriages of 3.3, so 15 leaves room for the margin.
    EXPECT_GE(moves, 15);
    EXPECT_EQ(movedBack, 0) << "a carriage just moved was sent back: its windows flicker";
}

}  // namespace rt
