#pragma once

// Module-private: the Box2D side of the physics handles.
#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/PhysicsBody.h"

namespace rt {

struct PhysicsBody::Native {
    b2Body* body;
};

struct PhysicsShape {
    PhysicsBody* body;
    std::vector<b2Fixture*> fixtures;
    // A long chain on a static body lies on static bodies of its own, a few edges each: Box2D
    // checks every new pair against one body's whole contact list, and on a single long ground
    // that list holds every limb lying near it.
    std::vector<b2Body*> pieces;
};
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace rt
