#pragma once

#include <array>
#include <cstddef>

namespace rt {

// The fighter's buffered strike sides: a fixed ring so taps never allocate.
class SideQueue {
public:
    static constexpr size_t kCapacity = 64;

    // A tap beyond the capacity is dropped: nobody taps 64 strikes ahead.
    void push_back(int side) {
        if (size_ == kCapacity) return;
        items_[(head_ + size_) % kCapacity] = side;
        ++size_;
    }
    int pop_front() {
        int v = items_[head_];
        head_ = (head_ + 1) % kCapacity;
        --size_;
        return v;
    }
    int front() const { return items_[head_]; }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    void clear() { head_ = size_ = 0; }

private:
    std::array<int, kCapacity> items_{};
    size_t head_ = 0;
    size_t size_ = 0;
};

}  // namespace rt
