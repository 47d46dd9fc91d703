/*
 * Takes components from creation to destruction and runs the frame. RegisterComponent calls Awake
 * and OnEnable at once on an active object and queues Start; StartPending drains that queue early
 * in Step, after which ForEachLive can reach the component. Flags on the component guard each
 * callback, and changes set liveDirty_ so that the pass lists are rebuilt before the next pass.
 * Destroy only marks and queues an object; DestroyPending frees it at the end of the frame, so the
 * raw pointers in the lists hold until then.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>

#include "engine/store/MemoryStore.h"
#include "engine/util/Log.h"

namespace rt {

size_t World::NextSystemSlot() {
    // One counter serves all worlds, so a type keeps the same slot in each world's systemLookups_.
    static std::atomic<size_t> next{0};
    return next++;
}

World::World(uint64_t seed) : random(seed), store_(std::make_unique<MemoryStore>()) {
    objects_.reserve(256);
    components_.reserve(1024);
    liveFixedUpdate_.reserve(1024);
    liveUpdate_.reserve(1024);
    liveLateUpdate_.reserve(1024);
    pendingStart_.reserve(256);
    pendingDestroy_.reserve(64);
}

World::~World() {
    destroyingWorld_ = true;
    for (auto& o : objects_) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    // A second walk, so that no OnDestroy runs before the OnDisable calls above are done.
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (!c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
    components_.clear();
    objects_.clear();
    // No further Step will come, so values set in the callbacks above need this last EndFrame.
    store_->EndFrame();
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) {
        o.transform.SetParent(parent, false);
        // Under an inactive parent the new object starts inactive too, and RegisterComponent then
        // holds back Awake until OnActivated.
        o.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return o;
}

void World::Destroy(GameObject& object, double delay) {
    if (object.destroying_) return;
    if (delay > 0) {
        // The object may be gone before the delay is over, so the call holds a Ref and tests it.
        // Destroy then runs again with delay 0 and queues the object.
        Ref<GameObject> target(object);
        scheduler.Invoke(life_, delay, [this, target] {
            if (target) Destroy(*target);
        });
        return;
    }
    object.MarkDestroying();
    pendingDestroy_.push_back(&object);
}

GameObject* World::Find(std::string_view name) const {
    // Scans in creation order, so the oldest active match wins when names repeat.
    for (auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

void World::RegisterTemplate(std::string path, TemplateFactory factory) {
    templates_.insert_or_assign(std::move(path), std::move(factory));
}

bool World::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

GameObject* World::Instantiate(std::string_view path, Transform* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        LogError("scene: no template registered under '", path, "'");
        return nullptr;
    }
    return &it->second(*this, parent);
}

void World::SetStore(std::unique_ptr<KeyValueStore> store) {
    // A null store is ignored, which keeps Store() from dereferencing null.
    if (store) store_ = std::move(store);
}

void World::QueueStart(Component& c) {
    // queuedStart_ keeps a component from standing in the queue twice.
    if (c.started_ || c.queuedStart_ || c.destroyed_) return;
    c.queuedStart_ = true;
    pendingStart_.push_back(&c);
}

void World::RegisterComponent(Component& c) {
    components_.push_back(&c);
    if (!c.owner_->activeInHierarchy_) return;
    // Queued before Awake runs: if Awake adds another component, that one lands behind this one
    // and Start keeps creation order.
    if (c.enabled_) QueueStart(c);
    c.awoken_ = true;
    c.Awake();
    // Awake may have switched the component or its object off, or already enabled it, so
    // everything is tested again.
    if (c.enabled_ && !c.destroyed_ && !c.enableCalled_ && c.owner_->activeInHierarchy_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
}

void World::OnActivated(GameObject& object) {
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        // The active test is repeated because an earlier callback in this loop may have
        // deactivated the object.
        if (c.enabled_ && !c.enableCalled_ && object.activeInHierarchy_) {
            c.enableCalled_ = true;
            c.OnEnable();
        }
        if (c.enabled_) QueueStart(c);
    }
    liveDirty_ = true;
}

void World::OnDeactivated(GameObject& object) {
    liveDirty_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enableCalled_) {
            // Cleared before the callback, so a nested deactivation cannot call OnDisable a second
            // time.
            c.enableCalled_ = false;
            c.OnDisable();
        }
    }
}

// Does not look at activeInHierarchy_, so the caller has to decide whether the object is active.
// Enabling again brings OnEnable but no second Start, since QueueStart refuses started components.
void World::EnableComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (!c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    QueueStart(c);
    liveDirty_ = true;
}

void World::DisableComponent(Component& c) {
    liveDirty_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

template <class Fn>
void World::ForEachLive(const std::vector<Component*>& pass, Fn&& fn) {
    // The lists are refilled only here, never in mid-pass, so a component enabled during a pass
    // joins at the next one at the earliest.
    if (liveDirty_) RebuildLive();
    // Something may switch off during the pass; it then misses the rest of it.
    for (size_t i = 0; i < pass.size(); ++i) {
        Component* c = pass[i];
        if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) fn(*c);
    }
}

void World::RebuildLive() {
    liveFixedUpdate_.clear();
    liveUpdate_.clear();
    liveLateUpdate_.clear();
    for (Component* c : components_) {
        // The started_ test is what keeps Update from running before Start.
        if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
        if (!(c->unusedHooks_ & Component::kFixedUpdate)) liveFixedUpdate_.push_back(c);
        if (!(c->unusedHooks_ & Component::kUpdate)) liveUpdate_.push_back(c);
        if (!(c->unusedHooks_ & Component::kLateUpdate)) liveLateUpdate_.push_back(c);
    }
    liveDirty_ = false;
}

void World::StartPending() {
    // Index loop: a Start may add components, which start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // Cleared before the checks below: if a skipped component kept the flag, QueueStart would
        // refuse it for good.
        c->queuedStart_ = false;
        if (c->destroyed_ || c->started_) continue;
        // One that went inactive meanwhile is queued again when it comes back.
        if (!c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        c->started_ = true;
        // Makes the passes later in this Step include the component, so its first Update can
        // follow Start in the same frame.
        liveDirty_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::DestroyNow(GameObject& root) {
    // Collect the subtree first: OnDestroy callbacks may reparent or destroy more.
    std::vector<GameObject*> subtree{&root};
    // The list grows while it is walked, level by level, until no object adds children. An object
    // queued itself may also be reached through its parent; the component flags make the second
    // visit harmless.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* child : subtree[i]->transform.Children()) subtree.push_back(&child->gameObject());
    for (auto* o : subtree)
        for (auto& c : o->components_)
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
    for (auto* o : subtree)
        for (auto& c : o->components_)
            if (!c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
    // The parent may live on, and its children_ must not keep a pointer to a transform about to be
    // freed.
    if (auto* parent = root.transform.parent_) {
        std::erase(parent->children_, &root.transform);
        root.transform.parent_ = nullptr;
        root.transform.ParentChanged();
    }
}

void World::DestroyPending() {
    if (pendingDestroy_.empty()) return;
    // Index loop: OnDestroy may destroy more objects, which join this pass.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) DestroyNow(*pendingDestroy_[i]);
    pendingDestroy_.clear();
    // Both raw-pointer lists are pruned before objects_ is, because the test reads destroyed_ from
    // components that must still exist.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    // The live lists still point at the destroyed components; the flag forces a rebuild before
    // ForEachLive reads them.
    liveDirty_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

void World::Step(double rawSeconds) {
    for (auto& s : systems_) s->PollInput(*this);
    clock.Advance(rawSeconds);
    StartPending();
    // May run no times or several times in one frame, while Update below gets one pass per frame.
    while (clock.TakeFixedStep()) {
        for (auto& s : systems_) s->FixedStep(*this, clock.fixedDeltaTime);
        ForEachLive(liveFixedUpdate_, [](Component& c) { c.FixedUpdate(); });
    }
    ForEachLive(liveUpdate_, [](Component& c) { c.Update(); });
    scheduler.RunDue();
    for (auto& s : systems_) s->AdvanceAnimation(*this, clock.deltaTime);
    ForEachLive(liveLateUpdate_, [](Component& c) { c.LateUpdate(); });
    for (auto& s : systems_) s->Render(*this);
    scheduler.RunEndOfFrame();
    for (auto& s : systems_) s->Present(*this);
    DestroyPending();
    // Comes after DestroyPending so that values set in OnDestroy are made durable with this frame.
    store_->EndFrame();
}

}  // namespace rt
