// The game-over offers of MonetizationManager: which panels a game over brings, the free gift,
// the item box, the paid exam retry and the rewarded video.
#include <algorithm>
#include <string>
#include <vector>

#include "core/EndlessManager.h"
#include "core/SceneManager.h"
#include "economy/GiftTimer.h"
#include "economy/ItemManager.h"
#include "economy/MonetizationManager.h"
#include "economy/StatManager.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/time/LocalDate.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/util/TextAppend.h"
#include "platform/ADManager.h"
#include "platform/ParloqManager.h"
#include "story/GameOverTipManager.h"
#include "story/StoryManager.h"
#include "ui/MenuManager.h"

namespace rt {

namespace {
constexpr int kVideoCoins = 50;
constexpr int kCoinsSpentStat = 10;
constexpr int kGiftsOpenedStat = 11;

// Null is ignored, so callers can pass optional scene objects unchecked, and an object already in
// the wanted state is not touched.
void SetActiveIfChanged(GameObject* o, bool active) {
    if (o && o->ActiveSelf() != active) o->SetActive(active);
}
void SetActiveIfChanged(Text* t, bool active) {
    if (t) SetActiveIfChanged(&t->gameObject(), active);
}
// The claim, retry and video controls are buttons labelled by their text: the label's parent.
void SetControlActive(Text* label, bool active) {
    if (label && label->transform().Parent())
        SetActiveIfChanged(&label->transform().Parent()->gameObject(), active);
}
void SetTextIfChanged(Text* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}
// The card's label breaks lines only where told: a long hint goes on two lines, split at the
// character nearest its middle.
std::string TwoLines(const std::string& hint) {
    std::vector<size_t> starts;
    // In UTF-8 a byte of the form 10xxxxxx continues a character and the others begin one.
    // `starts` thus holds the byte offset of each character, and a cut at one of them cannot split
    // a character.
    for (size_t i = 0; i < hint.size(); ++i)
        if ((static_cast<unsigned char>(hint[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() <= 12) return hint;
    // 13 characters are cut at starts[7], giving lines of 7 and 6.
    const size_t cut = starts[(starts.size() + 1) / 2];
    return hint.substr(0, cut) + "\n" + hint.substr(cut);
}
}  // namespace

int MonetizationManager::StoryLevel() const {
    return StoryManager::instance ? StoryManager::instance->level : 0;
}

// A missing manager counts as not endless and not passed, so with neither present this is true.
bool MonetizationManager::AfterFailedExam() const {
    bool endless = SceneManager::instance && SceneManager::instance->isEndless;
    bool passed = StoryManager::instance && StoryManager::instance->levelCompleted;
    return !endless && !passed;
}

// Level 0 retries for nothing. Above it the price is 50 a level, held between 200 and 600: level 3
// pays 200 instead of 150, level 8 pays 400 and level 15 pays 600 instead of 750.
int MonetizationManager::RetryCost(int level) { return level == 0 ? 0 : std::clamp(50 * level, 200, 600); }

void MonetizationManager::CloseGameOverMenu() {
    if (SceneManager::instance && SceneManager::instance->menu)
        SceneManager::instance->menu->Play("closeGameOver");
}

// [Deciding the panels]

void MonetizationManager::UpdateGameOverPanels() {
    if (!SceneManager::instance || SceneManager::instance->currentState != SceneManager::State::gameOver)
        return;
    // Both results are dropped: the calls are made to refresh the claim buttons and the waiting
    // texts. After a failed exam the coin check returns early and leaves the controls as
    // DecideItemOffer set them.
    CheckForFreeGift();
    CheckForCoinGift();
    SetActiveIfChanged(adObject, true);
    // adObject stays on either way; willShowAd picks between the tip and the video control.
    SetActiveIfChanged(tipObject, !willShowAd);
    SetControlActive(watchToWin, willShowAd);
    SetActiveIfChanged(itemObject, willShowItem);
    SetActiveIfChanged(giftObject, willShowGift);
}

// Decides what the game over offers and stores it in the willShow flags, which
// UpdateGameOverPanels then applies to the panels. The flags are cleared first, so nothing carries
// over from the last game over.
void MonetizationManager::OnGameOver() {
    SaveCoins();
    willShowAd = willShowItem = willShowGift = false;
    coinSpawned = false;
    // The eleventh game over always brings the video, with its amount like any other offer.
    if (VideoDue() || gameOverCount == 10)
        OfferVideo();
    else if (GameOverTipManager::instance)
        SetTextIfChanged(tipText, TwoLines(GameOverTipManager::instance->GetNextTip()));

    if (CheckForFreeGift()) {
        willShowGift = true;
    } else {
        double minutes = std::chrono::duration<double, std::ratio<60>>(localNow() - lastGiftTime).count();
        // The failed check above has just set targetMinutes. A gift less than ten minutes away
        // shows its waiting panel at every third game over, a later one at every sixth: with a
        // target of 30, minute 22 leaves 8 and counts as soon.
        bool soon = targetMinutes - minutes < 10;
        willShowGift = soon ? gameOverCount % 3 == 0 : gameOverCount % 6 == 0;
    }
    DecideItemOffer();

    // Raised after the decisions, so they all work with the number of earlier game overs: 10 at
    // the eleventh.
    ++gameOverCount;
    world().Store().SetInt("gameOverCount", gameOverCount);
    if (GameOverTipManager::instance) GameOverTipManager::instance->Save();
}

// Counts 2, 5 and 8 make a video due, counts 1, 4 and 7 only on a draw of 0, and multiples of
// three do not. The random number is drawn only when the remainder is 1.
bool MonetizationManager::VideoDue() {
    int remainder = gameOverCount % 3;
    return remainder == 2 || (remainder == 1 && world().random.Range(0, 2) == 0);
}

void MonetizationManager::OfferVideo() {
    willShowAd = true;
    watchToWinAmount = kVideoCoins;
    std::string text = "观看视频: +" + std::to_string(kVideoCoins) + " 金币";
    bool endless = SceneManager::instance && SceneManager::instance->isEndless;
    int won = EndlessManager::instance ? EndlessManager::instance->coinsWon : 0;
    // The doubled amount has to beat the flat one: 25 coins won make 50 and keep the flat offer,
    // 26 make 52 and replace it.
    if (endless && 2 * won > kVideoCoins) {
        // Twice the run's coins on top: the run ends with three times what it won.
        watchToWinAmount = 2 * won;
        text = "x3 金币 (+" + std::to_string(watchToWinAmount) + ")";
    }
    SetTextIfChanged(watchToWin, text);
}

// The item panel has two uses: the exam retry after a failed exam, otherwise the item box. The
// retry button is switched off first, as it may still be on from an earlier game over.
void MonetizationManager::DecideItemOffer() {
    SetControlActive(beltExam, false);
    if (!AfterFailedExam()) {
        // A box that can be paid for is always offered. Short of that, the panel comes at every
        // second game over from 180 coins up and at every fourth below.
        if (CheckForCoinGift())
            willShowItem = true;
        else
            willShowItem = coins >= 180 ? gameOverCount % 2 == 0 : gameOverCount % 4 == 0;
        return;
    }
    SetControlActive(beltExam, true);
    // Hidden here because CheckForCoinGift does not touch these two after a failed exam.
    SetControlActive(coinClaim, false);
    SetActiveIfChanged(coinNotReady, false);
    int level = StoryLevel();
    // Levels above 15 share the last colour, so beltColors needs entries 0 to 15.
    int i = std::min(level, 15);
    if (beltImage && ItemManager::instance && i >= 0)
        beltImage->color = ItemManager::instance->beltColors[static_cast<size_t>(i)];
    // Shown for levels 2, 4 and so on up to 14; from 15 on the capped index is odd and the image
    // stays hidden.
    if (beltAltImage) SetActiveIfChanged(&beltAltImage->gameObject(), i != 0 && i % 2 == 0);
    SetTextIfChanged(beltExam, "再试一次 " + std::to_string(RetryCost(level)) + " 金币");
    willShowItem = true;
}

// [Free gift]

bool MonetizationManager::CheckForFreeGift() {
    // Answers whether the gift is ready and also sets its button and countdown, so callers use it
    // for either purpose. Ready means more than `w` minutes since the last gift, or 24 hours
    // whatever `w` says; in the latter case targetMinutes keeps its old value.
    auto elapsed = std::chrono::duration<double>(localNow() - lastGiftTime);
    int w = GiftTimer::WaitingMinutes(freeGiftCount);
    bool ready = elapsed >= std::chrono::hours(24);
    if (!ready) {
        targetMinutes = w;
        ready = elapsed.count() / 60 > w;
    }
    if (!ready) {
        GiftTimer::WriteCountdownText(std::chrono::minutes(w) - elapsed, textBuffer_);
        SetTextIfChanged(giftNotReady, textBuffer_);
    }
    SetControlActive(giftClaim, ready);
    SetActiveIfChanged(giftNotReady, !ready);
    return ready;
}

int MonetizationManager::GetFreeGift() {
    int base = 120;
    if (freeGiftCount <= 1) {
        base = 100;
    } else if (freeGiftCount >= 3) {
        Random& rnd = world().random;
        auto U = [&rnd](int a, int b) { return rnd.Range(a, b + 1); };
        int r = U(0, 100);
        // r runs from 0 to 100: up to 50 gives a top of 7, 51 to 80 gives 12, 81 to 90 gives 20,
        // 91 to 99 gives 50, and 100 gives 100. The base is ten times a draw from 4 to that top,
        // so the commonest tier brings 40 to 70 before `factor`.
        int top = r == 100 ? 100 : r >= 91 ? 50 : r >= 81 ? 20 : r <= 50 ? 7 : 12;
        base = 10 * U(4, top);
    }
    int amount = base * factor;
    // Raised before the check below, which looks up the waiting time by this count.
    ++freeGiftCount;
    world().Store().SetInt("freeGiftCount", freeGiftCount);
    CheckForFreeGift();
    ResetFreeGiftTime();
    return amount;
}

void MonetizationManager::ResetFreeGiftTime() {
    lastGiftTime = localNow();
    world().Store().SetString("lastGiftTime", FormatLocalDate(lastGiftTime));
}

void MonetizationManager::OnClaimPressed() {
    // Readiness is checked again at the press, whatever the panel was showing.
    if ((SceneManager::instance && SceneManager::instance->gettingItem) || !CheckForFreeGift()) return;
    CloseGameOverMenu();
    int amount = GetFreeGift();
    AddToStat(kGiftsOpenedStat, 1);
    if (StatManager::instance) StatManager::instance->UpdateStats();
    if (ItemManager::instance) ItemManager::instance->GotCoin(amount);
    GetCoins(amount, true);
    // If the coins now reach the box price, the item panel appears at once, even when OnGameOver
    // had left it out.
    if (coins >= kItemBoxPrice) {
        willShowItem = true;
        SetActiveIfChanged(itemObject, true);
    }
}

// [Item box]

bool MonetizationManager::CheckForCoinGift() {
    // After a failed exam the item panel belongs to the retry, so its controls are left alone.
    if (AfterFailedExam()) return false;
    bool ready = coins >= kItemBoxPrice;
    if (!ready) {
        textBuffer_.assign("花费:");
        AppendInt(textBuffer_, kItemBoxPrice - coins);
        textBuffer_ += "金币复活";
        SetTextIfChanged(coinNotReady, textBuffer_);
    }
    SetControlActive(coinClaim, ready);
    SetActiveIfChanged(coinNotReady, !ready);
    return ready;
}

void MonetizationManager::OnClaimWithCoinPressed() {
    if ((SceneManager::instance && SceneManager::instance->gettingItem) || !CheckForCoinGift()) return;
    CloseGameOverMenu();
    AddToStat(kCoinsSpentStat, kItemBoxPrice);
    if (StatManager::instance) StatManager::instance->UpdateStats();
    coins -= kItemBoxPrice;
    SaveCoins();
    ItemManager* items = ItemManager::instance;
    if (!items) return;
    // The first three boxes are fixed: a hat, then two weapons; then the luck of the draw.
    switch (gotItemCount) {
        case 0:
            items->GotItem(2, "viking", false, false);
            break;
        case 1:
            items->GotItem(1, "sword1h0", false, true);
            break;
        case 2:
            items->GotItem(1, "dagger2", false, false);
            break;
        default:
            // Returns without raising gotItemCount, which stays at 3 so that later boxes are drawn
            // too.
            items->GotItem();
            return;
    }
    ++gotItemCount;
    world().Store().SetInt("gotItemCount", gotItemCount);
}

// [Exam retry]

void MonetizationManager::OnBeltExamAgainPressed() {
    // The same function prices the label in DecideItemOffer, so the charge matches what was shown
    // for that level.
    int cost = RetryCost(StoryLevel());
    if (coins < cost) {
        // Nothing is spent; the menu opens on its equipment tab, which tells how coins are won.
        if (MenuManager::instance) {
            MenuManager::instance->Open();
            MenuManager::instance->ChangePanel(2);
        }
        return;
    }
    coins -= cost;
    SaveCoins();
    if (!SceneManager::instance) return;
    // Set before StartGame, so the run begins with the flag already up.
    SceneManager::instance->isBeltExamReady = true;
    SceneManager::instance->StartGame();
}

// [Rewarded video]

void MonetizationManager::OnWatchPressed() {
    if (SceneManager::instance && SceneManager::instance->gettingItem) return;
    // The reward may come after this scene is gone; then it finds nobody to pay.
    Ref<MonetizationManager> self(this);
    // The press itself pays nothing: the coins come when this action runs, through ShowAd and
    // HandleAdResults.
    ADManager::Get(world()).SetAction([self] {
        if (!self) return;
        self->ShowAd();
        ParloqManager::Hide();
    });
}

void MonetizationManager::ShowAd() {
    if (ItemManager::instance && ItemManager::instance->loadingObject)
        ItemManager::instance->loadingObject->SetActive(true);
    HandleAdResults();
}

void MonetizationManager::HandleAdResults() {
    // Lets UpdateGameOverPanels swap the video control for the tip.
    willShowAd = false;
    if (ItemManager::instance && ItemManager::instance->loadingObject)
        ItemManager::instance->loadingObject->SetActive(false);
    CloseGameOverMenu();
    // The amount was fixed in OfferVideo together with its label, so the payment equals the offer.
    if (ItemManager::instance) ItemManager::instance->GotCoin(watchToWinAmount);
    GetCoins(watchToWinAmount, true);
}

}  // namespace rt
