/*
 * Takes the most recently returned idle connection first and opens a new one only when none is
 * left.
 */
#include "server/store/StorePool.h"

namespace board {

StorePool::Lease StorePool::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto store = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(store));
        }
    }
    // Opening runs with the mutex released, so a slow connect does not hold up other threads.
    return Lease(*this, opener_());
}

void StorePool::Return(std::unique_ptr<Store> store) {
    if (!store || store->Broken()) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(store));
}

}  // namespace board
