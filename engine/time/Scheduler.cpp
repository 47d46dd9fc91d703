/*
 * Runs delayed calls and coroutines against one clock, each tied to an owner whose expiry ends
 * them. RunDue fires the due calls first, then resumes routines whose time or frame wait is over;
 * RunEndOfFrame resumes those waiting for the frame's end. Cancelling and stopping only set flags,
 * and entries are erased after a pass, so indices stay valid while callbacks run.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

namespace rt {

namespace {
// An empty token and one whose owner has died both report expired; comparing ownership tells them
// apart, so work started without an owner still runs.
bool IsEmptyToken(const OwnerToken& t) {
    OwnerToken empty;
    return !t.owner_before(empty) && !empty.owner_before(t);
}
bool OwnerGone(const OwnerToken& t) { return !IsEmptyToken(t) && t.expired(); }
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
    calls_.reserve(64);
    slots_.reserve(64);
}

Scheduler::~Scheduler() {
    for (auto& s : slots_)
        if (s->root) s->root.destroy();
}

bool Scheduler::SameOwner(const OwnerToken& a, const OwnerToken& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void Scheduler::Invoke(OwnerToken owner, double seconds, std::function<void()> fn, std::string name) {
    calls_.push_back({clock_.time + seconds, nextOrder_++, std::move(owner), std::move(fn), std::move(name)});
}

void Scheduler::CancelInvoke(const OwnerToken& owner, const std::string& name) {
    for (auto& c : calls_)
        if (SameOwner(c.owner, owner) && c.name == name) c.cancelled = true;
}

void Scheduler::CancelAllInvokes(const OwnerToken& owner) {
    for (auto& c : calls_)
        if (SameOwner(c.owner, owner)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const OwnerToken& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && SameOwner(c.owner, owner) && c.name == name;
    });
}

RoutineId Scheduler::Start(OwnerToken owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    auto slot = std::make_unique<RoutineSlot>();
    slot->id = nextId_++;
    slot->owner = std::move(owner);
    slot->root = handle;
    slot->leaf = handle;
    slot->scheduler = this;
    handle.promise().slot = slot.get();
    // The slot lives on the heap, so this reference survives slots_ growing when the routine
    // starts others.
    RoutineSlot& s = *slot;
    slots_.push_back(std::move(slot));
    // The first stretch runs here, up to the first wait. The slot is already listed, so Stop can
    // find it meanwhile.
    Resume(s);
    return s.id;
}

// A routine that stops itself still runs on to its next suspension, then is never resumed.
void Scheduler::Stop(RoutineId id) {
    for (auto& s : slots_)
        if (s->id == id) s->stopped = true;
}

void Scheduler::StopAll(const OwnerToken& owner) {
    for (auto& s : slots_)
        if (SameOwner(s->owner, owner)) s->stopped = true;
}

bool Scheduler::IsRunning(RoutineId id) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) {
        return s->id == id && !s->stopped && !s->root.done() && !OwnerGone(s->owner);
    });
}

size_t Scheduler::RoutineCount() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) {
        return !s->stopped && !s->root.done() && !OwnerGone(s->owner);
    }));
}

void Scheduler::Resume(RoutineSlot& slot) {
    if (slot.stopped || slot.root.done()) return;
    // Cleared before resuming, because the leaf records its next wait as it suspends.
    slot.wait = WaitKind::None;
    // Keeps Collect from destroying a coroutine frame that is still executing.
    slot.running = true;
    slot.leaf.resume();
    slot.running = false;
}

void Scheduler::RunDue() {
    // Delayed calls in due order; ones added while running wait for the next frame.
    if (!runningCalls_) {
        runningCalls_ = true;
        const size_t n = calls_.size();
        size_t dueCount = 0;
        for (size_t i = 0; i < n; ++i)
            if (!calls_[i].cancelled && calls_[i].due <= clock_.time) ++dueCount;
        // Each round picks the earliest call, ties going to the lower order: due 2.0 order 5, due
        // 1.5 order 7 and due 2.0 order 3 run as 7, 3, 5.
        while (dueCount-- > 0) {
            size_t best = n;
            for (size_t i = 0; i < n; ++i) {
                const auto& c = calls_[i];
                if (c.cancelled || c.due > clock_.time) continue;
                if (best == n || c.due < calls_[best].due ||
                    (c.due == calls_[best].due && c.order < calls_[best].order))
                    best = i;
            }
            if (best == n) break;
            calls_[best].cancelled = true;
            if (OwnerGone(calls_[best].owner)) continue;
            // Moved out first, since the function may add calls and so reallocate calls_.
            auto fn = std::move(calls_[best].fn);
            fn();
        }
        std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || OwnerGone(c.owner); });
        runningCalls_ = false;
    }

    // Routines started during the loop had their first stretch in Start and are not visited until
    // a later pass.
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& s = *slots_[i];
        if (s.stopped || OwnerGone(s.owner)) continue;
        bool due = (s.wait == WaitKind::GameSeconds && clock_.time >= s.until) ||
                   (s.wait == WaitKind::RealSeconds && clock_.unscaledTime >= s.until) ||
                   (s.wait == WaitKind::NextFrame && clock_.frameCount >= s.resumeFrame);
        if (due) Resume(s);
    }
    Collect();
}

void Scheduler::RunEndOfFrame() {
    const size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& s = *slots_[i];
        if (!s.stopped && !OwnerGone(s.owner) && s.wait == WaitKind::EndOfFrame) Resume(s);
    }
    Collect();
}

void Scheduler::Collect() {
    std::erase_if(slots_, [](const std::unique_ptr<RoutineSlot>& s) {
        if (s->running) return false;
        if (!s->stopped && !s->root.done() && !OwnerGone(s->owner)) return false;
        // Child routines held in the root's frame are destroyed with it.
        s->root.destroy();
        return true;
    });
}

}  // namespace rt
