/*
 * Passes a component's requests on to its object's world: enabling, unused hooks, delayed calls
 * and routines. Most scheduler calls carry life_, which ties the work to this component;
 * StopRoutine goes by the id alone.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

Component::~Component() = default;

void Component::Update() { MarkHookUnused(kUpdate); }
void Component::FixedUpdate() { MarkHookUnused(kFixedUpdate); }
void Component::LateUpdate() { MarkHookUnused(kLateUpdate); }

void Component::MarkHookUnused(Hook hook) {
    unusedHooks_ |= hook;
    world().HookUnused();
}

// owner_ is null until GameObject::Attach sets it after construction, so a component's constructor
// must not use the world, Invoke or StartRoutine.
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // While the object is inactive only the flag changes, and the world is not told.
    if (destroyed_ || !owner_->ActiveInHierarchy()) return;
    if (enabled)
        world().EnableComponent(*this);
    else
        world().DisableComponent(*this);
}

void Component::Invoke(double seconds, std::function<void()> fn, std::string name) {
    world().scheduler.Invoke(life_, seconds, std::move(fn), std::move(name));
}
void Component::CancelInvoke(const std::string& name) { world().scheduler.CancelInvoke(life_, name); }
bool Component::IsInvoking(const std::string& name) const { return world().scheduler.IsInvoking(life_, name); }
RoutineId Component::StartRoutine(Routine routine) { return world().scheduler.Start(life_, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { world().scheduler.Stop(id); }
void Component::StopAllRoutines() { world().scheduler.StopAll(life_); }

}  // namespace rt
