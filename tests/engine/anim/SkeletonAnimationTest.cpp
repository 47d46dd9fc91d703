/*
 * Runs figures inside a real World with the animation and physics systems, then reads bones,
 * followers and bodies back. A step advances the animation state, poses the skeleton and lets
 * followers copy their bone, so most checks come after a step or an explicit UpdatePose. Two tests
 * use a bare Skeleton to check kept bone maps and skins. The ragdoll test goes through a whole
 * cycle: animated pose, bodies that drive the bones, return to the animation, and a second use
 * that ends with the object switched off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "tests/engine/anim/TestSkeleton.h"

namespace rt {
namespace {

struct AnimWorld {
    World world;
    // The world takes ownership of both systems and these references point into it, so world has
    // to be declared first.
    AnimationSystem& animation = world.AddSystem(std::make_unique<AnimationSystem>());
    PhysicsSystem& physics = world.AddSystem(std::make_unique<PhysicsSystem>());

    SkeletonAnimation& Figure(Vec3 at) {
        GameObject& o = world.CreateObject("figure");
        o.tag = "Npc";
        o.transform.localPosition = at;
        return o.AddComponent<SkeletonAnimation>(test::TestSkeletonData());
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) world.Step(1.0 / 60);
    }
};

// Reads the map left by the last pose update, so a changed pose shows only after a step or
// UpdatePose. The name must be a bone of the skeleton, as the result of FindBone is used
// unchecked.
Vec2 BoneAt(const SkeletonAnimation& s, const char* bone) {
    return s.skeleton.FindBone(bone)->world.Translation();
}

TEST(SkeletonAnimationTest, AdvancesWithScaledGameTimeTimesItsOwnTimeScale) {
    AnimWorld w;
    SkeletonAnimation& s = w.Figure({0, 0, 0});
    s.state.SetAnimation("strike", false);
    w.world.clock.timeScale = 0.5f;
    s.state.timeScale = 2;
    w.Run(0.5);
    // Both scales multiply: 0.5 s of steps at clock scale 0.5 and state scale 2 gives 0.5 s on the
    // track. With the clock at 0 the state's own scale changes nothing.
    EXPECT_NEAR(s.state.Current()->trackTime, 0.5f, 1e-3f);
    w.world.clock.timeScale = 0;
    w.Run(0.5);
    EXPECT_NEAR(s.state.Current()->trackTime, 0.5f, 1e-3f);
}

TEST(SkeletonAnimationTest, FlipMirrorsBonesAroundTheRoot) {
    AnimWorld w;
    SkeletonAnimation& s = w.Figure({5, 1.268555f, -1.22f});
    s.state.SetAnimation("wave", true);
    w.Run(0.3);
    Vec2 hand = BoneAt(s, "hand");
    float rot = s.skeleton.FindBone("hand")->world.XAxisDegrees();
    // Makes sure the hand is clear of the root; an offset near zero would pass the mirror check
    // below whatever the flip did.
    EXPECT_GT(hand.x, 5.1f);  // facing +x unmirrored

    s.skeleton.flipX = true;
    // Poses again without a world step, so the track time is the same and the flip is the one
    // difference.
    s.UpdatePose();
    Vec2 mirrored = BoneAt(s, "hand");
    EXPECT_NEAR(mirrored.x - 5, -(hand.x - 5), 1e-4f);
    EXPECT_NEAR(mirrored.y, hand.y, 1e-4f);
    // Mirroring in x turns an angle a into 180 - a, whose cosine is -cos(a). Comparing cosines
    // avoids trouble where degrees wrap around; 0.0174533 turns degrees into radians.
    EXPECT_NEAR(std::cos(s.skeleton.FindBone("hand")->world.XAxisDegrees() * 0.0174533f),
                -std::cos(rot * 0.0174533f), 1e-4f);
}

TEST(SkeletonAnimationTest, BoneFollowerTakesPositionRotationAndMirroring) {
    AnimWorld w;
    SkeletonAnimation& s = w.Figure({2, 0, 0});
    s.state.SetAnimation("wave", true);
    GameObject& sword = w.world.CreateObject("sword");
    sword.transform.localPosition = {0, 0, -0.5f};
    auto& follower = sword.AddComponent<BoneFollower>();
    follower.skeletonAnimation = &s;
    follower.boneName = "grip";
    Vec2 tip{0.7f, 0};  // a point along the weapon, in the follower's space

    for (bool flip : {false, true}) {
        s.skeleton.flipX = flip;
        w.Run(0.25);
        const Affine2& grip = s.skeleton.FindBone("grip")->world;
        // A point away from the follower's origin tests position, turn and mirroring together; the
        // origin alone would show just the position.
        Vec3 got = sword.transform.TransformPoint({tip.x, tip.y, 0});
        Vec2 want = grip.Apply(tip);
        EXPECT_NEAR(got.x, want.x, 1e-4f) << flip;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << flip;
        // Bone maps are two-dimensional, so the follower has to keep the depth it was given.
        EXPECT_FLOAT_EQ(sword.transform.Position().z, -0.5f);
        EXPECT_EQ(sword.transform.localScale.x < 0, flip);
    }
}

// The follower's turn is kept while its bone's map would give the same one: each change that
// moves it, mirroring alone included, shows at once.
TEST(SkeletonAnimationTest, BoneFollowerTurnFollowsEveryChangeOfItsBone) {
    AnimWorld w;
    SkeletonAnimation& s = w.Figure({2, 0, 0});
    GameObject& sword = w.world.CreateObject("sword");
    auto& follower = sword.AddComponent<BoneFollower>();
    follower.skeletonAnimation = &s;
    follower.boneName = "grip";
    Transform& figure = s.transform();
    struct Case {
        const char* what;
        void (*change)(Transform& figure, BoneFollower& follower);
    };
    // The cases build on each other, so their order matters: the y scale of -1 and followFlip =
    // false stay in force for the later ones. The second case changes nothing, to go through the
    // path where the turn is kept. The y mirroring leaves the x axis as it was, so a check of that
    // axis alone would miss it.
    const Case cases[] = {
        {"first follow", [](Transform&, BoneFollower&) {}},
        {"nothing changed", [](Transform&, BoneFollower&) {}},
        {"figure turned", [](Transform& f, BoneFollower&) { f.localEulerAngles.z = 30; }},
        {"mirrored by its y scale, the same x axis",
         [](Transform& f, BoneFollower&) { f.localScale.y = -1; }},
        {"mirroring not followed", [](Transform&, BoneFollower& b) { b.followFlip = false; }},
        {"turned back", [](Transform& f, BoneFollower&) { f.localEulerAngles.z = 0; }},
    };
    for (const Case& c : cases) {
        c.change(figure, follower);
        w.Run(1.0 / 60);
        const Affine2& grip = s.skeleton.FindBone("grip")->world;
        const float want = follower.followFlip ? grip.UnmirroredDegrees() : grip.XAxisDegrees();
        // Compared exactly: a kept turn has to be the same float that the bone's map gives now.
        EXPECT_EQ(sword.transform.localEulerAngles.z, want) << c.what;
    }
}

// Each bone keeps its local map between updates: a change to any pose value shows at once, and
// the hand's world stays exactly what a fresh product of the chain gives.
TEST(SkeletonAnimationTest, KeptBoneMapsFollowEveryPoseChange) {
    Skeleton skeleton(*test::TestSkeletonData());
    auto handWorld = [&] {
        skeleton.UpdateWorldTransform({});
        return skeleton.FindBone("hand")->world;
    };
    // Multiplies the local maps from the root down to the hand, parent first, straight from the
    // current pose values. This gives a reference that no kept map can influence.
    auto freshHandWorld = [&] {
        Affine2 w;
        for (const char* name : {"root", "hips", "torso", "arm", "hand"}) {
            const Bone& b = *skeleton.FindBone(name);
            w = w * Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        }
        return w;
    };
    Bone& arm = *skeleton.FindBone("arm");
    struct Change {
        const char* what;
        float* value;
        float to;
    };
    // Changes add up, and the last one returns the rotation to its setup value of -90, which must
    // be noticed like any other change.
    const Change changes[] = {
        {"x", &arm.x, 0.7f},        {"y", &arm.y, 0.1f},         {"rotation", &arm.rotation, 30},
        {"scaleX", &arm.scaleX, 2}, {"scaleY", &arm.scaleY, -1}, {"rotation back", &arm.rotation, -90}};
    // Fills the kept maps first, so that the changes below meet maps that already exist.
    handWorld();
    for (const Change& c : changes) {
        *c.value = c.to;
        Affine2 kept = handWorld(), fresh = freshHandWorld();
        EXPECT_EQ(kept.x, fresh.x) << c.what;
        EXPECT_EQ(kept.y, fresh.y) << c.what;
        EXPECT_EQ(kept.a, fresh.a) << c.what;
        EXPECT_EQ(kept.d, fresh.d) << c.what;
    }
}

TEST(SkeletonAnimationTest, SkinSwapsOnlyTheAttachmentsItHas) {
    auto data = test::TestSkeletonData();
    Skeleton skeleton(*data);
    // Slots keep the order of the JSON: 0 is the leg, 2 the arm. The skin "big" has a polygon for
    // the arm alone, so the leg must keep its default one.
    const PolygonAttachment* thin = skeleton.Slots()[2].attachment;
    const PolygonAttachment* leg = skeleton.Slots()[0].attachment;
    ASSERT_TRUE(skeleton.SetSkin("big"));
    EXPECT_NE(skeleton.Slots()[2].attachment, thin);
    EXPECT_EQ(skeleton.Slots()[0].attachment, leg);
    EXPECT_FALSE(skeleton.SetSkin("missing"));
    EXPECT_TRUE(skeleton.SetAttachment("arm", ""));
    EXPECT_EQ(skeleton.Slots()[2].attachment, nullptr);
}

// The landing check of the game: collisions with a part whose parent is tagged.
struct LandingLog final : Component {
    std::vector<std::string> parentTags;
    void OnCollisionEnter(GameObject& other) override {
        // The ragdoll's parts are children of the figure, so the tag is on the parent of what hit
        // the ground. Objects without a parent are passed over.
        if (Transform* p = other.transform.Parent()) parentTags.push_back(p->gameObject().tag);
    }
};

TEST(RagdollTest, FallsOntoTheGroundDrawsFromBodiesAndBlendsBack) {
    AnimWorld w;
    GameObject& ground = w.world.CreateObject("ground");
    ground.tag = "Ground";
    ground.AddComponent<EdgeCollider2D>().points = {{-20, 0}, {20, 0}};
    auto& landing = ground.AddComponent<LandingLog>();

    SkeletonAnimation& s = w.Figure({0, 1.268555f, -1.2f});
    auto& ragdoll = s.gameObject().AddComponent<Ragdoll>();
    struct GroundHits final : Component {
        std::vector<std::string> tags;
        void OnCollisionEnter(GameObject& other) override { tags.push_back(other.tag); }
    };
    s.state.SetAnimation("wave", true);
    s.skeleton.flipX = true;
    // Lets the wave get under way, so the ragdoll starts from a moving, mirrored pose and not from
    // the setup pose.
    w.Run(0.2);
    const size_t before = w.physics.BodyCount();

    ragdoll.Apply();
    ASSERT_TRUE(ragdoll.IsActive());
    // Root and grip, the two bones without a length in the JSON, get no body.
    EXPECT_EQ(w.physics.BodyCount(), before + 5);  // hips, torso, arm, hand, leg
    ragdoll.SetRootVelocity({3, 2});
    EXPECT_NEAR(ragdoll.RootVelocity().x, 3, 1e-5f);
    EXPECT_NEAR(ragdoll.RootVelocity().y, 2, 1e-5f);
    std::vector<GroundHits*> hits;
    for (const char* part : {"hips", "torso", "arm", "hand", "leg"})
        hits.push_back(&s.transform().Find(part)->gameObject().AddComponent<GroundHits>());

    // The hips start near y 2.17: the figure's 1.268555 plus 1, less the 0.1 that the wave has
    // lowered them by 0.2 s. Three seconds are enough to fall and to travel along x.
    w.Run(3.0);
    EXPECT_GT(ragdoll.RootPosition().x, 0.5f);
    EXPECT_LT(ragdoll.RootPosition().y, 0.6f);
    EXPECT_GT(ragdoll.RootPosition().y, -0.05f);
    ASSERT_FALSE(landing.parentTags.empty());
    EXPECT_EQ(landing.parentTags.front(), "Npc");
    size_t partsOnGround = 0;
    // A part need not touch the ground itself, so the count below asks for at least one.
    for (GroundHits* h : hits) {
        for (auto& tag : h->tags) EXPECT_EQ(tag, "Ground");  // never each other
        partsOnGround += !h->tags.empty();
    }
    EXPECT_GT(partsOnGround, 0u);
    // The hips bone is where its body is.
    Vec2 hips = BoneAt(s, "hips");
    EXPECT_NEAR(hips.x, ragdoll.RootPosition().x, 1e-4f);
    EXPECT_NEAR(hips.y, ragdoll.RootPosition().y, 1e-4f);

    ragdoll.BlendBack();
    EXPECT_FALSE(ragdoll.IsActive());
    EXPECT_EQ(w.physics.BodyCount(), before);
    // Builds the pose that the animation alone would give, with the same state, flip and parent
    // map. No step runs after BlendBack, so the figure must be back in that pose at once.
    Skeleton reference(s.Data());
    reference.flipX = true;
    s.state.Apply(reference);
    reference.UpdateWorldTransform(s.ParentTransform());
    for (const char* bone : {"hips", "hand", "leg"}) {
        EXPECT_NEAR(BoneAt(s, bone).x, reference.FindBone(bone)->world.x, 1e-5f) << bone;
        EXPECT_NEAR(BoneAt(s, bone).y, reference.FindBone(bone)->world.y, 1e-5f) << bone;
    }

    // It can be applied again, reusing its parts.
    size_t objects = w.world.ObjectCount();
    ragdoll.Apply();
    EXPECT_EQ(w.world.ObjectCount(), objects);
    s.gameObject().SetActive(false);  // going back to a pool removes the bodies
    EXPECT_EQ(w.physics.BodyCount(), before);
}

}  // namespace
}  // namespace rt
