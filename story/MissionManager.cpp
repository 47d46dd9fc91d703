/*
 * Keeps the current set of missions through its whole life: restored from the store or drawn anew,
 * counted up by kills and coins, and settled at a game over. The counting methods change
 * currentValue and hand the change to AfterChange, which reacts only to a completion. Completing
 * the last mission merely extends the panel time; the belt exam is unlocked in OnGameOver, which
 * then draws the next set. The set is stored when drawn, at a game over and after a purchase, so
 * progress counted in between lives in memory until then.
 */
#include "story/MissionManager.h"

#include <algorithm>

#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "economy/PlayerPrefsX.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "sound/AudioManager.h"
#include "story/StoryManager.h"
#include "world/WeatherManager.h"

namespace rt {

MissionManager* MissionManager::instance = nullptr;

namespace {

constexpr const char* kTypesKey = "missionTypes";
constexpr const char* kValuesKey = "missionValues";
constexpr double kCompletedShowSeconds = 4;
constexpr double kStartShowDelay = 1.5;
constexpr double kStartShowSeconds = 8;

bool IsWeaponKind(int type) { return type >= 9 && type <= 14; }

// The weapon family a weapon kind asks for.
const char* WeaponFamily(int type) {
    // Indexed by kind minus 9, so the order must follow kinds 9 to 14: kind 11 gives index 2,
    // "Dagger". IsWeaponKind has to be checked first, since other kinds fall outside the array.
    static const char* const kFamilies[] = {"Axe", "Sword1h", "Dagger", "Sword2h", "Fist", "Spear"};
    return kFamilies[type - 9];
}

bool WieldsFamily(int type) {
    const ItemManager* items = ItemManager::instance;
    return items && items->currentWeapon && items->currentWeapon->category &&
           items->currentWeapon->category->id == WeaponFamily(type);
}

// Rain and snow count for the weather missions.
bool BadWeather() {
    const WeatherManager* weather = WeatherManager::instance;
    return weather &&
           (weather->activeWeather == WeatherManager::rain || weather->activeWeather == WeatherManager::snow);
}

}  // namespace

void MissionManager::OnDestroy() {
    // Another instance may have registered itself in the meantime, and its pointer must survive
    // this one's end.
    if (instance == this) instance = nullptr;
}

int MissionManager::StoryLevel() const { return StoryManager::instance ? StoryManager::instance->level : 0; }

// [Start-up]

void MissionManager::Start() {
    if (!RestoreMissions()) missions.clear();
}

// The stored set is taken back when it is one a draw at this level could have made; otherwise
// it is logged and the first endless game draws a new one.
bool MissionManager::RestoreMissions() {
    KeyValueStore& store = world().Store();
    // With neither key stored there is no set to judge, so this returns before the warning.
    if (!store.HasKey(kTypesKey) && !store.HasKey(kValuesKey)) return false;
    auto types = PlayerPrefsX::TryGetIntArray(store, kTypesKey);
    auto values = PlayerPrefsX::TryGetIntArray(store, kValuesKey);
    const int level = StoryLevel();
    bool valid = types && values && types->size() == missionCount && values->size() == missionCount;
    std::vector<int> groups;
    // The loop is skipped when an array is missing or has the wrong size; the element reads below
    // rely on valid being tested first.
    for (int i = 0; valid && i < missionCount; ++i) {
        const int type = (*types)[static_cast<size_t>(i)];
        const int group = Mission::GroupOf(type);
        // A draw uses a group only once, so two kinds of one group are refused: a stored 17 and 19
        // both belong to group 11.
        valid = Mission::Drawable(type, level) && (*values)[static_cast<size_t>(i)] >= 0 &&
                std::find(groups.begin(), groups.end(), group) == groups.end();
        groups.push_back(group);
    }
    if (!valid) {
        LogWarning("missions: the stored set (\"", store.GetString(kTypesKey), "\" / \"",
                   store.GetString(kValuesKey), "\") does not fit story level ", level,
                   "; a new set will be drawn");
        return false;
    }
    missions.clear();
    for (int i = 0; i < missionCount; ++i) {
        // Only kind and progress are stored. Target and text are rebuilt from the level, and
        // completeTime stays 0, so a mission restored as complete does not flash again.
        Mission m = Mission::Create((*types)[static_cast<size_t>(i)], level);
        m.currentValue = (*values)[static_cast<size_t>(i)];
        missions.push_back(std::move(m));
    }
    return true;
}

// [The set]

void MissionManager::SetNewMissions() {
    const int level = StoryLevel();
    std::vector<int> pool = Mission::GroupPool(level);
    // The last set's groups stay out, as long as four groups remain to choose from.
    for (int type : oldMissionTypes) {
        // Tested before each removal, so at least three groups stay for the three slots. At level
        // 0 the pool has six groups, and taking out three old ones leaves exactly three.
        if (pool.size() < 4) break;
        auto it = std::find(pool.begin(), pool.end(), Mission::GroupOf(type));
        if (it != pool.end()) pool.erase(it);
    }
    Random& random = world().random;
    missions.clear();
    for (int slot = 0; slot < missionCount && !pool.empty(); ++slot) {
        const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
        const int group = pool[at];
        // Taken out so that no later slot draws the same group, which RestoreMissions would
        // refuse.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        // The list has at least one entry for a group from the pool: group 9 enters at level 1,
        // when kind 10 is already available.
        const std::vector<int> kinds = Mission::KindsOfGroup(group, level);
        const int type = kinds[static_cast<size_t>(random.Range(0, static_cast<int>(kinds.size())))];
        missions.push_back(Mission::Create(type, level));
    }
    SaveMissions();
}

void MissionManager::SaveMissions() {
    KeyValueStore& store = world().Store();
    // An empty set removes both keys, so the next start finds nothing to restore instead of an
    // unfit set.
    if (missions.empty()) {
        store.DeleteKey(kTypesKey);
        store.DeleteKey(kValuesKey);
        return;
    }
    std::vector<int32_t> types, values;
    for (const Mission& m : missions) {
        types.push_back(m.type);
        values.push_back(m.currentValue);
    }
    PlayerPrefsX::SetIntArray(store, kTypesKey, types);
    PlayerPrefsX::SetIntArray(store, kValuesKey, values);
}

void MissionManager::AllMissionsCompleted() {
    // Noted before the set is cleared, because SetNewMissions reads these kinds to keep their
    // groups out of the next draw.
    oldMissionTypes.clear();
    for (const Mission& m : missions) oldMissionTypes.push_back(m.type);
    missions.clear();
    ++setsCompleted;
    if (SceneManager::instance) SceneManager::instance->isBeltExamReady = true;
    world().Store().SetString("BeltExam", "true");
    LogInfo("missions: the set is complete; the ", ItemManager::LevelToBeltString(StoryLevel() + 1),
            " belt exam is unlocked");
    SaveMissions();
}

// [Games]

void MissionManager::OnGameStart() {
    // The panel's time is set 1.5 seconds late and then lasts 8, so it ends about 9.5 seconds
    // after the game starts.
    Invoke(
        kStartShowDelay, [this] { SetMissionFadeTime(); }, "SetMissionFadeTime");
    SetColors(Color::Black(), -1);
    if (missions.empty()) SetNewMissions();
}

void MissionManager::SetMissionFadeTime() { missionFadeTime = world().clock.time + kStartShowSeconds; }

void MissionManager::OnGameOver() {
    missionFadeTime = world().clock.time;
    if (missions.empty()) return;
    bool finished = true;
    for (Mission& m : missions) {
        // Completed missions are passed over, so a finished "in one game" mission keeps its value
        // while the rest of the set is still being played.
        if (m.IsComplete()) continue;
        if (m.currentValue < 0) m.currentValue = 0;
        // Counted before the test below, so the death that reaches the target completes the
        // mission in this same game over. AfterChange is not involved, so there is no sound or
        // flash.
        if (m.type == 20) ++m.currentValue;
        if (m.IsComplete()) {
            ++missionsCompleted;
            continue;
        }
        if (m.resetAtGameOver) m.currentValue = 0;
        finished = false;
    }
    SaveMissions();
    // This empties the set, and the next line then draws its successor within the same game over.
    if (finished) AllMissionsCompleted();
    if (missions.empty()) SetNewMissions();
}

// [Counting]

void MissionManager::OnEnemyKilled(int kind) {
    if (!SceneManager::instance || !SceneManager::instance->isEndless) return;
    const EndlessManager* endless = EndlessManager::instance;
    for (Mission& m : missions) {
        if (m.IsComplete()) continue;
        const int before = m.currentValue;
        switch (m.type) {
            case 1:
            case 19:
                ++m.currentValue;
                break;
            case 15:
            case 16:
                if (BadWeather()) ++m.currentValue;
                break;
            case 17:
                if (kind == 2) ++m.currentValue;
                break;
            case 18:
                if (kind == 3) ++m.currentValue;
                break;
            case 4:
                // The score kinds copy the running total instead of adding to it, so their
                // progress moves only when an enemy is killed.
                if (endless) m.currentValue = endless->point;
                break;
            case 5:
                if (endless && m.currentValue >= 0) m.currentValue = endless->pointWithoutCoins;
                break;
            default:
                if (IsWeaponKind(m.type) && WieldsFamily(m.type)) ++m.currentValue;
                break;
        }
        if (m.currentValue != before) AfterChange(m, true);
    }
}

void MissionManager::OnCoinCollected(int amount) {
    for (Mission& m : missions) {
        if (m.IsComplete()) continue;
        const int before = m.currentValue;
        switch (m.type) {
            case 0:
            case 3:
                m.currentValue += amount;
                break;
            case 2:
                // Keeps the best combo so far; a shorter one later does not lower the progress.
                if (MonetizationManager::instance &&
                    MonetizationManager::instance->comboCount > m.currentValue)
                    m.currentValue = MonetizationManager::instance->comboCount;
                break;
            case 5:
                // A coin spoils the attempt.
                if (EndlessManager::instance) EndlessManager::instance->pointWithoutCoins = 0;
                m.currentValue = 0;
                break;
            default:
                break;
        }
        if (m.currentValue != before) AfterChange(m, false);
    }
}

void MissionManager::AfterChange(Mission& m, bool afterKill) {
    // The counting loops skip complete missions, so a mission gets past this line only on the
    // change that completes it.
    if (!m.IsComplete()) return;
    ++missionsCompleted;
    if (AudioManager::instance) AudioManager::instance->MissionCompletedSound();
    if (afterKill) SetColors(Color::Black(), -1);
    m.completeTime = world().clock.time;
    CheckWholeSet();
}

void MissionManager::CheckWholeSet() {
    for (const Mission& m : missions)
        if (!m.IsComplete()) return;
    missionFadeTime = world().clock.time + kCompletedShowSeconds;
}

// [Skipping]

void MissionManager::BuyMission(int missionNo) {
    if (missionNo < 0 || missionNo >= static_cast<int>(missions.size())) return;
    Mission& m = missions[static_cast<size_t>(missionNo)];
    MonetizationManager* money = MonetizationManager::instance;
    if (IsWeaponKind(m.type) || m.IsComplete() || !money || money->coins < kSkipPrice) return;
    money->coins -= kSkipPrice;
    // The running game's coin tally pays as well, so it stays in step with the balance.
    if (EndlessManager::instance) EndlessManager::instance->coinAmount -= kSkipPrice;
    money->SaveCoins();
    // At its target the mission is complete, so later counting and the reset at a game over pass
    // it over.
    m.currentValue = m.targetValue;
    AfterChange(m, false);
    // Stored with the coins it cost, so closing the game keeps what was paid for.
    SaveMissions();
}

}  // namespace rt
