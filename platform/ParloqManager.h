#pragma once

#include "engine/gfx/RenderBackend.h"
#include "engine/host/Process.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/ParloqData.h"

namespace rt {

class Button;
class Canvas;
class RawImage;
class World;

// The cross-promotion button: registers with the service, downloads the advertised app's
// picture, shows it as a pulsing button on its own overlay when asked, reports the end of its
// display time or a click, and waits out a cool-down before asking again. Without a service
// address in the settings it never makes a request and the button never shows.
class ParloqManager final : public Component {
public:
    static constexpr const char* kTemplate = "ParloqCanvas";
    static constexpr const char* kCountKey = "ParloqprefsAdShowCount";
    static constexpr const char* kAddressSetting = "promo_url";     // https:// base of the service
    static constexpr const char* kCaFileSetting = "promo_ca_file";  // certificates to trust instead
    static constexpr const char* kBundleId = "com.railtop.game";    // this app at the service
    static constexpr int kMaxPicture = 1024;                        // pixels, either side
#ifdef NDEBUG
    static constexpr bool kDevelopmentRun = false;
#else
    static constexpr bool kDevelopmentRun = true;  // the service is told it is being tested
#endif
    static constexpr double kFailureCooldown = 60;
    static constexpr double kNoAdCooldown = 300;
    static ParloqManager* instance;

    // The static operations: each swallows every failure, so none reaches the match flow.
    // StartUp makes the client from its template when there is none and starts it (the
    // lifecycle's own Start already has that name).
    static void StartUp(World& world);
    static void Show();
    static void Hide();

    bool isStarted = false;       // an advertisement is loaded and ready
    bool isStarting = false;      // the registration exchange is under way
    bool isShown = false;         // the button is requested visible
    bool showWhenLoaded = false;  // show it as soon as loading ends
    int adShowCount = 0;          // advertisements loaded so far; stored
    double totalVisibleTime = 0;  // three times the real seconds the current one was visible
    double cooldownEndTime = 0;   // real time before which nothing new starts
    ParloqAdData adData;
    Ref<Canvas> canvas;  // its reference resolution is the canvas scaler's
    Ref<RawImage> buttonImage;
    Ref<Button> button;

    // The limits every request runs under (the address and the size cap are set per request).
    HttpRequest requestLimits;
    // Opens the store page; tests record the argument vector instead.
    ProcessLauncher launch = SpawnProcess;

    void ParloqStart();
    void ParloqShow();
    void ParloqStop(int actionType);
    void OnButtonClicked();
    bool HasServiceAddress() const { return !serviceAddress_.empty(); }
    TextureId Texture() const { return texture_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static ParloqManager* CreateIfDoesntExist(World& world);
    HttpClient* Http() const;
    void Send(const std::string& url, size_t maxBytes, HttpClient::Completion done, bool exchange);
    void SendRegistration();
    void OnRegistered(const HttpResponse& answer);
    void OnPicture(const HttpResponse& answer);
    void FailExchange(double cooldown, const std::string& message);
    void UsePicture(const Image& picture);
    void LayOut();
    void UpdateButton(bool visible);
    void SetTexture(TextureId texture);

    std::string serviceAddress_;  // with its trailing '/'
    HttpRequestId exchange_ = 0;  // the registration or picture request under way
    TextureId texture_ = 0;
    float alpha_ = 0;
};

}  // namespace rt
