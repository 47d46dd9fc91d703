/*
 * Turns the game's advertising calls into named host calls and brings the host's reward back to
 * the waiting action. A rewarded video goes out through SetAction, and its answer returns by
 * OnHostMessage to RewardCallBack, which invokes RewardCallBackScripts. The other requests expect
 * no answer here.
 */
#include "platform/ADManager.h"

#include "engine/host/HostSystem.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "platform/RewardCallBackScripts.h"

namespace rt {

ADManager* ADManager::Instance = nullptr;

ADManager& ADManager::Get(World& world) {
    // Awake sets Instance, so the return below relies on Awake having run by the time AddComponent
    // returns.
    if (!Instance) world.CreateObject(kObjectName).AddComponent<ADManager>();
    return *Instance;
}

void ADManager::Start() { LogInfo("不可删除单例广告类生成完毕"); }

void ADManager::OnDestroy() {
    // A later bridge's Awake takes over Instance; destroying the older one must not clear the
    // newer.
    if (Instance == this) Instance = nullptr;
}

void ADManager::ShowAD(const std::string& name) { CallHost(world(), name); }

void ADManager::SetAction(std::function<void()> action) {
    // Registered before the request, so a reward that arrives during the host call already finds
    // its action.
    RewardCallBackScripts::Add(std::move(action));
    ShowAD("ShowVideo");
    LogInfo("ShowVideo", "激励调用成功");
}

void ADManager::RewardCallBack() { RewardCallBackScripts::Invoke(); }

void ADManager::OnHostMessage(std::string_view method, const std::string&) {
    // The name must match the one the host sends, as InstallDesktopBridge does; other messages are
    // ignored.
    if (method == "RewardCallBack") RewardCallBack();
}

void ADManager::ShowYS() {
    ShowAD("ShowYS");
    LogInfo("原生调用成功");
}

void ADManager::ShowPause() {
    ShowAD("ShowPause");
    LogInfo("ShowPause调用成功");
}

void ADManager::ShowDie() {
    ShowAD("ShowDie");
    LogInfo("ShowDie调用成功");
}

void ADManager::ShowCtrl() {
    ShowAD("ShowCtrl");
    LogInfo("ShowCtrl调用成功");
}

void ADManager::ShowStartGame() {
    ShowAD("ShowStartGame");
    LogInfo("ShowStartGame调用成功");
}

void ADManager::CleanPackageData() { ShowAD("CleanPackageData"); }

void ADManager::ExitGame() {
    // The host's name for this call is "Exit", unlike the method's own.
    ShowAD("Exit");
    LogInfo("退出游戏调用成功");
}

}  // namespace rt
