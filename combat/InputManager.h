#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class InputSystem;

// Turns each new press of the primary pointer during a run into a strike side and raises it.
class InputManager final : public Component {
public:
    using AttackAction = std::function<void(int side)>;
    using Subscription = int;

    static InputManager* instance;

    // The tap event: one entry per subscription, like any multicast list.
    static Subscription SubscribeAttack(AttackAction action);
    static void UnsubscribeAttack(Subscription token);
    static void RaiseAttack(int side);

    float width = 0;   // taken once at creation: the half-screen line never moves
    float height = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    InputSystem* input_ = nullptr;  // the world's, found once
    struct Entry {
        Subscription token;
        AttackAction action;
    };
    static std::vector<Entry>& Subscribers();
};

}  // namespace rt
