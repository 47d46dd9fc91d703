#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/util/Random.h"
#include "engine/util/Settings.h"

namespace rt {

// A template makes a fresh copy of a prefab-like object under `parent` (may be null).
using TemplateFactory = std::function<GameObject&(World&, Transform* parent)>;

// Owns every scene object and runs the frame:
//  1 input, 2 time, 3 Start, 4 fixed steps, 5 Update, 6 delayed calls and routines,
//  7 animation, 8 LateUpdate, 9 render, 10 end-of-frame routines, present, destruction,
//  then the store makes the frame's values durable.
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame (after `delay` game seconds).
    void Destroy(GameObject& object, double delay = 0);
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    size_t ObjectCount() const { return objects_.size(); }

    void RegisterTemplate(std::string path, TemplateFactory factory);
    bool HasTemplate(std::string_view path) const;
    // Null (and a log line) when nothing is registered under `path`.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    // Runs one frame of `rawSeconds` real time.
    void Step(double rawSeconds);

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& s = *system;
        systems_.push_back(std::move(system));
        systemLookups_.clear();
        return s;
    }
    // The first system that is a T, or null. Looked up once per type: asked several times a frame.
    template <class T>
    T* System() const {
        const size_t slot = SystemSlot<T>();
        if (slot < systemLookups_.size() && systemLookups_[slot].done)
            return static_cast<T*>(systemLookups_[slot].system);
        T* found = nullptr;
        for (auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (slot >= systemLookups_.size()) systemLookups_.resize(slot + 1);
        systemLookups_[slot] = {found, true};
        return found;
    }

    void SetStore(std::unique_ptr<KeyValueStore> store);
    KeyValueStore& Store() { return *store_; }

    Clock clock;
    Scheduler scheduler{clock};
    Random random;
    // This install's id as the run sees it: a window run's from its data folder, a replay's recorded one.
    std::string deviceId = std::string(32, '0');
    Settings settings;  // the run's configuration; empty unless the app or a test fills it

    // Called by GameObject and Component; not for game code.
    void RegisterComponent(Component& c);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    // A component's hook turned out to be the empty default: the passes are rebuilt without it.
    void HookUnused() { liveDirty_ = true; }

private:
    struct SystemLookup {
        void* system = nullptr;  // a T* for the slot's T
        bool done = false;
    };
    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }

    void QueueStart(Component& c);
    void StartPending();
    void RebuildLive();
    void DestroyPending();
    void DestroyNow(GameObject& object);
    template <class Fn>
    void ForEachLive(const std::vector<Component*>& pass, Fn&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // in creation order
    // The started, enabled components of active objects, in creation order, that use each
    // pass's hook: the frame's passes walk only these. Rebuilt before a pass when anything came
    // or went.
    std::vector<Component*> liveFixedUpdate_, liveUpdate_, liveLateUpdate_;
    bool liveDirty_ = true;
    // Components of active objects, enabled, waiting for their Start.
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    mutable std::vector<SystemLookup> systemLookups_;  // by SystemSlot<T>(); cleared when one is added
    std::map<std::string, TemplateFactory, std::less<>> templates_;
    std::unique_ptr<KeyValueStore> store_;
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
    bool destroyingWorld_ = false;
};

}  // namespace rt
