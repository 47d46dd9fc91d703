/*
 * Turns JSON text into a SkeletonData, checking names, references and key order on the way. Bones
 * are read first, then slots, skins and animations, because each stage looks up names in what the
 * earlier ones stored and keeps them as indices. A helper that meets bad data throws with the
 * place it was found, and LoadSkeletonJson catches it, so a caller gets either a complete skeleton
 * or null. Objects iterate in name order, not file order, since Json keeps them in a std::map.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/gfx/Triangulate.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// nlohmann::json with its own parser instantiation (long long is not int64_t's type here), so
// the optimised build of this file is the parser the fighter file goes through.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, long long, unsigned long long, double>;

// Derives from std::exception through runtime_error, so the one catch in LoadSkeletonJson takes
// these and the JSON library's own errors alike.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers go on after a failed check without an else branch.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw BadData(where + ": " + what);
}

// Only an absent key gives the fallback; a key that is present with another type, null included,
// fails the load.
float Number(const Json& j, const char* key, float fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(where, std::string("'") + key + "' must be a number");
    return it->get<float>();
}

// An absent optional text comes back empty, just like one written as "". `required` asks only that
// the key is present, so "" still passes it.
std::string Text(const Json& j, const char* key, const std::string& where, bool required = false) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) Fail(where, std::string("missing '") + key + "'");
        return {};
    }
    if (!it->is_string()) Fail(where, std::string("'") + key + "' must be a string");
    return it->get<std::string>();
}

Color ParseColor(const Json& j, const char* key, const std::string& where) {
    std::string s = Text(j, key, where);
    if (s.empty()) return Color::White();
    // The digits are checked before std::stoul sees them, because it would accept a sign or
    // leading spaces and stop quietly at the first character that is not hex.
    if (s[0] != '#' || (s.size() != 7 && s.size() != 9) ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        Fail(where, "colour '" + s + "' is not #RRGGBB or #RRGGBBAA");
    // Eight hex digits at most fit 32 bits. "#FF8000" becomes 0xFF8000 and goes to Hex; with two
    // more digits for alpha it goes to HexA.
    uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    return s.size() == 7 ? Color::Hex(v) : Color::HexA(v);
}

Curve ParseCurve(const Json& key, const std::string& where) {
    Curve c;
    auto it = key.find("curve");
    // A key without a curve keeps the default, Linear.
    if (it == key.end()) return c;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "linear")
            c.type = Curve::Type::Linear;
        else if (s == "stepped")
            c.type = Curve::Type::Stepped;
        else if (s == "easeInOut")
            c.type = Curve::Type::EaseInOut;
        else
            Fail(where, "unknown curve '" + s + "'");
        return c;
    }
    if (!it->is_array() || it->size() != 4) Fail(where, "a bezier curve is [cx1, cy1, cx2, cy2]");
    c.type = Curve::Type::Bezier;
    // Clamping the x handles keeps x(s) from turning back, which the bisection in Curve::Evaluate
    // relies on. The y handles stay free, so a curve may overshoot its keys. An element that
    // cannot convert to a number makes get throw.
    c.cx1 = std::clamp((*it)[0].get<float>(), 0.f, 1.f);
    c.cy1 = (*it)[1].get<float>();
    c.cx2 = std::clamp((*it)[2].get<float>(), 0.f, 1.f);
    c.cy2 = (*it)[3].get<float>();
    return c;
}

// Keeps each parent ahead of its children, so a pass from front to back meets a parent before the
// bones that hang from it.
void ParseBones(const Json& root, SkeletonData& data) {
    // at() throws when the key is missing, which makes "bones" compulsory.
    const Json& bones = root.at("bones");
    if (!bones.is_array() || bones.empty()) Fail("bones", "must be a non-empty array");
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json& j = bones[i];
        BoneData b;
        b.name = Text(j, "name", "bones[" + std::to_string(i) + "]", true);
        std::string where = "bones." + b.name;
        if (data.FindBone(b.name) >= 0) Fail(where, "duplicate bone");
        std::string parent = Text(j, "parent", where);
        if (!parent.empty()) {
            // The bone is pushed only at the end of the loop, so this finds just the earlier ones:
            // a bone cannot name itself or a later bone, and no cycle can form.
            b.parent = data.FindBone(parent);
            if (b.parent < 0) Fail(where, "parent '" + parent + "' must be listed before it");
        } else if (i > 0) {
            // The first bone cannot name a parent either, as none is stored yet, so bone 0 is the
            // single root.
            Fail(where, "only the first bone may have no parent");
        }
        b.x = Number(j, "x", 0, where);
        b.y = Number(j, "y", 0, where);
        b.rotation = Number(j, "rotation", 0, where);
        b.scaleX = Number(j, "scaleX", 1, where);
        b.scaleY = Number(j, "scaleY", 1, where);
        b.length = Number(j, "length", 0, where);
        b.width = Number(j, "width", 0.1f, where);
        data.bones.push_back(std::move(b));
    }
}

// Needs the bones in place to turn names into indices. The array's order is kept, and it is the
// draw order.
void ParseSlots(const Json& root, SkeletonData& data) {
    const Json& slots = root.at("slots");
    if (!slots.is_array()) Fail("slots", "must be an array");
    for (size_t i = 0; i < slots.size(); ++i) {
        const Json& j = slots[i];
        SlotData s;
        s.name = Text(j, "name", "slots[" + std::to_string(i) + "]", true);
        std::string where = "slots." + s.name;
        if (data.FindSlot(s.name) >= 0) Fail(where, "duplicate slot");
        std::string bone = Text(j, "bone", where, true);
        s.bone = data.FindBone(bone);
        if (s.bone < 0) Fail(where, "unknown bone '" + bone + "'");
        s.attachment = Text(j, "attachment", where);
        s.color = ParseColor(j, "color", where);
        data.slots.push_back(std::move(s));
    }
}

PolygonAttachment ParsePolygon(const std::string& name, const Json& j, const std::string& where) {
    PolygonAttachment a;
    a.name = name;
    a.color = ParseColor(j, "color", where);
    const Json& pts = j.at("polygon");
    if (!pts.is_array()) Fail(where, "'polygon' must be an array of [x, y]");
    for (const Json& p : pts) {
        if (!p.is_array() || p.size() != 2) Fail(where, "'polygon' must be an array of [x, y]");
        a.vertices.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    // The triangle indices are worked out once here, at load, and stored beside the vertices; a
    // polygon that gives none is refused.
    if (!Triangulate(a.vertices, a.triangles))
        Fail(where, "polygon is not a simple shape of 3 or more points");
    return a;
}

void ParseSkins(const Json& root, SkeletonData& data) {
    // The default skin goes in before the file is looked at, so skins[0] exists even when the
    // document has no "skins".
    data.skins.push_back({"default", {}});
    // Static, so that `skins` can refer to it for the whole function; both sides of the choice
    // below are const Json, so neither is copied.
    static const Json kNoSkins = Json::object();
    auto it = root.find("skins");
    const Json& skins = it == root.end() ? kNoSkins : *it;
    for (auto& [skinName, slots] : skins.items()) {
        if (skinName != "default") data.skins.push_back({skinName, {}});
        // Taken after the push_back, which may move the skins in memory. It stays valid below,
        // where attachments are added but no skins.
        Skin& skin = skinName == "default" ? data.skins[0] : data.skins.back();
        for (auto& [slotName, atts] : slots.items()) {
            std::string where = "skins." + skinName + "." + slotName;
            int slot = data.FindSlot(slotName);
            if (slot < 0) Fail(where, "unknown slot");
            for (auto& [attName, att] : atts.items())
                skin.attachments.emplace(std::pair{slot, attName},
                                         ParsePolygon(attName, att, where + "." + attName));
        }
    }
    // Checked once all skins are read. Only the default skin counts, because another skin may
    // replace just some attachments and need not hold this one.
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const SlotData& s = data.slots[i];
        if (!s.attachment.empty() && !data.skins[0].Find(static_cast<int>(i), s.attachment))
            Fail("slots." + s.name, "attachment '" + s.attachment + "' is not in the default skin");
    }
}

// Returns at least one key, with times in order; ParseAnimation depends on both when it takes the
// last key's time.
BoneTimeline ParseTimeline(int bone, BoneTimeline::Property property, const Json& keys,
                           const std::string& where) {
    BoneTimeline tl;
    tl.bone = bone;
    tl.property = property;
    if (!keys.is_array() || keys.empty()) Fail(where, "must be a non-empty array of keys");
    const bool scale = property == BoneTimeline::Property::Scale;
    for (const Json& k : keys) {
        Key key;
        key.time = Number(k, "time", 0, where);
        if (property == BoneTimeline::Property::Rotate) {
            key.a = Number(k, "angle", 0, where);
        } else {
            // A missing axis means no change: 1 for scale, 0 for translation. A key with only "x":
            // 2 scales by (2, 1) or moves by (2, 0).
            key.a = Number(k, "x", scale ? 1.f : 0.f, where);
            key.b = Number(k, "y", scale ? 1.f : 0.f, where);
        }
        key.curve = ParseCurve(k, where);
        // Equal times pass, so times 0, 0.5, 0.5 are accepted while 0.5 followed by 0.4 fails.
        if (!tl.keys.empty() && key.time < tl.keys.back().time) Fail(where, "key times must not decrease");
        tl.keys.push_back(key);
    }
    return tl;
}

// Gathers timelines and events while `end` follows the latest time seen in either, which then
// bounds the duration.
Animation ParseAnimation(const std::string& name, const Json& j, const SkeletonData& data) {
    Animation anim;
    anim.name = name;
    std::string where = "animations." + name;
    float end = 0;
    if (auto bones = j.find("bones"); bones != j.end()) {
        for (auto& [boneName, props] : bones->items()) {
            int bone = data.FindBone(boneName);
            if (bone < 0) Fail(where, "unknown bone '" + boneName + "'");
            static const std::pair<const char*, BoneTimeline::Property> kProps[] = {
                {"rotate", BoneTimeline::Property::Rotate},
                {"translate", BoneTimeline::Property::Translate},
                {"scale", BoneTimeline::Property::Scale}};
            // Going through the fixed list gives a bone's timelines in the order rotate,
            // translate, scale, whatever the file's order. Other keys under the bone are passed
            // over.
            for (auto& [key, property] : kProps) {
                auto it = props.find(key);
                if (it == props.end()) continue;
                anim.timelines.push_back(
                    ParseTimeline(bone, property, *it, where + "." + boneName + "." + key));
                end = std::max(end, anim.timelines.back().keys.back().time);
            }
        }
    }
    if (auto events = j.find("events"); events != j.end()) {
        for (const Json& e : *events) {
            EventKey k;
            k.time = Number(e, "time", 0, where + ".events");
            k.event.name = Text(e, "name", where + ".events", true);
            k.event.intValue = static_cast<int>(Number(e, "int", 0, where + ".events"));
            k.event.floatValue = Number(e, "float", 0, where + ".events");
            k.event.stringValue = Text(e, "string", where + ".events");
            anim.events.push_back(std::move(k));
            end = std::max(end, anim.events.back().time);
        }
        // Events may be listed in any order, which is why `end` takes a maximum above. The stable
        // sort keeps the file's order for events at the same time.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
    }
    // With keys up to 1.2 and an event at 1.5 the default is 1.5. A given duration of 2 leaves a
    // tail after the last key; a given 1 is refused.
    anim.duration = Number(j, "duration", end, where);
    if (anim.duration < end) Fail(where, "duration is shorter than its last key");
    return anim;
}

}  // namespace

// Errors of any stage end in the catch below, where the half-filled data is freed with its
// unique_ptr. The name in the log is empty if the failure came before it was read.
std::unique_ptr<SkeletonData> LoadSkeletonJson(std::string_view text, std::string* error) {
    auto data = std::make_unique<SkeletonData>();
    try {
        Json root = Json::parse(text);
        if (!root.is_object()) Fail("document", "must be an object");
        data->name = Text(root, "name", "document");
        ParseBones(root, *data);
        ParseSlots(root, *data);
        ParseSkins(root, *data);
        if (auto anims = root.find("animations"); anims != root.end())
            for (auto& [name, anim] : anims->items())
                data->animations.push_back(ParseAnimation(name, anim, *data));
        return data;
    } catch (const std::exception& e) {
        std::string why = e.what();
        LogError("anim: skeleton '", data->name, "' not loaded: ", why);
        if (error) *error = why;
        return nullptr;
    }
}

}  // namespace rt
