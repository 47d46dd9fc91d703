#pragma once

#include <functional>
#include <string>

#include "engine/host/HostReceiver.h"
#include "engine/scene/Component.h"

namespace rt {

class World;

// The advertising bridge to the publisher's host, on the object the host answers to.
class ADManager final : public Component, public HostReceiver {
public:
    static constexpr const char* kObjectName = "ShowADManager";
    static ADManager* Instance;

    // The bridge, made on a new "ShowADManager" object when the scene has none, so the host's
    // reward always finds it.
    static ADManager& Get(World& world);

    void Awake() override { Instance = this; }
    void Start() override;
    void OnDestroy() override;

    // Requests a rewarded video; `action` runs when its reward arrives.
    void SetAction(std::function<void()> action);
    void RewardCallBack();

    void ShowYS();
    void ShowPause();
    void ShowDie();
    void ShowCtrl();
    void ShowStartGame();
    void CleanPackageData();
    void ExitGame();
    void ShowAD(const std::string& name);

    void OnHostMessage(std::string_view method, const std::string& value) override;
};

}  // namespace rt
