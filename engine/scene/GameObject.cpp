#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace rt {

GameObject::GameObject(World& world, std::string name_) : name(std::move(name_)), world_(world) {}

// Destruction order is the world's business: by now every OnDestroy has run.
GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.transform_ = &transform;
    ref.ownerActive_ = &activeInHierarchy_;
    components_.push_back(std::move(c));
    world_.RegisterComponent(ref);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* p = transform.Parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now)
            world_.OnActivated(*this);
        else
            world_.OnDeactivated(*this);
    }
    // Children follow. Index loop with a bound check: a callback may add or move children.
    const auto& children = transform.Children();
    for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::MarkDestroying() {
    destroying_ = true;
    for (auto* child : transform.Children()) child->gameObject().MarkDestroying();
}

}  // namespace rt
