#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Color.h"
#include "engine/util/Vec.h"

namespace rt {

// Setup pose of a bone, relative to its parent; a bone points along its local +x.
struct BoneData {
    std::string name;
    int parent = -1;  // always before the bone itself
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float length = 0;
    float width = 0.1f;  // thickness of its ragdoll box
};

// A filled polygon in its bone's space (the figure is drawn as silhouettes).
struct PolygonAttachment {
    std::string name;
    std::vector<Vec2> vertices;
    std::vector<uint32_t> triangles;
    Color color;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    Color color;
};

// Attachments by slot and name; a skin other than "default" replaces some of them.
struct Skin {
    std::string name;
    std::map<std::pair<int, std::string>, PolygonAttachment, std::less<>> attachments;
    const PolygonAttachment* Find(int slot, std::string_view name) const;
};

// How a key eases into the next one.
struct Curve {
    enum class Type { Linear, Stepped, Bezier, EaseInOut };
    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // Bezier handles, x in [0, 1]
    // The eased fraction of the way between two keys at fraction t.
    float Evaluate(float t) const;
};

struct Key {
    float time = 0;
    float a = 0, b = 0;  // rotation offset degrees | translation x, y | scale x, y
    Curve curve;
};

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<Key> keys;  // sorted by time
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventKey {
    float time = 0;
    EventData event;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> timelines;
    std::vector<EventKey> events;  // sorted by time
};

struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<Skin> skins;      // skins[0] is "default"
    std::vector<Animation> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
};

}  // namespace rt
