/*
 * Keeps the coin balance and runs the coin that appears during endless runs. Start loads the
 * stored counts; from then on Update drives everything. The timing step decides when a coin comes
 * and goes by setting coinSpawned, and the object step grows or shrinks the picture to match and
 * detects the pick-up. A pick-up raises the combo, places the next coin and stores the balance, so
 * a chain lasts until a coin is missed.
 */
#include "economy/MonetizationManager.h"

#include <algorithm>

#include "combat/CharacterManager.h"
#include "combat/NpcManager.h"
#include "core/SceneManager.h"
#include "economy/StatManager.h"
#include "engine/scene/World.h"
#include "engine/time/LocalDate.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "sound/AudioManager.h"
#include "story/MissionManager.h"
#include "story/TutorialManager.h"

namespace rt {

MonetizationManager* MonetizationManager::instance = nullptr;

namespace {
constexpr float kCoinScale = 0.07f;
constexpr double kCoinInterval = 10;
// Both times count from the same spawn: a missed coin starts to go after 4 seconds, and the next
// may come 6 seconds later.
constexpr double kCoinLifetime = 4;
constexpr float kPickUpDistance = 0.3f;
constexpr int kCoinsCollectedStat = 8;
constexpr int kBestCoinComboStat = 9;
}  // namespace

void MonetizationManager::Start() {
    KeyValueStore& store = world().Store();
    gameOverCount = GetCount(store, "gameOverCount");
    coins = GetCount(store, "coins");
    freeGiftCount = GetCount(store, "freeGiftCount");
    gotItemCount = GetCount(store, "gotItemCount");
    // The fallback for a first start or an unreadable entry; it is replaced only when the stored
    // text parses.
    lastGiftTime = localNow();
    if (store.HasKey("lastGiftTime")) {
        std::string text = store.GetString("lastGiftTime");
        if (auto t = ParseLocalDate(text))
            lastGiftTime = *t;
        else
            LogWarning("coins: lastGiftTime '", text, "' is unreadable, counting from now");
    }
}

void MonetizationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// [Balance]

void MonetizationManager::GetCoins(int amt, bool save) {
    // The sum is made in 64 bits so that it can't overflow before the clamp. A negative amount
    // spends, and taking 50 from 30 leaves 0 without reporting a failure.
    coins = static_cast<int>(std::clamp<int64_t>(int64_t{coins} + amt, 0, kMaxStoredCount));
    if (save) SaveCoins();
}

void MonetizationManager::SaveCoins() { world().Store().SetInt("coins", coins); }

// The stat number is used directly as an index, so it must lie within the stats array. Without a
// stat manager the amount is dropped.
void MonetizationManager::AddToStat(int stat, int amount) {
    if (!StatManager::instance) return;
    Stat& s = StatManager::instance->stats[static_cast<size_t>(stat)];
    s.UpdateStat(s.value + amount);
}

// [Per frame]

void MonetizationManager::Update() {
    UpdateComboText();
    UpdateCoinObject();
    UpdateCoinTiming();
    UpdateGameOverPanels();
}

void MonetizationManager::UpdateComboText() {
    if (!comboText) return;
    GameObject& o = comboText->gameObject();
    if (comboCount >= 2) {
        std::string text = "金币 x " + std::to_string(comboCount);
        if (comboText->text != text) comboText->text = text;
        if (!o.ActiveSelf()) o.SetActive(true);
    } else if (o.ActiveSelf()) {
        o.SetActive(false);
    }
}

void MonetizationManager::UpdateCoinObject() {
    if (!coinObject) return;
    // At a third of a unit per second the coin reaches its full scale of 0.07 in about 0.21
    // seconds.
    float step = world().clock.deltaTime / 3;
    Vec3& scale = coinObject->transform.localScale;
    if (coinSpawned) {
        if (!coinObject->ActiveSelf()) coinObject->SetActive(true);
        if (scale.x < kCoinScale)
            scale = {scale.x + step, scale.y + step, scale.z + step};
        else
            scale = {kCoinScale, kCoinScale, kCoinScale};
        if (!CharacterManager::instance) return;
        float fighterX = CharacterManager::instance->Position().x;
        float coinX = coinObject->transform.localPosition.x;
        // Reached or passed: a dash onto the coin ends on it, a longer one runs through it.
        float ahead = coinSide == 1 ? fighterX - coinX : coinX - fighterX;
        // With a coin at 6 on the right, a fighter at 5.6 gives -0.4 and misses, while 5.8 gives
        // -0.2 and collects.
        if (ahead > -kPickUpDistance) CoinCollected();
    } else if (coinObject->ActiveSelf()) {
        scale = {scale.x - step, scale.y - step, scale.z - step};
        if (scale.x <= 0) {
            scale = {0, 0, 0};
            coinObject->SetActive(false);
        }
    }
}

void MonetizationManager::UpdateCoinTiming() {
    SceneManager* scene = SceneManager::instance;
    TutorialManager* tutorial = TutorialManager::instance;
    bool coinsOut =
        scene && scene->gameStarted && scene->isEndless && tutorial && tutorial->tutorialIndex > 4;
    if (!coinsOut) {
        // Called on every frame outside such a run, which also keeps the combo at 0.
        HideCoin();
        return;
    }
    double now = world().clock.time;
    int kills = NpcManager::instance ? NpcManager::instance->killCount : 0;
    // Spawning comes first because it resets coinSpawnTime; the lifetime check below then measures
    // the new coin, not the old one.
    if (now > coinSpawnTime + kCoinInterval && kills >= 1) SpawnCoin(0);
    if (coinObject && coinObject->ActiveSelf() && now > coinSpawnTime + kCoinLifetime) HideCoin();
}

// [Runs and the roof coin]

void MonetizationManager::OnGameStart() {
    // A coin may come as soon as the first enemy falls.
    coinSpawnTime = world().clock.time - kCoinInterval;
    highestCoinCombo = 0;
}

void MonetizationManager::SpawnCoin(int side) {
    coinSpawnTime = world().clock.time;
    CharacterManager* fighter = CharacterManager::instance;
    // Side 0 means behind the fighter, or the left when there is none. It is only a preference, as
    // the draw below may replace it with a random side.
    if (side == 0) side = fighter ? -fighter->side : -1;
    coinSide = side;
    Random& rnd = world().random;
    if (rnd.Range(0, 2) == 0) coinSide = rnd.Range(0, 2) == 0 ? -1 : 1;
    float d = rnd.Range(5.f, 7.f);
    // Keeps the side really used, so that the coin after a pick-up can ask for the opposite one.
    lastCoinSide = coinSide;
    if (coinObject) {
        Transform& t = coinObject->transform;
        float fighterX = fighter ? fighter->Position().x : 0;
        // Starting from zero lets UpdateCoinObject grow the coin at its new place.
        t.localScale = {0, 0, 0};
        t.localPosition = {fighterX + d * static_cast<float>(coinSide), t.localPosition.y, t.localPosition.z};
    }
    coinSpawned = true;
}

void MonetizationManager::CoinCollected() {
    if (AudioManager::instance) AudioManager::instance->CoinCollectSound();
    if (coinEffect && coinObject) {
        // Restarted where the coin was; it plays out there while the next coin appears.
        coinEffect->SetActive(false);
        // Has to happen before SpawnCoin, which moves coinObject away.
        coinEffect->transform.SetPosition(coinObject->transform.Position());
        coinEffect->SetActive(true);
    }
    ++comboCount;
    highestCoinCombo = std::max(highestCoinCombo, comboCount);
    if (StatManager::instance) {
        Stat& best = StatManager::instance->stats[kBestCoinComboStat];
        if (comboCount > best.value) best.UpdateStat(comboCount);
    }
    // Also restarts the lifetime, so each coin of a chain gets its full 4 seconds.
    SpawnCoin(-lastCoinSide);
    // Stored in the frame it is collected: closing the game mid-run loses no coin.
    GetCoins(kCoinValue, true);
    if (MissionManager::instance && SceneManager::instance && SceneManager::instance->isEndless)
        MissionManager::instance->OnCoinCollected(kCoinValue);
    AddToStat(kCoinsCollectedStat, kCoinValue);
}

// Ends the chain at once, but the picture is left to UpdateCoinObject, which shrinks it before
// switching it off.
void MonetizationManager::HideCoin() {
    coinSpawned = false;
    comboCount = 0;
}

}  // namespace rt
