#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

class Transform;

// FNV-1a over what a scene is: objects' names, activity and places, and any values added.
// Two runs that end in the same hash ended in the same scene.
class SceneHash {
public:
    void Add(const void* data, size_t size);
    template <class T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
    // The object, then its children depth first. Places are rounded to a thousandth, so the
    // hash speaks of what is seen rather than of the last float bit.
    void Add(const Transform& t);
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 1469598103934665603ull;
};

}  // namespace rt
