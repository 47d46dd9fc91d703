#include <gtest/gtest.h>

#include "combat/NpcManager.h"
#include "economy/MonetizationManager.h"
#include "engine/audio/AudioSource.h"
#include "sound/AudioManager.h"
#include "sound/MyAudioManager.h"
#include "tests/scene/GameWorld.h"
#include "ui/MenuManager.h"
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

// The settings tab holds all five toggles, each stored under its own key.
TEST(SettingsToggles, TheSettingsTabShowsAllFiveAndTheMusicGoesQuietAtOnce) {
    GameWorld g(GameWorld::ReturningPlayer);
    g.Step(2);
    struct Case {
        const char* row;
        const char* key;
        const char* first;  // stored on the first launch
    };
    const Case cases[] = {{"SoundSetting", "SoundToggle", "True"},
                          {"MusicSetting", "MusicToggle", "True"},
                          {"BloodSetting", "BloodToggle", "True"},
                          {"WeatherSetting", "WeatherToggle", "True"},
                          {"NotificationsSetting", "NotifToggle", "False"}};
    MenuManager::instance->Open();
    g.StepSeconds(0.6);
    for (const Case& c : cases) {
        GameObject* row = g.world.Find(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        EXPECT_TRUE(row->ActiveInHierarchy()) << c.row;
        MenuToggle* toggle = row->GetComponent<MenuToggle>();
        ASSERT_NE(toggle, nullptr) << c.row;
        EXPECT_EQ(toggle->playerPrefString, c.key);
        EXPECT_EQ(g.Store().GetString(c.key), c.first) << c.key;
        toggle->OnToggle();
        EXPECT_EQ(g.Store().GetString(c.key), std::string(c.first) == "True" ? "False" : "True") << c.key;
    }
    EXPECT_EQ(MonetizationManager::instance->notifToggle,
              g.world.Find("NotificationsSetting")->GetComponent<MenuToggle>());

    // The music toggle was switched off above: the track is silent from the next frame, while
    // the fade carries on underneath.
    g.Step();
    MyAudioManager& player = *MyAudioManager::Instance;
    EXPECT_EQ(player.bgMusicSource->volume, 0.f);
    g.StepSeconds(1.5);
    EXPECT_EQ(player.bgMusicSource->volume, 0.f);
    EXPECT_EQ(player.MusicLevel(), player.bgMusicVolume);
    AudioManager::instance->musicToggle->OnToggle();
    g.Step();
    EXPECT_EQ(player.bgMusicSource->volume, player.bgMusicVolume);
}

}  // namespace rt
