/*
 * Runs one advertisement at a time from request to cool-down. StartUp creates the component from
 * its template, and ParloqStart sends the registration; its answer in OnRegistered starts the
 * picture download, whose answer in OnPicture makes the button ready. Show and Hide set flags that
 * Update reads each frame to fade and pulse the button. ParloqStop ends the round on a click or
 * when the display time is up. isStarting covers both requests, isStarted follows it, and
 * exchange_ holds the request to cancel. A failure or stop sets cooldownEndTime, after which a
 * StartUp or Show can begin the next round.
 */
#include "platform/ParloqManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gfx/RenderSystem.h"
#include "engine/net/ImageDecode.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Url.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "platform/StorePage.h"

namespace rt {

ParloqManager* ParloqManager::instance = nullptr;

namespace {

constexpr const char* kTestFlag = ParloqManager::kDevelopmentRun ? "1" : "0";
constexpr const char* kPlatformFlag = "0";  // not Android

// The service's base address, or empty (with a log line) when the setting is not usable.
std::string CheckedAddress(const std::string& address) {
    if (address.empty()) return {};
    bool plain = std::none_of(address.begin(), address.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == 0x7f;
    });
    if (!address.starts_with("https://") || address.size() <= 8 || !plain) {
        LogWarning("cross-promotion: ", ParloqManager::kAddressSetting,
                   " must be a plain https:// address; the button stays off");
        return {};
    }
    return address.back() == '/' ? address : address + '/';
}

// Swallows every failure of a static operation: the match flow never sees one.
template <class Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogDebug("cross-promotion: ", e.what());
    } catch (...) {
    }
}

// r - |repeat(u, 2r) - r|: rises from 0 to r and falls back, again and again.
double PingPong(double u, double r) {
    // `r` must be positive, or the division below is by zero. With r = 1, u = 2.5 repeats to 0.5
    // and gives 0.5; floor makes negative input work too, as u = -0.5 repeats to 1.5 and gives
    // 0.5.
    double length = 2 * r;
    double repeated = std::clamp(u - length * std::floor(u / length), 0.0, length);
    return r - std::abs(repeated - r);
}

}  // namespace

// [Static operations]

ParloqManager* ParloqManager::CreateIfDoesntExist(World& world) {
    if (instance) return instance;
    // Without a service there is nothing to show: no overlay, no cost in any frame.
    if (CheckedAddress(world.settings.Get(kAddressSetting)).empty() || !world.HasTemplate(kTemplate))
        return nullptr;
    world.Instantiate(kTemplate);
    return instance;
}

void ParloqManager::StartUp(World& world) {
    Guarded([&] {
        if (ParloqManager* m = CreateIfDoesntExist(world)) m->ParloqStart();
    });
}

void ParloqManager::Show() {
    Guarded([] {
        if (instance) instance->ParloqShow();
    });
}

void ParloqManager::Hide() {
    Guarded([] {
        if (!instance) return;
        // A running download is not cancelled: if it succeeds, the button is ready and a later
        // Show displays it without a new request.
        instance->isShown = false;
        instance->showWhenLoaded = false;
    });
}

// [Life]

void ParloqManager::Awake() {
    instance = this;
    adShowCount = world().Store().GetInt(kCountKey, 0);
    serviceAddress_ = CheckedAddress(world().settings.Get(kAddressSetting));
    requestLimits.caFile = world().settings.Get(kCaFileSetting);
}

void ParloqManager::OnDestroy() {
    // The completions of both exchange requests capture `this`, so one still under way must be
    // cancelled before the object goes.
    if (HttpClient* http = Http(); http && exchange_) http->Cancel(exchange_);
    exchange_ = 0;
    SetTexture(0);
    // Awake of a newer copy may have taken the pointer over, and it must then stay.
    if (instance == this) instance = nullptr;
}

// [Exchange]

HttpClient* ParloqManager::Http() const {
    auto* net = world().System<NetSystem>();
    return net ? &net->http : nullptr;
}

void ParloqManager::Send(const std::string& url, size_t maxBytes, HttpClient::Completion done,
                         bool exchange) {
    HttpClient* http = Http();
    if (!http) return;
    HttpRequest request = requestLimits;
    request.url = url;
    request.maxBytes = maxBytes;
    HttpRequestId id = http->Get(request, std::move(done));
    // The id is kept so that the request can be cancelled later. The stop report is sent
    // untracked, so ParloqStop does not cancel it.
    if (exchange) exchange_ = id;
}

void ParloqManager::ParloqStart() {
    if (isStarted || isStarting) return;
    if (cooldownEndTime > world().clock.unscaledTime) {
        // A Show during the cool-down is dropped, not kept for its end; it has to be asked for
        // again.
        showWhenLoaded = false;
        return;
    }
    totalVisibleTime = 0;
    // Without an address (or a network) there is nothing to start: no request, no button.
    if (!HasServiceAddress() || !Http()) return;
    isStarting = true;
    SendRegistration();
}

void ParloqManager::SendRegistration() {
    std::string url = serviceAddress_ + "registerApp.php?bundleId=" + UrlEscape(kBundleId) +
                      "&adShowCount=" + std::to_string(adShowCount) + "&test=" + kTestFlag +
                      "&platform=" + kPlatformFlag;
    Send(
        url, HttpRequest::kTextCap, [this](const HttpResponse& r) { OnRegistered(r); }, true);
}

// Nothing retries by itself: a StartUp or Show after the cool-down has to. A failure at 100
// seconds with a cool-down of 60 blocks new starts until 160.
void ParloqManager::FailExchange(double cooldown, const std::string& message) {
    exchange_ = 0;
    isStarting = false;
    cooldownEndTime = world().clock.unscaledTime + cooldown;
    LogWarning(message);
}

void ParloqManager::OnRegistered(const HttpResponse& answer) {
    exchange_ = 0;
    if (!answer.ok) return FailExchange(kFailureCooldown, "Data download error: " + answer.error);
    ParloqParsedJson parsed;
    std::string error;
    // An answer that cannot be read is a failed request, not a stuck one.
    if (!ParseParloqAnswer(answer.body, parsed, error))
        return FailExchange(kFailureCooldown, "Data download error: " + error);
    if (!parsed.result) return FailExchange(kNoAdCooldown, "Result from server is false");
    adData = std::move(parsed.data);
    // isStarting stays true across this second request, so a StartUp or Show in between does not
    // begin another exchange.
    Send(
        adData.buttonVisualLink, HttpRequest::kImageCap, [this](const HttpResponse& r) { OnPicture(r); },
        true);
}

void ParloqManager::OnPicture(const HttpResponse& answer) {
    exchange_ = 0;
    if (!answer.ok) return FailExchange(kFailureCooldown, "Texture download error: " + answer.error);
    Image picture;
    std::string error;
    if (!DecodeImage(answer.body, kMaxPicture, kMaxPicture, picture, error))
        return FailExchange(kFailureCooldown, "Texture download error: " + error);
    isStarting = false;
    UsePicture(picture);
    LayOut();
    ++adShowCount;
    world().Store().SetInt(kCountKey, adShowCount);
    // Must be set before ParloqShow, which would otherwise find neither flag set and begin a new
    // exchange.
    isStarted = true;
    if (showWhenLoaded) ParloqShow();
}

void ParloqManager::UsePicture(const Image& picture) {
    // A world that draws nothing keeps no texture; the button still lays out and counts.
    if (auto* render = world().System<RenderSystem>())
        SetTexture(render->Backend().CreateTexture(picture.width, picture.height, picture.rgba.data()));
}

void ParloqManager::SetTexture(TextureId texture) {
    // The old texture is released here and nowhere else. ParloqStop keeps it, so the fade-out
    // still has a picture.
    if (texture_)
        if (auto* render = world().System<RenderSystem>()) render->Backend().DestroyTexture(texture_);
    texture_ = texture;
    if (buttonImage) buttonImage->texture = texture;
}

void ParloqManager::LayOut() {
    if (canvas)
        canvas->referenceResolution = {float(adData.relativeScreenSizeX), float(adData.relativeScreenSizeY)};
    if (!buttonImage) return;
    if (auto* rect = buttonImage->gameObject().GetComponent<RectTransform>()) {
        // Maps -1, 0, 1 to 0, 0.5, 1. Anchor and pivot are equal, so for 1, 1 the button's top
        // right corner sits on its parent's top right corner and the offset moves it from there.
        Vec2 anchor{adData.horizontalOrientation * 0.5f + 0.5f, adData.verticalOrientation * 0.5f + 0.5f};
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->SetAnchoredPosition({float(adData.offsetX), float(adData.offsetY)});
        rect->sizeDelta = {float(adData.adSizeX), float(adData.adSizeY)};
    }
}

// [Showing]

void ParloqManager::ParloqShow() {
    if (isShown) return;
    if (isStarted) {
        isShown = true;
        return;
    }
    showWhenLoaded = true;
    if (!isStarting) ParloqStart();
}

// `actionType` is 1 for a click and 0 when the display time ran out. adData is left in place,
// since OnButtonClicked still reads the package name after this call.
void ParloqManager::ParloqStop(int actionType) {
    std::string url = serviceAddress_ + "sendAction.php?appId=" + std::to_string(adData.appId) +
                      "&adAppId=" + std::to_string(adData.adAppId) +
                      "&actionType=" + std::to_string(actionType) +
                      "&lifetime=" + std::to_string(adData.lifeTime) + "&platform=" + kPlatformFlag;
    if (HasServiceAddress()) Send(url, HttpRequest::kTextCap, {}, false);  // the answer is not read
    cooldownEndTime = world().clock.unscaledTime + adData.cooldown;
    // Stopping during loading must drop the pending answer, or it would go on to make the button
    // ready after the flags below are cleared.
    if (HttpClient* http = Http(); http && exchange_) http->Cancel(exchange_);
    exchange_ = 0;
    isStarted = isStarting = isShown = showWhenLoaded = false;
}

void ParloqManager::OnButtonClicked() {
    ParloqStop(1);
    if (!StorePage::IsValidId(adData.bundeId)) {
        LogWarning("cross-promotion: the advertised package id is not valid; its store page is not opened");
        return;
    }
    if (launch) launch(StorePage::OpenCommand(adData.bundeId));
}

void ParloqManager::UpdateButton(bool visible) {
    if (!button || button->IsEnabled() == visible) return;
    button->SetEnabled(visible);
    // The image goes on fading for a moment after the button is disabled and must not take clicks
    // meanwhile.
    if (buttonImage) buttonImage->raycastTarget = visible;
}

void ParloqManager::Update() {
    const Clock& clock = world().clock;
    const bool visible = isStarted && isShown;
    UpdateButton(visible);
    const float dt = clock.unscaledDeltaTime;
    float alpha = alpha_;
    if (visible) {
        const float low = adData.scaleAnimationMinScale;
        const float range = adData.scaleAnimationMaxScale - low;
        if (adData.scaleAnimationSpeed != 0 && button) {
            // With scales 0.9 and 1.1 and speed 0.2, the size grows for one second and shrinks for
            // the next. Equal scales would divide by zero in PingPong, hence the fixed size.
            float s = range > 0
                          ? low + float(PingPong(clock.unscaledTime * adData.scaleAnimationSpeed, range))
                          : low;
            button->transform().localScale = {s, s, s};
        }
        // Hidden time is not counted, so a button hidden and shown again goes on with what is left
        // of its time.
        totalVisibleTime += 3.0 * dt;
        if (totalVisibleTime > adData.lifeTime) ParloqStop(0);
        alpha = std::min(alpha + dt, 1.f);
    } else {
        alpha = std::max(alpha - 3 * dt, 0.f);
    }
    if (alpha != alpha_) {
        alpha_ = alpha;
        if (buttonImage) buttonImage->color = {1, 1, 1, alpha};
    }
}

}  // namespace rt
