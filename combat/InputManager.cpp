/*
 * Sends taps to whoever subscribed. Update filters a press through the pause, time scale and run
 * checks, picks a side from the screen half and passes it to RaiseAttack, which calls the
 * subscribers in order. The list is static, so subscriptions do not depend on an instance
 * existing.
 */
#include "combat/InputManager.h"

#include <algorithm>

#include "core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "ui/MenuManager.h"

namespace rt {

InputManager* InputManager::instance = nullptr;

std::vector<InputManager::Entry>& InputManager::Subscribers() {
    static std::vector<Entry> subscribers;
    return subscribers;
}

InputManager::Subscription InputManager::SubscribeAttack(AttackAction action) {
    static Subscription next = 1;
    Subscribers().push_back({next, std::move(action)});
    return next++;
}

void InputManager::UnsubscribeAttack(Subscription token) {
    std::erase_if(Subscribers(), [token](const Entry& e) { return e.token == token; });
}

void InputManager::RaiseAttack(int side) {
    // Index loop: a handler may subscribe or unsubscribe while the event runs.
    auto& list = Subscribers();
    for (size_t i = 0; i < list.size(); ++i) {
        // Called through a copy, because a handler that changes the list may move or destroy the
        // stored function while it is still running.
        AttackAction action = list[i].action;
        action(side);
    }
}

void InputManager::Awake() {
    instance = this;
    input_ = world().System<InputSystem>();
    if (input_) {
        Vec2 size = input_->ScreenSize();
        width = size.x;
        height = size.y;
    }
}

void InputManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void InputManager::Update() {
    if (MenuManager::instance && MenuManager::instance->isPaused) return;
    if (world().clock.timeScale <= 0) return;
    SceneManager* scene = SceneManager::instance;
    if (!scene || !scene->gameStarted) return;
    if (!input_ || !input_->PointerDown()) return;
    // A press before input starts is thrown away, not kept for later.
    if (!scene->inputStarted) return;
    // On a screen 1000 wide, x 501 gives 1 and x 500 gives -1.
    int side = input_->PointerPosition().x > width * 0.5f ? 1 : -1;
    RaiseAttack(side);
}

}  // namespace rt
