#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/BoardClient.h"
#include "engine/scene/Component.h"
#include "engine/util/Vec.h"
#include "server/protocol/BoardRecords.h"

namespace rt {

class CanvasGroup;
class GameObject;
class RankContainer;
class RectTransform;
class Text;

// The ranking screen, its version gate, the name dialog, the title menu and the stored title
// holder record, with the leaderboard service reached through BoardClient. Without a service
// address the server version stays unknown, so the screen only explains why it cannot open
// and nothing runs per frame.
class LeaderboardsManager final : public Component {
public:
    static constexpr const char* clientVersion = "pineapple";
    static constexpr const char* kOldClientVersionKey = "oldClientVersion";
    static constexpr const char* kZorvaneDataKey = "zorvaneData";
    // The device's write secret; the "secret." prefix keeps it out of recorded replays.
    static constexpr const char* kTokenKey = "secret.boardToken";
    static constexpr const char* kAddressSetting = "board_url";     // https:// base of the service
    static constexpr const char* kCaFileSetting = "board_ca_file";  // certificates to trust instead
    static constexpr const char* kFetchingText = "FETCHING DATA\nPLEASE TRY AGAIN";
    static constexpr const char* kResetText = "LEADERBOARDS HAS BEEN RESET\nPLEASE UPDATE YOUR GAME";
    static constexpr int kRecentreRanks = 40;  // a centred row this far off needs a new page
    static LeaderboardsManager* instance;

    std::string serverVersion;
    bool isOpen = false;
    CanvasGroup* menuCanvas = nullptr;
    Text* typeText = nullptr;
    Text* ranking1Text = nullptr;
    Text* ranking2Text = nullptr;
    Text* ranking3Text = nullptr;
    GameObject* nameContainer = nullptr;
    Text* nameInputText = nullptr;
    Text* nameErrorText = nullptr;
    RectTransform* scrollStopper = nullptr;  // the scroll bounds, moved by dragging
    RectTransform* contentHolder = nullptr;  // holds the rows, inside the bounds
    std::vector<RankContainer*> rankContainers;
    std::string rankContainerTemplate;  // template path of a row; its position is the top row's
    GameObject* titleMenu = nullptr;
    GameObject* wrongVersionPopup = nullptr;
    Text* titleDropdown = nullptr;  // what the title fights will meet the holder with
    Text* versionPopText = nullptr;
    GameObject* loadingObject = nullptr;  // shown while a title choice is on its way
    Vec2 defaultContentSize;
    float itemHeight = 35;
    int topContainerMax = 0;
    int botContainerMax = 0;
    float containerHeight = 0;
    int maxItems = 0;
    Vec3 startingPos;
    RankContainer* currentMidRankContainer = nullptr;
    RankContainer* actualMidRankContainer = nullptr;
    board::RankingInfo rankingInfo;
    int bestScore = 0;
    int bestCoinCombo = 0;
    int bestBelt = 0;
    // The title holder's record: device id, name, weapon id, hat id, belt level; empty while
    // no holder is known.
    std::vector<std::string> zorvaneData;
    // This install's id, which tells whether the player holds the title himself.
    std::string deviceId;
    float viewportHeight = 350;  // canvas units of the list's visible window

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the screen's controls.
    void Open();
    void Close();
    void UpdateRankings(int type);
    void ShowNameDialog();
    void RegisterName();
    void OpenTitleMenu();
    void CloseTitleMenu();
    void PickTitle();
    void CloseVersionPopup();
    // Drags the list by `dy` canvas units, held inside the scroll bounds.
    void Scroll(float dy);
    // The name dialog's keys.
    void TypeLetter(char letter);
    void DeleteLetter();

    // Refreshes the holder record from the service before a title fight.
    void GetZorvaneData();
    // Sends the player's best values (at each game over, also after an exam).
    void PostValues();
    // Shows the page in rankingInfo.
    void UpdateLeaderboardData();
    void ResetLeaderboardData();
    void EditScrollStopper(bool isTop, int amount);
    // Stores the holder record and uses it.
    void SetZorvaneData(std::vector<std::string> record);
    bool HasService() const { return client_.Configured(); }
    // The holder's belt level (entry 4) when it is a whole number; false otherwise.
    static bool ParseBeltLevel(const std::vector<std::string>& data, int& level);

private:
    void AskVersion();
    void ResetStats();
    void CancelPending();
    void RequestPage(const std::string& around);
    void OnPage(const board::RankingInfo* page, const std::string& around);
    void EnsureRegistered();
    void SendValues();
    void SendName(const std::string& name);
    void UpdateMidRow();
    void ShowRowsInWindow();
    void UpdateBlur();
    float RowY(const RankContainer& row) const;  // the row's centre from the window's top, y up
    RankContainer* MakeRow();
    void ReleaseRows();
    std::string Token() const;
    board::TitleChoice TitleChoiceNow() const;  // the weapon and hat worn now
    // Completions of exchanges still running when this manager goes away do nothing.
    template <class T, class Fn>
    BoardClient::Done<T> Guard(Fn fn);

    BoardClient client_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<HttpRequestId> pending_;  // page requests a tab or a name makes stale
    std::vector<RankContainer*> spareRows_;
    std::string typeKey_ = "score";
    float templateX_ = 0, templateY_ = 0;  // the template row's place: the top row's
    bool askingVersion_ = false;
    bool ownsBlur_ = false;
    bool registering_ = false;
    bool valuesWaiting_ = false;  // values to send once the device is registered
    std::string pendingName_;     // a name to send once the device is registered
};

}  // namespace rt
