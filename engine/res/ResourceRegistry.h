#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/util/Log.h"

namespace rt {

// Named resources of one kind (sprites, clips...) by path, e.g. "Items/Hats/viking".
// A found pointer stays valid as long as the registry: registering a path again replaces
// the value in place.
template <class T>
class ResourceRegistry final {
public:
    explicit ResourceRegistry(std::string kind) : kind_(std::move(kind)) {}

    T& Register(std::string path, T value) {
        auto it = entries_.find(path);
        if (it != entries_.end()) {
            *it->second = std::move(value);
            return *it->second;
        }
        return *entries_.emplace(std::move(path), std::make_unique<T>(std::move(value))).first->second;
    }

    // Null, with one log line, when nothing is registered under the path.
    T* Find(std::string_view path) const {
        auto it = entries_.find(path);
        if (it != entries_.end()) return it->second.get();
        LogWarning("resources: no ", kind_, " \"", path, "\"");
        return nullptr;
    }

    bool Contains(std::string_view path) const { return entries_.find(path) != entries_.end(); }
    size_t Size() const { return entries_.size(); }

private:
    std::string kind_;
    std::map<std::string, std::unique_ptr<T>, std::less<>> entries_;
};

}  // namespace rt
