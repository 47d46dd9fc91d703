#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rt {

// A vector-like buffer whose storage only grows: clearing keeps it, and appending hands out
// room to be written in place, so a steady frame neither allocates nor zero-fills.
template <class T>
class GrowBuffer {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return storage_.data(); }
    const T* data() const { return storage_.data(); }
    T& operator[](size_t i) { return storage_[i]; }
    const T& operator[](size_t i) const { return storage_[i]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    const T& front() const { return storage_[0]; }
    const T& back() const { return storage_[size_ - 1]; }

    void clear() { size_ = 0; }
    // Room for `count` more elements at the end, left as they were.
    T* Append(size_t count) {
        if (storage_.size() < size_ + count) storage_.resize(std::max(size_ + count, 2 * storage_.size()));
        T* at = storage_.data() + size_;
        size_ += count;
        return at;
    }
    void push_back(const T& value) { *Append(1) = value; }
    // Gives back the last `count` elements.
    void Drop(size_t count) { size_ -= std::min(count, size_); }

private:
    std::vector<T> storage_;
    size_t size_ = 0;
};

}  // namespace rt
