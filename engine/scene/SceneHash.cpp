/*
 * Folds a transform and its descendants into one running hash, byte by byte, so the order of Add
 * calls and of children changes the result.
 */
#include "engine/scene/SceneHash.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace rt {

void SceneHash::Add(const void* data, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
}

void SceneHash::Add(const Transform& t) {
    GameObject& o = t.gameObject();
    Add(o.name.data(), o.name.size());
    Add(o.ActiveSelf());
    Vec3 p = t.Position();
    // The cast drops what is left below a thousandth: 1.2345 gives 1234.
    for (float f : {p.x, p.y, p.z}) Add(static_cast<int64_t>(f * 1000));
    for (Transform* child : t.Children()) Add(*child);
}

}  // namespace rt
