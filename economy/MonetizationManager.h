#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace rt {

class GameObject;
class MenuToggle;
class Text;
class UiImage;

// The coin balance, the coin on the train roof and its combo, and the game-over offers: the
// rewarded video, the free gift on its growing timer, the item box for coins and the paid
// retry of a failed belt exam.
class MonetizationManager final : public Component {
public:
    using LocalClock = std::function<std::chrono::system_clock::time_point()>;

    static MonetizationManager* instance;
    static constexpr int factor = 2;
    static constexpr int kItemBoxPrice = 200;
    static constexpr int kCoinValue = 2;

    int freeGiftCount = 0;
    int gotItemCount = 0;
    std::chrono::system_clock::time_point lastGiftTime;

    // Scene references: the game-over panels and their texts.
    GameObject* tipObject = nullptr;
    Text* tipText = nullptr;
    Text* giftNotReady = nullptr;
    Text* giftClaim = nullptr;
    Text* watchToWin = nullptr;
    Text* coinNotReady = nullptr;
    Text* coinClaim = nullptr;
    Text* beltExam = nullptr;
    GameObject* giftObject = nullptr;
    GameObject* itemObject = nullptr;
    GameObject* adObject = nullptr;

    int coins = 0;
    // Scene references: the coin on the roof (in the travelling frame) and its pick-up effect.
    GameObject* coinObject = nullptr;
    GameObject* coinEffect = nullptr;
    Text* comboText = nullptr;

    bool willShowAd = false;
    bool willShowItem = false;
    bool willShowGift = false;
    double coinSpawnTime = 0;
    bool coinSpawned = false;
    int coinSide = 1;
    int targetMinutes = 0;
    int lastCoinSide = 1;
    int comboCount = 0;
    int gameOverCount = 0;
    int watchToWinAmount = 0;
    int highestCoinCombo = 0;
    UiImage* beltImage = nullptr;
    UiImage* beltAltImage = nullptr;
    MenuToggle* notifToggle = nullptr;

    // The local date and time: the world's, which a replay sets; a test may set its own clock.
    LocalClock localNow = [this] { return world().clock.Now(); };

    void Awake() override { instance = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // [Balance]
    void GetCoins(int amt, bool save);
    void SaveCoins();

    // [Runs and the roof coin]
    void OnGameStart();
    void SpawnCoin(int side);
    void CoinCollected();
    void HideCoin();

    // [Game-over offers]
    void OnGameOver();
    bool CheckForFreeGift();
    bool CheckForCoinGift();
    int GetFreeGift();
    void ResetFreeGiftTime();
    static int RetryCost(int level);

    // Bound to the game-over controls.
    void OnClaimPressed();
    void OnClaimWithCoinPressed();
    void OnBeltExamAgainPressed();
    void OnWatchPressed();
    void ShowAd();
    void HandleAdResults();

private:
    std::string textBuffer_;  // the game-over texts rebuilt every frame, kept to spare allocations
    void UpdateComboText();
    void UpdateCoinObject();
    void UpdateCoinTiming();
    void UpdateGameOverPanels();
    bool VideoDue();
    void OfferVideo();
    void DecideItemOffer();
    bool AfterFailedExam() const;
    int StoryLevel() const;
    void AddToStat(int stat, int amount);
    void CloseGameOverMenu();
};

}  // namespace rt
