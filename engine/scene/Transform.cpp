#include "engine/scene/Transform.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

uint64_t NextStamp() {
    static uint64_t next = 0;
    return ++next;
}

uint64_t readOnlyPass = 0;  // the pass held now, or 0

}  // namespace

Transform::ReadOnlyPass::ReadOnlyPass() : outer_(readOnlyPass) { readOnlyPass = NextStamp(); }

Transform::ReadOnlyPass::~ReadOnlyPass() { readOnlyPass = outer_; }

const Mat4& Transform::LocalToWorld() const {
    WorldCache& c = cache_;
    WorldStamps& st = stamps_;
    // Checked already in this pass. Debug builds check again, and that nothing moved.
    const bool checked = readOnlyPass != 0 && st.checkedInPass == readOnlyPass;
#ifdef NDEBUG
    if (checked) return c.world;
#endif
    bool remake = st.world == 0;
    if (remake || !SameBits(c.position, localPosition) || !SameBits(c.eulerAngles, localEulerAngles) ||
        !SameBits(c.scale, localScale)) {
        c.position = localPosition;
        c.eulerAngles = localEulerAngles;
        c.scale = localScale;
        c.local = LocalMatrix();
        remake = true;
    }
    if (parent_) {
        const Mat4& parentWorld = parent_->LocalToWorld();
        if (remake || st.parent != parent_->stamps_.world) {
            c.world = parentWorld * c.local;
            st.parent = parent_->stamps_.world;
            remake = true;
        }
    } else if (remake) {
        c.world = c.local;
    }
    if (remake) {
        assert(!checked && "a transform moved during a read-only pass");
        st.world = NextStamp();
    }
    st.checkedInPass = readOnlyPass;
    return c.world;
}

namespace {

// Few transforms are asked for their inverse (the parents of what is placed in world space), so
// the inverses are kept in a table by world-matrix stamp, which no other world matrix ever
// shares: a slot taken by another only costs a remake.
struct KeptInverseSlot {
    uint64_t stamp = 0;
    Mat4 matrix;
};
std::array<KeptInverseSlot, 256> keptInverses;

[[gnu::noinline]] void MakeInverse(KeptInverseSlot& slot, const Mat4& world, uint64_t stamp) {
    slot.matrix = world.Inverse();
    slot.stamp = stamp;
}

}  // namespace

inline const Mat4& Transform::KeptInverse() const {
    const Mat4& world = LocalToWorld();
    const uint64_t stamp = stamps_.world;
    KeptInverseSlot& slot = keptInverses[stamp % keptInverses.size()];
    if (slot.stamp != stamp) [[unlikely]]
        MakeInverse(slot, world, stamp);
    return slot.matrix;
}

Mat4 Transform::WorldToLocal() const { return KeptInverse(); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return KeptInverse().MultiplyPoint(world); }

namespace {

// Mat4::Rotation's upper 3x3, its columns: all a turn of a point reads.
struct KeptRotation {
    Vec3 angles;
    bool made = false;
    float m[9];
};
std::array<KeptRotation, 256> keptRotations;

size_t RotationSlot(const Vec3& angles) {
    uint32_t bits[3];
    std::memcpy(bits, &angles, sizeof bits);
    return ((bits[0] * 31u + bits[1]) * 31u + bits[2]) % keptRotations.size();
}

}  // namespace

// Kept out of the walks below, where most transforms do not turn.
[[gnu::noinline]] Vec3 Transform::Rotated(Vec3 v) const {
    KeptRotation& k = keptRotations[RotationSlot(localEulerAngles)];
    if (!k.made || !SameBits(k.angles, localEulerAngles)) {
        const Mat4 m = Mat4::Rotation(localEulerAngles);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) k.m[col * 3 + row] = m.m[col * 4 + row];
        k.angles = localEulerAngles;
        k.made = true;
    }
    // Mat4::MultiplyVector's sums, in its order.
    const float* r = k.m;
    return {r[0] * v.x + r[3] * v.y + r[6] * v.z, r[1] * v.x + r[4] * v.y + r[7] * v.z,
            r[2] * v.x + r[5] * v.y + r[8] * v.z};
}

void Transform::ParentChanged() {
    stamps_.world = 0;
    stamps_.checkedInPass = 0;
}

// Inline in the walks below: passing a Vec3 in and out of a call costs more than its sums.
inline Vec3 Transform::ToParent(Vec3 p) const {
    p = Vec3::Scale(p, localScale);
    const Vec3& e = localEulerAngles;
    if (e.x != 0 || e.y != 0 || e.z != 0) [[unlikely]]
        p = Rotated(p);
    return p + localPosition;
}

// Walks the point up the chain: far cheaper than building the world matrix.
Vec3 Transform::Position() const {
    Vec3 p = localPosition;
    for (const Transform* a = parent_; a; a = a->parent_) p = a->ToParent(p);
    return p;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* a = this; a; a = a->parent_) p = a->ToParent(p);
    return p;
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->KeptInverse().MultiplyPoint(world) : world;
}

Vec3 Transform::EulerAngles() const {
    Vec3 e = localEulerAngles;
    for (const Transform* p = parent_; p; p = p->parent_) e += p->localEulerAngles;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    localEulerAngles = parent_ ? world - parent_->EulerAngles() : world;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale);
    return s;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view childName) const {
    for (auto* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        LogWarning("scene: cannot parent '", owner_.name, "' under its own child '",
                   parent->gameObject().name, "'");
        return;
    }
    Vec3 worldPos = Position();
    Vec3 worldEuler = EulerAngles();
    Vec3 worldScale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    ParentChanged();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    owner_.RefreshActiveInHierarchy();
}

}  // namespace rt
