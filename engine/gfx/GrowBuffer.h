#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace rt {

// A vector-like buffer whose storage only grows: clearing keeps it, and appending hands out
// room to be written in place, so a steady frame neither allocates nor zero-fills. Room it
// grows into is left unwritten, so pages of it no frame has reached take no memory.
template <class T>
class GrowBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T> &&
                  alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

public:
    GrowBuffer() = default;
    GrowBuffer(const GrowBuffer& other) { *this = other; }
    GrowBuffer& operator=(const GrowBuffer& other) {
        if (this != &other) {
            clear();
            if (!other.empty())
                std::memcpy(static_cast<void*>(Append(other.size())), other.data(), other.size() * sizeof(T));
        }
        return *this;
    }
    GrowBuffer(GrowBuffer&&) noexcept = default;
    GrowBuffer& operator=(GrowBuffer&&) noexcept = default;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return storage_.get(); }
    const T* data() const { return storage_.get(); }
    T& operator[](size_t i) { return storage_[i]; }
    const T& operator[](size_t i) const { return storage_[i]; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    const T& front() const { return storage_[0]; }
    const T& back() const { return storage_[size_ - 1]; }

    void clear() { size_ = 0; }
    // Room for `count` more elements at the end, left as they were.
    T* Append(size_t count) {
        if (capacity_ < size_ + count) Grow(std::max(size_ + count, 2 * capacity_));
        T* at = storage_.get() + size_;
        size_ += count;
        return at;
    }
    void push_back(const T& value) { *Append(1) = value; }
    // Gives back the last `count` elements.
    void Drop(size_t count) { size_ -= std::min(count, size_); }

private:
    struct Free {
        void operator()(T* p) const { ::operator delete(p); }
    };

    void Grow(size_t capacity) {
        std::unique_ptr<T[], Free> grown(static_cast<T*>(::operator new(capacity * sizeof(T))));
        if (size_ > 0) std::memcpy(static_cast<void*>(grown.get()), storage_.get(), size_ * sizeof(T));
        storage_ = std::move(grown);
        capacity_ = capacity;
    }

    std::unique_ptr<T[], Free> storage_;
    size_t capacity_ = 0;
    size_t size_ = 0;
};

}  // namespace rt
