#include "economy/LeaderboardsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "economy/ItemManager.h"
#include "economy/PlayerPrefsX.h"
#include "economy/RankContainer.h"
#include "economy/StatManager.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Url.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/ParloqManager.h"
#include "server/protocol/NameRules.h"
#include "server/protocol/ValueLimits.h"
#include "story/StoryManager.h"
#include "ui/Helpers.h"
#include "ui/MenuManager.h"

namespace rt {

LeaderboardsManager* LeaderboardsManager::instance = nullptr;

namespace {

constexpr const char* kStoryLevelKey = "storyLevel";
constexpr int kBestScoreStat = 0;      // "最高分数"
constexpr int kBestCoinComboStat = 9;  // "最高硬币收集"
constexpr float kBlurSpeed = 20, kBlurMax = 10;

int StatValue(int id) {
    return StatManager::instance ? StatManager::instance->stats[static_cast<size_t>(id)].value : 0;
}

void SetActive(GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

void SetText(Text* t, std::string_view text) {
    if (t) t->text = text;
}

}  // namespace

// [Life]

void LeaderboardsManager::Awake() {
    instance = this;
    deviceId = world().deviceId;
}

bool LeaderboardsManager::ParseBeltLevel(const std::vector<std::string>& data, int& level) {
    if (data.size() < 5) return false;
    const std::string& text = data[4];
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, level);
    return ec == std::errc() && ptr == end && !text.empty();
}

void LeaderboardsManager::Start() {
    KeyValueStore& store = world().Store();
    if (store.GetString(kOldClientVersionKey, "none") != clientVersion) ResetStats();
    if (contentHolder) startingPos = contentHolder->transform().localPosition;
    if (scrollStopper) defaultContentSize = scrollStopper->sizeDelta;
    const auto* input = world().System<InputSystem>();
    const float screenHeight = input ? input->ScreenSize().y : 1080;
    containerHeight = screenHeight / 2.4f / 1.3f;
    maxItems = static_cast<int>(containerHeight / itemHeight) - 1;
    if (RankContainer* row = MakeRow()) {
        templateX_ = row->transform().localPosition.x;
        templateY_ = row->transform().localPosition.y;
        row->gameObject().SetActive(false);
        spareRows_.push_back(row);
    }
    const std::string none[5];
    zorvaneData = PlayerPrefsX::GetStringArray(store, kZorvaneDataKey, std::span<const std::string>(none));

    const std::string address = world().settings.Get(kAddressSetting);
    std::string base = ServiceBase(address);
    if (!address.empty() && base.empty())
        LogWarning("leaderboards: ", kAddressSetting,
                   " must be a plain https:// address; the ranking stays off");
    auto* net = world().System<NetSystem>();
    client_.Configure(net ? &net->http : nullptr, std::move(base), world().settings.Get(kCaFileSetting));
    AskVersion();
}

void LeaderboardsManager::OnDestroy() {
    CancelPending();
    alive_.reset();
    if (instance == this) instance = nullptr;
}

template <class T, class Fn>
BoardClient::Done<T> LeaderboardsManager::Guard(Fn fn) {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](const T* value) {
        if (!alive.expired()) fn(value);
    };
}

void LeaderboardsManager::AskVersion() {
    if (askingVersion_ || !HasService()) return;
    askingVersion_ = true;
    client_.FetchVersion(Guard<std::string>([this](const std::string* version) {
        askingVersion_ = false;
        if (!version) return;
        serverVersion = *version;
        // The title row needs the holder before any title fight asks for him.
        if (serverVersion == clientVersion) GetZorvaneData();
    }));
}

void LeaderboardsManager::ResetStats() {
    KeyValueStore& store = world().Store();
    store.SetString(kOldClientVersionKey, clientVersion);
    // The title records of the old board are gone with it.
    if (store.GetInt(kStoryLevelKey, 0) > board::kTitleLevel)
        store.SetInt(kStoryLevelKey, board::kTitleLevel);
    if (StoryManager::instance && StoryManager::instance->level > board::kTitleLevel)
        StoryManager::instance->level = board::kTitleLevel;
    if (StatManager::instance) {
        StatManager::instance->stats[kBestCoinComboStat].UpdateStat(0);
        StatManager::instance->stats[kBestScoreStat].UpdateStat(0);
        StatManager::instance->UpdateStats();
    }
}

// [Screen]

void LeaderboardsManager::Open() {
    SetActive(nameContainer, false);
    if (serverVersion != clientVersion) {
        SetText(versionPopText, serverVersion.empty() ? kFetchingText : kResetText);
        SetActive(wrongVersionPopup, true);
        AskVersion();  // so that trying again can work
        return;
    }
    isOpen = true;
    UpdateRankings(2);
    ParloqManager::Hide();
}

void LeaderboardsManager::Close() {
    isOpen = false;
    // Its dialogs go with the screen.
    SetActive(nameContainer, false);
    CloseTitleMenu();
}

void LeaderboardsManager::UpdateRankings(int type) {
    Text* tabs[] = {ranking1Text, ranking2Text, ranking3Text};
    for (Text* tab : tabs)
        if (tab) tab->color = Color::White();
    const board::Category category = type == 0   ? board::Category::BeltLevel
                                     : type == 1 ? board::Category::CoinCombo
                                                 : board::Category::Score;
    if (Text* chosen = tabs[static_cast<int>(category)])
        chosen->color = Color{0, 225 / 255.f, 113 / 255.f, 1};
    typeKey_ = board::CategoryKey(category);
    SetText(typeText, typeKey_);
    ResetLeaderboardData();
    CancelPending();
    RequestPage(deviceId);
}

void LeaderboardsManager::ResetLeaderboardData() {
    currentMidRankContainer = actualMidRankContainer = nullptr;
    ReleaseRows();
    topContainerMax = botContainerMax = 0;
    if (scrollStopper) {
        scrollStopper->sizeDelta = defaultContentSize;
        scrollStopper->transform().localPosition = {0, 0, 0};
    }
    if (contentHolder) contentHolder->transform().localPosition = startingPos;
}

void LeaderboardsManager::UpdateLeaderboardData() {
    const int had = static_cast<int>(rankContainers.size());
    const int count = static_cast<int>(rankingInfo.playerData.size());
    const int midPos = rankingInfo.generalData.midPos;
    std::string anchorId;
    int first = 0;
    float topY = templateY_;
    if (currentMidRankContainer) {
        anchorId = currentMidRankContainer->playerData.id;
        first = currentMidRankContainer->index - midPos;
        topY = currentMidRankContainer->transform().localPosition.y + itemHeight * static_cast<float>(midPos);
    }
    int below = first + count - had;
    if (had == 0) below = std::max(below - maxItems, 0);

    currentMidRankContainer = actualMidRankContainer = nullptr;
    ReleaseRows();
    EditScrollStopper(true, -first);
    EditScrollStopper(false, below);

    RankContainer* ownRow = nullptr;
    for (int k = 0; k < count; ++k) {
        const board::PlayerData& entry = rankingInfo.playerData[static_cast<size_t>(k)];
        RankContainer* row = MakeRow();
        if (!row) return;
        if (entry.id == deviceId) {
            bestScore = entry.score;
            bestCoinCombo = entry.coinCombo;
            bestBelt = entry.beltLevel;
            ownRow = row;
        }
        if (!anchorId.empty() && entry.id == anchorId) currentMidRankContainer = row;
        Vec3& p = row->transform().localPosition;
        p = {templateX_, topY - itemHeight * static_cast<float>(k), 0};
        row->Initialize(entry, k);
        row->gameObject().SetActive(true);
        rankContainers.push_back(row);
    }
    if (had == 0 && !rankContainers.empty()) {
        RankContainer* centre =
            ownRow ? ownRow : rankContainers[static_cast<size_t>(std::min(midPos, count - 1))];
        if (ownRow && scrollStopper) {
            scrollStopper->transform().localPosition.y += -viewportHeight / 2 - RowY(*ownRow);
            Scroll(0);
        }
        currentMidRankContainer = centre;
    }
}

void LeaderboardsManager::EditScrollStopper(bool isTop, int amount) {
    if (!scrollStopper) return;
    const float grow = itemHeight * static_cast<float>(amount);
    // The bounds hang from their top edge and the content from the bounds' top: raising the
    // top edge moves the content back by as much, so the rows stay where they are.
    scrollStopper->sizeDelta.y += grow;
    if (isTop) {
        scrollStopper->transform().localPosition.y += grow;
        if (contentHolder) contentHolder->transform().localPosition.y -= grow;
        topContainerMax += amount;
    } else {
        botContainerMax -= amount;
    }
}

void LeaderboardsManager::Scroll(float dy) {
    if (!scrollStopper) return;
    float& y = scrollStopper->transform().localPosition.y;
    const float room = std::max(scrollStopper->sizeDelta.y - viewportHeight, 0.f);
    y = std::clamp(y + dy, 0.f, room);
}

float LeaderboardsManager::RowY(const RankContainer& row) const {
    float y = row.transform().localPosition.y;
    if (contentHolder) y += contentHolder->transform().localPosition.y;
    if (scrollStopper) y += scrollStopper->transform().localPosition.y;
    return y;
}

RankContainer* LeaderboardsManager::MakeRow() {
    if (!spareRows_.empty()) {
        RankContainer* row = spareRows_.back();
        spareRows_.pop_back();
        return row;
    }
    if (rankContainerTemplate.empty() || !contentHolder) return nullptr;
    GameObject* o = world().Instantiate(rankContainerTemplate, &contentHolder->transform());
    return o ? o->GetComponent<RankContainer>() : nullptr;
}

// Rows are kept for the next page rather than destroyed: the list scrolls without allocating.
void LeaderboardsManager::ReleaseRows() {
    for (RankContainer* row : rankContainers) {
        row->gameObject().SetActive(false);
        spareRows_.push_back(row);
    }
    rankContainers.clear();
}

void LeaderboardsManager::Update() {
    if (serverVersion != clientVersion) return;
    UpdateMidRow();
    ShowRowsInWindow();
    if (menuCanvas) Helpers::UpdateCanvasVisibilty(*menuCanvas, 2, isOpen, true);
    UpdateBlur();
}

void LeaderboardsManager::UpdateMidRow() {
    if (!currentMidRankContainer) return;
    const float middle = -viewportHeight / 2;
    RankContainer* nearest = currentMidRankContainer;
    float nearestDistance = std::abs(RowY(*nearest) - middle);
    for (RankContainer* row : rankContainers) {
        float d = std::abs(RowY(*row) - middle);
        if (d < nearestDistance) {
            nearest = row;
            nearestDistance = d;
        }
    }
    actualMidRankContainer = nearest;
    if (std::abs(nearest->playerData.ranking - currentMidRankContainer->playerData.ranking) >
        kRecentreRanks) {
        currentMidRankContainer = nearest;
        CancelPending();
        RequestPage(nearest->playerData.id);
    }
}

// Nothing clips the interface, so only the rows wholly inside the window are shown.
void LeaderboardsManager::ShowRowsInWindow() {
    const float slack = 0.5f;
    for (RankContainer* row : rankContainers) {
        const float y = RowY(*row);
        const bool inside = y <= -itemHeight / 2 + slack && y >= -viewportHeight + itemHeight / 2 - slack;
        if (row->gameObject().ActiveSelf() != inside) row->gameObject().SetActive(inside);
    }
}

void LeaderboardsManager::UpdateBlur() {
    auto* render = world().System<RenderSystem>();
    if (!render) return;
    Blur& blur = render->blur;
    const float dt = static_cast<float>(world().clock.unscaledDeltaTime);
    if (isOpen) {
        if (!blur.enabled) {
            blur.enabled = true;
            blur.blurSize = 0;
        }
        blur.blurSize = std::min(blur.blurSize + kBlurSpeed * dt, kBlurMax);
        ownsBlur_ = true;
    } else if (ownsBlur_ && !(MenuManager::instance && MenuManager::instance->isOpen)) {
        // Only the blur this screen raised is lowered, so another menu's stays.
        blur.blurSize -= kBlurSpeed * dt;
        if (blur.blurSize <= 0) {
            blur.blurSize = 0;
            blur.enabled = false;
            ownsBlur_ = false;
        }
    }
}

// [Service]

void LeaderboardsManager::CancelPending() {
    for (HttpRequestId id : pending_) client_.Cancel(id);
    pending_.clear();
}

void LeaderboardsManager::RequestPage(const std::string& around) {
    if (!HasService()) return;
    HttpRequestId id = client_.FetchPage(
        typeKey_, around, deviceId,
        Guard<board::RankingInfo>([this, around](const board::RankingInfo* page) { OnPage(page, around); }));
    if (id) pending_.push_back(id);
}

void LeaderboardsManager::OnPage(const board::RankingInfo* page, const std::string& around) {
    if (!page) {
        // A player without a row yet is shown the top of the board.
        if (around == deviceId && !around.empty()) RequestPage("");
        return;
    }
    rankingInfo = *page;
    UpdateLeaderboardData();
}

std::string LeaderboardsManager::Token() const { return world().Store().GetString(kTokenKey, ""); }

void LeaderboardsManager::EnsureRegistered() {
    if (registering_ || !HasService() || !Token().empty()) return;
    registering_ = true;
    client_.Register(
        deviceId, Guard<board::Registration>([this](const board::Registration* r) {
            registering_ = false;
            if (!r || r->deviceId != deviceId) {
                LogWarning(
                    "leaderboards: this device is not registered with the service; its values stay local");
                valuesWaiting_ = false;
                pendingName_.clear();
                return;
            }
            world().Store().SetString(kTokenKey, r->token);
            if (valuesWaiting_) SendValues();
            if (!pendingName_.empty()) SendName(std::exchange(pendingName_, {}));
        }));
}

void LeaderboardsManager::PostValues() {
    if (!HasService()) return;
    if (Token().empty()) {
        valuesWaiting_ = true;
        EnsureRegistered();
        return;
    }
    SendValues();
}

void LeaderboardsManager::SendValues() {
    valuesWaiting_ = false;
    board::PostData values;
    values.beltLevel = StoryManager::instance ? StoryManager::instance->level : 0;
    values.coinCombo = StatValue(kBestCoinComboStat);
    values.score = StatValue(kBestScoreStat);
    for (board::Category c : board::kCategories)
        values.Get(c) = std::clamp(values.Get(c), 0, board::MaxValue(c));
    client_.PostValues(deviceId, Token(), values,
                       Guard<board::PostResults>([this](const board::PostResults* results) {
                           if (!results || results->data.empty()) return;
                           const board::PostData& ranked = results->data.front();
                           bestBelt = ranked.beltLevel;
                           bestCoinCombo = ranked.coinCombo;
                           bestScore = ranked.score;
                       }));
}

void LeaderboardsManager::GetZorvaneData() {
    if (!HasService()) {
        LogInfo("leaderboards: no service is set up; the stored title holder is kept");
        return;
    }
    client_.FetchHolder(Guard<board::ZorvaneData>([this](const board::ZorvaneData* holder) {
        if (!holder) return;  // the stored record stays
        SetZorvaneData(board::HolderRecord(*holder));
    }));
}

void LeaderboardsManager::SetZorvaneData(std::vector<std::string> record) {
    zorvaneData = std::move(record);
    KeyValueStore& store = world().Store();
    if (zorvaneData.empty())
        store.DeleteKey(kZorvaneDataKey);  // absent: nobody holds the title
    else
        PlayerPrefsX::SetStringArray(store, kZorvaneDataKey, ' ', zorvaneData);
}

// [Name dialog and title menu]

void LeaderboardsManager::ShowNameDialog() {
    SetActive(nameContainer, true);
    SetText(nameErrorText, "");
}

void LeaderboardsManager::TypeLetter(char letter) {
    if (nameInputText && nameInputText->text.size() < board::kNameMaxLength) nameInputText->text += letter;
}

void LeaderboardsManager::DeleteLetter() {
    if (nameInputText && !nameInputText->text.empty()) nameInputText->text.pop_back();
}

void LeaderboardsManager::RegisterName() {
    const std::string name = nameInputText ? nameInputText->text : std::string();
    if (board::NameVerdict v = board::CheckName(name); v != board::NameVerdict::Ok) {
        SetText(nameErrorText, board::NameVerdictText(v));
        return;
    }
    SetActive(nameContainer, false);
    CancelPending();
    SendName(name);
}

void LeaderboardsManager::SendName(const std::string& name) {
    if (!HasService()) return;
    if (Token().empty()) {
        pendingName_ = name;
        EnsureRegistered();
        return;
    }
    client_.SetName(deviceId, Token(), name, Guard<bool>([this](const bool* accepted) {
                        if (!accepted) return;
                        rankingInfo.nameSet = true;
                        if (isOpen) UpdateRankings(static_cast<int>(*board::CategoryFromKey(typeKey_)));
                    }));
}

void LeaderboardsManager::OpenTitleMenu() {
    SetActive(titleMenu, true);
    // The names the item menu shows, for what the choice will send.
    const ItemManager* items = ItemManager::instance;
    if (titleDropdown && items && items->currentWeapon && items->currentHat)
        titleDropdown->text = items->currentWeapon->GetName() + "  ·  " + items->currentHat->GetName();
}

void LeaderboardsManager::CloseTitleMenu() { SetActive(titleMenu, false); }

board::TitleChoice LeaderboardsManager::TitleChoiceNow() const {
    board::TitleChoice choice;
    if (const ItemManager* items = ItemManager::instance) {
        if (items->currentWeapon) choice.weapon = items->currentWeapon->id;
        if (items->currentHat) choice.hat = items->currentHat->id;
    }
    return choice;
}

void LeaderboardsManager::PickTitle() {
    if (!HasService() || Token().empty()) {
        LogWarning("leaderboards: the title cannot be picked without a registered device");
        return;
    }
    SetActive(loadingObject, true);
    client_.SetTitle(deviceId, Token(), TitleChoiceNow(), Guard<bool>([this](const bool* accepted) {
                         SetActive(loadingObject, false);
                         if (accepted) CloseTitleMenu();
                     }));
}

void LeaderboardsManager::CloseVersionPopup() { SetActive(wrongVersionPopup, false); }

}  // namespace rt
