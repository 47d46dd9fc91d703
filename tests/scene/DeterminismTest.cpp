#include <gtest/gtest.h>

#include <cstdint>

#include "combat/CharacterManager.h"
#include "core/SceneManager.h"
#include "tests/scene/GameWorld.h"

namespace rt {

namespace {

// FNV-1a over what the scene is: every object's name, activity and place, and the match state.
class SceneHash {
public:
    void Add(const void* data, size_t size) {
        auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
    void Add(const Transform& t) {
        GameObject& o = t.gameObject();
        Add(o.name.data(), o.name.size());
        Add(o.ActiveSelf());
        // Rounded, so the hash speaks of what is seen rather than of the last float bit.
        Vec3 p = t.Position();
        for (float f : {p.x, p.y, p.z}) Add(static_cast<int64_t>(f * 1000));
        for (Transform* child : t.Children()) Add(*child);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 1469598103934665603ull;
};

// Fifteen seconds of a returning player's run, tapping left and right in a fixed rhythm.
uint64_t ScriptedRunHash(uint64_t seed) {
    GameWorld g(GameWorld::ReturningPlayer, seed);
    g.StepSeconds(0.6);
    SceneManager::instance->StartGame();
    g.StepSeconds(0.6);
    for (int i = 0; i < 45; ++i) {
        g.Tap(i % 3 == 0 ? -1 : 1);
        g.Step(20);
    }
    SceneHash h;
    h.Add(g.world.Find("Scene")->transform);
    h.Add(SceneManager::instance->currentState);
    h.Add(CharacterManager::instance->currentState);
    h.Add(CharacterManager::instance->comboIndex);
    h.Add(g.world.random.NextU32());
    return h.value();
}

}  // namespace

TEST(Determinism, AScriptedRunEndsInItsKnownState) {
    uint64_t first = ScriptedRunHash(7);
    // Changes only when a change to the game means it to; then set the new value here.
    EXPECT_EQ(first, 0x97b6bc4881d0112bull) << std::hex << first;
    EXPECT_EQ(first, ScriptedRunHash(7));  // the same seed and frames give the same scene
    EXPECT_NE(first, ScriptedRunHash(8));
}

}  // namespace rt
