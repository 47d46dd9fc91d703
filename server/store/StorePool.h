#pragma once
// Hands each request thread a datastore connection of its own and keeps the healthy ones for reuse.

#include <memory>
#include <mutex>
#include <vector>

#include "server/store/StoreAddress.h"

namespace board {

class StorePool final {
public:
    explicit StorePool(StoreOpener opener) : opener_(std::move(opener)) {}

    class Lease final {
    public:
        Lease(StorePool& pool, std::unique_ptr<Store> store) : pool_(pool), store_(std::move(store)) {}
        ~Lease() { pool_.Return(std::move(store_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Store* operator->() const { return store_.get(); }
        Store& operator*() const { return *store_; }

    private:
        StorePool& pool_;
        std::unique_ptr<Store> store_;
    };

    // Throws StoreError when a new connection cannot be opened.
    Lease Acquire();

private:
    void Return(std::unique_ptr<Store> store);

    StoreOpener opener_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Store>> idle_;
};

}  // namespace board
