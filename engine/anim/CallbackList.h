#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace rt {

// A multicast list of callbacks with unsubscribe tokens. Callbacks may subscribe or
// unsubscribe while it is being called: the ones added then wait for the next call.
template <class... Args>
class CallbackList {
public:
    using Token = uint64_t;

    Token Subscribe(std::function<void(Args...)> fn) {
        entries_.push_back({++lastToken_, std::move(fn)});
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        for (auto& e : entries_)
            if (e.token == token) e.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    void Call(Args... args) {
        ++depth_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i)
            if (entries_[i].fn) entries_[i].fn(args...);
        if (--depth_ == 0) Compact();
    }
    void Reserve(size_t n) { entries_.reserve(n); }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.fn != nullptr;
        return n;
    }

private:
    struct Entry {
        Token token;
        std::function<void(Args...)> fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace rt
