#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace rt {

class GameObject;
class Transform;
class World;

// A piece of behaviour on a scene object. The world calls, in this order of life:
// Awake (when created on an active object, or at its first activation), OnEnable,
// Start (before its first Update), Update / FixedUpdate / LateUpdate every frame,
// OnDisable, OnDestroy (at the end of the frame it was destroyed in).
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    // The empty defaults tell the world the hook is not used, so its pass leaves the component
    // out from then on; an override need not (and should not) call them.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A physics body of this object started touching `other`.
    virtual void OnCollisionEnter(GameObject& /*other*/) {}

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Inline through the owner's kept flag: the world pass asks it of every renderer.
    bool IsActiveAndEnabled() const { return enabled_ && *ownerActive_; }

    GameObject& gameObject() const { return *owner_; }
    // Inline through a kept pointer: drawables and followers ask for it hundreds of times a frame.
    Transform& transform() const { return *transform_; }
    World& world() const;

    // Delayed calls and routines live as long as this component.
    void Invoke(double seconds, std::function<void()> fn, std::string name = {});
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    OwnerToken LifeToken() const { return life_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    enum Hook : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    void MarkHookUnused(Hook hook);

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;     // the owner's
    const bool* ownerActive_ = nullptr;  // the owner's active-in-hierarchy flag
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool queuedStart_ = false;   // waiting in the world's start list
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    uint8_t unusedHooks_ = 0;  // Hook bits whose default ran
};

}  // namespace rt
