#pragma once

#include <functional>
#include <vector>

namespace rt {

// A list of callbacks, like a button's onClick. Listeners added while it fires run next time.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            Listener fn = listeners_[i];  // a copy: the listener may change the list
            fn(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace rt
