#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace rt {

// Owners are tracked by a liveness token: when the owner dies its calls and routines go too.
using OwnerToken = std::weak_ptr<const void>;
using RoutineId = uint64_t;

struct RoutineSlot {
    RoutineId id = 0;
    OwnerToken owner;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one that is waiting
    Scheduler* scheduler = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;          // for the timed waits
    int64_t resumeFrame = 0;   // for NextFrame
    bool stopped = false;
    bool running = false;
};

// Delayed calls (in game seconds) and routines of one world.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clock& clock() const { return clock_; }

    // Runs fn once `seconds` of game time from now. A name lets the owner cancel or query it.
    void Invoke(OwnerToken owner, double seconds, std::function<void()> fn, std::string name = {});
    void CancelInvoke(const OwnerToken& owner, const std::string& name);
    void CancelAllInvokes(const OwnerToken& owner);
    bool IsInvoking(const OwnerToken& owner, const std::string& name) const;

    // Starts a routine: it runs at once up to its first wait.
    RoutineId Start(OwnerToken owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const OwnerToken& owner);
    bool IsRunning(RoutineId id) const;
    size_t RoutineCount() const;

    // Frame step 6: due delayed calls, then routines waiting on time or the next frame.
    void RunDue();
    // Frame step 10: routines waiting for the end of the frame.
    void RunEndOfFrame();

private:
    struct DelayedCall {
        double due;
        uint64_t order;
        OwnerToken owner;
        std::function<void()> fn;
        std::string name;
        bool cancelled = false;
    };

    void Resume(RoutineSlot& slot);
    void Collect();
    static bool SameOwner(const OwnerToken& a, const OwnerToken& b);

    const Clock& clock_;
    std::vector<DelayedCall> calls_;
    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    uint64_t nextOrder_ = 0;
    RoutineId nextId_ = 1;
    bool runningCalls_ = false;
};

}  // namespace rt
