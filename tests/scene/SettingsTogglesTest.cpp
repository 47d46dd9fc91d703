#include <gtest/gtest.h>

#include "combat/NpcManager.h"
#include "sound/AudioManager.h"
#include "tests/scene/GameWorld.h"
#include "ui/MenuToggle.h"

namespace rt {

// The settings a player switched off stay off at the next launch, and the game obeys them.
TEST(SettingsToggles, StoredSettingsAreRestoredAndObeyed) {
    GameWorld g([](KeyValueStore& store) {
        GameWorld::ReturningPlayer(store);
        store.SetString("SoundToggle", "False");
        store.SetString("BloodToggle", "False");
    });
    g.Step(2);
    EXPECT_EQ(AudioManager::instance->soundMultiplier, 0.f);
    EXPECT_EQ(AudioManager::instance->musicMultiplier, 1.f);
    EXPECT_FALSE(NpcManager::instance->BloodOn());
    EXPECT_EQ(g.Store().GetString("MusicToggle"), "True");  // written on the first launch

    AudioManager::instance->soundToggle->OnToggle();
    g.Step();
    EXPECT_EQ(AudioManager::instance->soundMultiplier, 1.f);
    EXPECT_EQ(g.Store().GetString("SoundToggle"), "True");
}

}  // namespace rt
