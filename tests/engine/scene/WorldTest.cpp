/*
 * Checks the frame loop of World, the life cycle of objects and components, and the arithmetic of
 * Transform. Small helpers append a word to a shared Log from each callback, and a test compares
 * the whole log with the expected sequence, so a missing, extra or misplaced call fails alike. The
 * helpers hold the log by reference and still write during teardown, so it has to be declared
 * before the world. Tests often clear the log after the setup, or make the fixed interval huge, to
 * leave only the calls they are about. The transform tests compare positions with values worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace rt {

namespace {

using Log = std::vector<std::string>;

// Writes every callback it receives, like a counting test node.
class Recorder final : public Component {
public:
    Recorder(Log& log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    // The note comes before the callback, so whatever onUpdate logs lands right behind "Update".
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    // An empty id leaves the bare hook name; the id "p" gives "p.Update".
    void Note(const char* what) { log_.push_back(id_.empty() ? what : id_ + "." + what); }
    Log& log_;
    std::string id_;
};

// Logs one word per phase of the world itself, so that physics or rendering can be placed among
// the component callbacks.
class HookSystem final : public WorldSystem {
public:
    explicit HookSystem(Log& log) : log_(log) {}
    void PollInput(World&) override { log_.push_back("input"); }
    void FixedStep(World&, float) override { log_.push_back("physics"); }
    void AdvanceAnimation(World&, float) override { log_.push_back("animation"); }
    void Render(World&) override { log_.push_back("render"); }
    void Present(World&) override { log_.push_back("present"); }

private:
    Log& log_;
};

// A manager that publishes itself the way game managers do.
class Manager final : public Component {
public:
    static Manager* instance;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        // Clears the pointer only while it is still this manager's own, so a late OnDestroy can't
        // wipe out a successor that has already published itself.
        if (instance == this) instance = nullptr;
    }
};
Manager* Manager::instance = nullptr;

}  // namespace

// A pass leaves out components whose hook is the empty default, and only for that hook.
TEST(World, AComponentWithoutAnUpdateStillGetsItsOtherHooksInOrder) {
    // Leaves Update at its default while overriding the hooks on either side of it. Being left out
    // of the Update pass must not cost it FixedUpdate or LateUpdate, nor its place ahead of the
    // recorder added after it.
    class LateOnly final : public Component {
    public:
        explicit LateOnly(Log& log) : log_(log) {}
        void FixedUpdate() override { log_.push_back("late-only.FixedUpdate"); }
        void LateUpdate() override { log_.push_back("late-only.LateUpdate"); }

    private:
        Log& log_;
    };
    Log log;  // outlives the world, whose teardown still reports
    World world;
    auto& o = world.CreateObject("o");
    o.AddComponent<LateOnly>(log);
    o.AddComponent<Recorder>(log, "r");
    for (int frame = 0; frame < 3; ++frame) {
        log.clear();
        // A step of exactly one fixed interval gives one FixedUpdate in each frame.
        world.Step(world.clock.fixedDeltaTime);
        Log expected = {"late-only.FixedUpdate", "r.FixedUpdate", "r.Update", "late-only.LateUpdate",
                        "r.LateUpdate"};
        if (frame == 0) expected.insert(expected.begin(), "r.Start");
        EXPECT_EQ(log, expected) << "frame " << frame;
    }
}

// Lookups are remembered per type; adding a system must not leave a remembered miss behind.
TEST(World, FindsASystemByTypeAlsoWhenAddedAfterALookupMissed) {
    Log log;
    World world;
    // This miss has to come before AddSystem: a remembered "none" is what could spoil the next
    // lookup.
    EXPECT_EQ(world.System<HookSystem>(), nullptr);
    auto& hooks = world.AddSystem(std::make_unique<HookSystem>(log));
    EXPECT_EQ(world.System<HookSystem>(), &hooks);
    EXPECT_EQ(world.System<WorldSystem>(), &hooks);
    World other;
    EXPECT_EQ(other.System<HookSystem>(), nullptr);  // each world keeps its own
}

TEST(World, OneFrameRunsInTheDocumentedOrder) {
    Log log;  // outlives the world, whose teardown still reports
    World world;
    world.AddSystem(std::make_unique<HookSystem>(log));
    auto& obj = world.CreateObject("a");
    auto& rec = obj.AddComponent<Recorder>(log, "");
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));  // at creation, before any frame

    // Logs each time one of its routines resumes. Both routines wait before their first entry, and
    // the log pointer must be set before they are started, since they write through it.
    struct Probe final : Component {
        Log* log;
        Routine Run() {
            for (;;) {
                co_await NextFrame{};
                log->push_back("routine");
            }
        }
        Routine End() {
            for (;;) {
                co_await EndOfFrame{};
                log->push_back("endOfFrame");
            }
        }
    };
    auto& probe = obj.AddComponent<Probe>();
    probe.log = &log;
    probe.StartRoutine(probe.Run());
    probe.StartRoutine(probe.End());
    // A delay of 0 does not mean at once: the call comes in the next frame, after Update and,
    // though requested last, ahead of the waiting routine.
    rec.Invoke(0, [&] { log.push_back("delayed"); });
    log.clear();

    world.Step(0.02);
    // Start comes before the fixed step, so a component has started by its first FixedUpdate. The
    // end-of-frame routine runs between render and present.
    EXPECT_EQ(log, (Log{"input", "Start", "physics", "FixedUpdate", "Update", "delayed", "routine",
                        "animation", "LateUpdate", "render", "endOfFrame", "present"}));
}

TEST(World, StartComesOnceBeforeTheFirstUpdateAndWaitsForActivation) {
    Log log;  // outlives the world, whose teardown still reports
    World world;
    world.clock.fixedDeltaTime = 100;  // keep fixed steps out of this log
    auto& obj = world.CreateObject("sleeper");
    // Switched off before the component is added, so that Awake is held back until the object is
    // activated.
    obj.SetActive(false);
    obj.AddComponent<Recorder>(log, "");
    EXPECT_TRUE(log.empty());  // no Awake on an inactive object
    world.Step(0.01);
    EXPECT_TRUE(log.empty());
    obj.SetActive(true);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
    world.Step(0.01);
    world.Step(0.01);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST(World, EnableAndActiveCallbacksFollowTheHierarchy) {
    Log log;  // outlives the world, whose teardown still reports
    World world;
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.transform);
    auto& rec = child.AddComponent<Recorder>(log, "");
    log.clear();
    // The child keeps its own flag and is inactive only through its parent, yet its recorder hears
    // OnDisable.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    rec.SetEnabled(false);  // disabling while inactive says nothing
    // The object is active again, but the recorder was switched off in the meantime, so no
    // OnEnable follows.
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"OnDisable"}));
    rec.SetEnabled(true);
    EXPECT_EQ(log, (Log{"OnDisable", "OnEnable"}));
    world.Step(0.01);
    rec.SetEnabled(false);
    log.clear();
    world.Step(0.01);
    EXPECT_TRUE(log.empty());  // a disabled component gets no Update
}

TEST(World, DestructionIsDeferredAndTheObjectThenReadsAsMissing) {
    Log log;  // outlives the world, whose teardown still reports
    World world;
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.transform);
    world.clock.fixedDeltaTime = 100;
    auto& rec = parent.AddComponent<Recorder>(log, "p");
    child.AddComponent<Recorder>(log, "c");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recRef(rec);
    // Uses up Start, so the log of the next frame begins with Update.
    world.Step(0.01);
    log.clear();

    // Asks for the destruction from inside the object's own Update, where removing it at once
    // would pull the component away under the running callback.
    rec.onUpdate = [&] {
        world.Destroy(parent);
        log.push_back("destroy requested");
    };
    world.Step(0.01);
    // Still updated and still readable for the rest of the frame; gone at its end.
    EXPECT_EQ(log, (Log{"p.Update", "destroy requested", "c.Update", "p.LateUpdate", "c.LateUpdate",
                        "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef);
    // Only the parent was named in Destroy; the child goes with it, which leaves no object.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(World, DelayedDestroyAndComponentWorkStopWithTheOwner) {
    Log log;
    World world;
    auto& obj = world.CreateObject("timed");
    auto& rec = obj.AddComponent<Recorder>(log, "");
    bool late = false;
    rec.Invoke(1.0, [&] { late = true; });
    world.Destroy(obj, 0.5);
    Ref<GameObject> ref(obj);
    // Twenty steps of 0.02 reach 0.4, short of the 0.5 set for the destruction; ten more reach 0.6
    // and the object is gone. Forty more reach 1.4, past the call due at 1.0, which must have died
    // with its owner.
    for (int i = 0; i < 20; ++i) world.Step(0.02);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 10; ++i) world.Step(0.02);
    EXPECT_FALSE(ref);
    for (int i = 0; i < 40; ++i) world.Step(0.02);
    EXPECT_FALSE(late);
}

TEST(World, ManagersPublishThemselvesAndAFreshWorldSeesNoStaleOne) {
    {
        // The inner scope ends the world, whose teardown has to call OnDestroy for the pointer to
        // be cleared.
        World world;
        auto& m = world.CreateObject("manager").AddComponent<Manager>();
        EXPECT_EQ(Manager::instance, &m);
    }
    EXPECT_EQ(Manager::instance, nullptr);
}

TEST(World, TemplatesMakeCopiesUnderAParent) {
    World world;
    world.RegisterTemplate("Prefabs/Thing", [](World& w, Transform* parent) -> GameObject& {
        auto& o = w.CreateObject("Thing", parent);
        o.tag = "Enemy";
        return o;
    });
    auto& holder = world.CreateObject("holder");
    holder.transform.localPosition = {5, 0, 0};
    GameObject* copy = world.Instantiate("Prefabs/Thing", &holder.transform);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform.Parent(), &holder.transform);
    // The factory sets no position, so the 5 comes from the holder alone and shows that the parent
    // was passed on.
    EXPECT_FLOAT_EQ(copy->transform.Position().x, 5);
    EXPECT_EQ(world.FindWithTag("Enemy"), copy);
    EXPECT_EQ(world.Instantiate("Prefabs/Missing"), nullptr);
}

TEST(Transform, ReparentingKeepsTheWorldPosition) {
    World world;
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b");
    a.transform.localPosition = {1, 2, 3};
    a.transform.localScale = {2, 2, 2};
    b.transform.localPosition = {4, 0, 0};
    // The world position is kept by working out a new local one from the parent's place and scale:
    // (4 - 1) / 2 = 1.5.
    b.transform.SetParent(&a.transform);
    EXPECT_NEAR(b.transform.Position().x, 4, 1e-5);
    EXPECT_NEAR(b.transform.localPosition.x, 1.5f, 1e-5);
    b.transform.SetParent(&a.transform);  // no change
    a.transform.SetParent(&b.transform);  // a cycle is refused
    EXPECT_EQ(a.transform.Parent(), nullptr);
    // With false the local position is kept instead, so without a parent b moves from 4 to 1.5.
    b.transform.SetParent(nullptr, false);
    EXPECT_NEAR(b.transform.Position().x, 1.5f, 1e-5);
}

// The world matrix is kept between calls: each change below must show in the next one.
TEST(Transform, KeptWorldMatrixFollowsEveryChangeUpTheChain) {
    World world;
    auto& root = world.CreateObject("root");
    auto& mid = world.CreateObject("mid", &root.transform);
    auto& leaf = world.CreateObject("leaf", &mid.transform);
    auto& other = world.CreateObject("other");
    leaf.transform.localPosition = {1, 0, 0};
    auto leafX = [&] { return leaf.transform.LocalToWorld().MultiplyPoint({}).x; };
    EXPECT_NEAR(leafX(), 1, 1e-5);
    struct Step {
        const char* what;
        std::function<void()> change;
        float x;
    };
    // The changes build on one another, so their order matters. The root adds 10 to 1, giving 11;
    // scaling makes it 10 + 3 = 13; the quarter turn swings that 3 into y, leaving 10. The leaf at
    // (0, -2) is scaled to (0, -6) and turned to (6, 0), giving 16. Under the other parent, at 0,
    // the root's 10 drops out, leaving 6, and moving that parent by -6 gives 0.
    const Step steps[] = {
        {"root moves", [&] { root.transform.localPosition.x = 10; }, 11},
        {"mid scales",
         [&] {
             mid.transform.localScale = {3, 3, 3};
         },
         13},
        {"mid turns",
         [&] {
             mid.transform.localEulerAngles = {0, 0, 90};
         },
         10},
        {"leaf moves",
         [&] {
             leaf.transform.localPosition = {0, -2, 0};
         },
         16},
        {"mid gets a new parent", [&] { mid.transform.SetParent(&other.transform, false); }, 6},
        {"the new parent moves", [&] { other.transform.localPosition.x = -6; }, 0},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_NEAR(leafX(), s.x, 1e-4) << s.what;
        EXPECT_NEAR(leafX(), s.x, 1e-4) << s.what << ", asked again";
        EXPECT_NEAR(leaf.transform.Position().x, s.x, 1e-4) << s.what << ", walked up the chain";
        // The way back must undo mid's scale, its turn and its parents, and so return the leaf's
        // own local position.
        Vec3 back = mid.transform.InverseTransformPoint(leaf.transform.Position());
        EXPECT_NEAR(back.x, leaf.transform.localPosition.x, 1e-4) << s.what << ", back into mid's space";
        EXPECT_NEAR(back.y, leaf.transform.localPosition.y, 1e-4) << s.what << ", back into mid's space";
    }
}

// Far more transforms than the tables of kept inverses and turns hold, asked in turn and again.
TEST(Transform, EveryKeptInverseAndTurnIsItsOwnWhenManyAreAskedInTurn) {
    World world;
    std::vector<Transform*> parents, children;
    for (int i = 0; i < 600; ++i) {
        auto& parent = world.CreateObject("parent");
        parent.transform.localPosition = {static_cast<float>(i), 0, 0};
        // Each parent differs from the others in place and turn, so a result kept for another one
        // would show. Parent 180 stands at x 180, turned by 90 degrees, which puts its child at
        // (180, 1).
        parent.transform.localEulerAngles = {0, 0, 0.5f * static_cast<float>(i)};
        auto& child = world.CreateObject("child", &parent.transform);
        child.transform.localPosition = {1, 0, 0};
        parents.push_back(&parent.transform);
        children.push_back(&child.transform);
    }
    // The second round returns to each transform after 599 others were asked, when its kept entry
    // may have been replaced by another's.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < parents.size(); ++i) {
            const float turn = 0.5f * static_cast<float>(i) * 3.14159265f / 180;
            const Vec3 at = children[i]->Position();
            ASSERT_NEAR(at.x, static_cast<float>(i) + std::cos(turn), 1e-4) << i << ", round " << round;
            ASSERT_NEAR(at.y, std::sin(turn), 1e-4) << i << ", round " << round;
            ASSERT_NEAR(parents[i]->InverseTransformPoint(at).x, 1, 1e-4) << i << ", round " << round;
        }
}

}  // namespace rt
