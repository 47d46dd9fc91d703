/*
 * Passes control between nested coroutines and records in their shared slot what a suspended one
 * waits for. Awaiting a child makes it the slot's leaf and jumps into it; when it ends, the parent
 * becomes the leaf again and continues at once. The scheduler resumes only the leaf.
 */
#include "engine/time/Routine.h"

#include "engine/time/Scheduler.h"
#include "engine/util/Log.h"

namespace rt {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        auto parent = Routine::Handle::from_address(p.parent.address());
        if (p.slot) p.slot->leaf = parent;
        return parent;
    }
    // Without a parent, control returns to whoever resumed the routine; the frame stays suspended,
    // so done() can still be read.
    return std::noop_coroutine();
}

// The exception ends only this routine: a parent awaiting it carries on as if it had returned
// normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError("routine stopped by an exception: ", e.what());
    } catch (...) {
        LogError("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    auto& child = handle_.promise();
    child.slot = caller.promise().slot;
    child.parent = caller;
    if (child.slot) child.slot->leaf = handle_;
    return handle_;
}

namespace {
RoutineSlot* SlotOf(Routine::Handle h) { return h.promise().slot; }
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    if (auto* s = SlotOf(h)) {
        s->wait = WaitKind::GameSeconds;
        s->until = s->scheduler->clock().time + seconds;
    }
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    if (auto* s = SlotOf(h)) {
        s->wait = WaitKind::RealSeconds;
        s->until = s->scheduler->clock().unscaledTime + seconds;
    }
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (auto* s = SlotOf(h)) {
        s->wait = WaitKind::NextFrame;
        // Set on frame 10, this gives 11, so no second resume in frame 10.
        s->resumeFrame = s->scheduler->clock().frameCount + 1;
    }
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    if (auto* s = SlotOf(h)) s->wait = WaitKind::EndOfFrame;
}

}  // namespace rt
