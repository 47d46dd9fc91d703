/*
 * Simulates particles in one compact array and turns them into vertices each frame. Update feeds
 * game time to Simulate, which first ages, moves and drops live particles, then emits new ones
 * through Spawn, from bursts and a steady rate; Draw only reads the result. playing_ says whether
 * time advances and emitting_ whether it brings new particles, so after Stop the live ones finish
 * before playing_ falls.
 */
#include "engine/gfx/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "engine/gfx/Camera.h"
#include "engine/gfx/ViewMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace rt {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.f;
constexpr uint32_t kDiscSides = 6;

// The disc's spokes, the same every frame.
const std::array<Vec2, kDiscSides>& DiscDirections() {
    static const std::array<Vec2, kDiscSides> directions = [] {
        std::array<Vec2, kDiscSides> d;
        for (uint32_t k = 0; k < kDiscSides; ++k) {
            float t = static_cast<float>(k) * (2 * 3.14159265f / kDiscSides);
            d[k] = {std::cos(t), std::sin(t)};
        }
        return d;
    }();
    return directions;
}

// Triangles relative to a particle's first vertex. The disc: a core fan, then the fringe's
// quads, spoke by spoke.
constexpr uint32_t kQuadTriangles[] = {0, 1, 2, 0, 2, 3};
// Vertex 0 is the centre; spoke k has its core point at 1 + 2k and its rim point at 2 + 2k. Each
// spoke gives three triangles, nine indices. The modulo closes the ring: spoke 5 joins its 11 and
// 12 to 1 and 2 of spoke 0.
constexpr std::array<uint32_t, kDiscSides* 9> kDiscTriangles = [] {
    std::array<uint32_t, kDiscSides * 9> t{};
    for (uint32_t k = 0, i = 0; k < kDiscSides; ++k) {
        uint32_t in = 1 + 2 * k, outer = in + 1, in2 = 1 + 2 * ((k + 1) % kDiscSides), outer2 = in2 + 1;
        for (uint32_t v : {0u, in, in2, in, outer, outer2, in, outer2, in2}) t[i++] = v;
    }
    return t;
}();

// The count is known where it is used, so the sums are laid out whole there.
template <size_t N>
void AddPattern(DrawList& out, uint32_t first, std::span<const uint32_t, N> pattern) {
    uint32_t* index = out.AddIndices(N);
    for (size_t k = 0; k < N; ++k) index[k] = first + pattern[k];
}
}  // namespace

void ParticleSystem::Awake() {
    // Seeded by name: repeatable, and two differently named effects do not move in step.
    random_.Seed(std::hash<std::string>{}(gameObject().name));
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // The cap may have been raised since waking, so room is made here rather than during emission.
    if (particles_.capacity() < static_cast<size_t>(std::max(0, maxParticles)))
        particles_.reserve(static_cast<size_t>(maxParticles));
    // A system already emitting keeps its place in the cycle; after Stop, a new cycle starts.
    if (!emitting_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    auto pick = [this](FloatRange r) { return random_.Range(r.min, r.max); };
    Particle p;
    Vec3 local{random_.Range(-0.5f, 0.5f) * emitBoxSize.x, random_.Range(-0.5f, 0.5f) * emitBoxSize.y,
               random_.Range(-0.5f, 0.5f) * emitBoxSize.z};
    // spreadDegrees is the whole fan: 30 turns the direction by at most 15 degrees either way.
    float turn = random_.Range(-spreadDegrees, spreadDegrees) * 0.5f * kDeg2Rad;
    float c = std::cos(turn), s = std::sin(turn);
    Vec3 dir{emitDirection.x * c - emitDirection.y * s, emitDirection.x * s + emitDirection.y * c,
             emitDirection.z};
    Vec3 velocity = dir.Normalized() * pick(startSpeed);
    // World particles take the emitter's transform once, here, and do not follow it later; local
    // ones do, since Draw applies the current transform every frame.
    if (simulationSpace == Space::World) {
        Mat4 m = transform().LocalToWorld();
        p.position = m.MultiplyPoint(local);
        p.velocity = m.MultiplyVector(velocity);
    } else {
        p.position = local;
        p.velocity = velocity;
    }
    // The floor keeps Draw's age / lifetime from dividing by zero.
    p.lifetime = std::max(1e-3f, pick(startLifetime));
    p.size = pick(startSize);
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(world().clock.deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0) return;
    // Gravity and the x drift are world directions; a local simulation takes them into its space.
    Vec3 accel{0, -gravity, 0};
    Vec3 drift{velocityOverLifetimeX, 0, 0};
    // Draw takes local positions through LocalToWorld, so the inverse here keeps gravity pointing
    // down in the world however the emitter is turned.
    if (simulationSpace == Space::Local) {
        Mat4 toLocal = transform().WorldToLocal();
        accel = toLocal.MultiplyVector(accel);
        drift = toLocal.MultiplyVector(drift);
    }
    size_t kept = 0;
    // Survivors close up over expired ones in order; kept never passes i, so no unread particle is
    // overwritten.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += accel * dt;
        // The drift moves the position alone and does not build up in the velocity.
        p.position += (p.velocity + drift) * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    // Emitting after the move means new particles are first aged and moved in the next step.
    if (emitting_) {
        float before = cycleTime_;
        cycleTime_ += dt;
        // The window includes its start and excludes its end, so a burst on the boundary between
        // two steps fires once.
        for (const Burst& b : bursts)
            if (b.time >= before && b.time < cycleTime_) Emit(b.count);
        // The fraction carries over: at 10 per second, steps of 0.25 give 2, then 3. Particles
        // refused at the cap are not owed later.
        emitDebt_ += emissionRate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (cycleTime_ >= duration) {
            if (looping) {
                cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
                // The next window starts at the wrapped time, so earlier bursts must fire now:
                // with duration 5, a step from 4.9 to 5.1 wraps to 0.1, and a burst at 0 fires
                // here.
                for (const Burst& b : bursts)
                    if (b.time < cycleTime_) Emit(b.count);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(DrawList& out, const CameraProjection& view) {
    if (particles_.empty()) return;
    // Corners are laid out along the world's axes around each particle's world point, then
    // taken to view units: the same sums a world-space pass would make.
    const Mat4 m = simulationSpace == Space::Local ? transform().LocalToWorld() : Mat4{};
    // One depth, the emitter's, stands for the whole system; particles go in by array order.
    out.BeginItem(sortingOrder, view.Depth(transform().Position()), 0, lit);
    const Vec3 drift{velocityOverLifetimeX, 0, 0};
    const ViewMap toView = ViewMap::Of(view.worldToView);
    auto at = [&toView](DrawVertex& v, Vec3 world, Lanes color) {
        WriteVertex(v, toView.OfPoint(world), color, {});
    };
    for (const Particle& p : particles_) {
        Color c = p.color;
        if (colorOverLifetime) c = c * Color::Lerp(colorStart, colorEnd, p.age / p.lifetime);
        if (c.a <= 0) continue;
        const Vec3 center = m.MultiplyPoint(p.position);
        const float r = p.size * 0.5f;
        // Read before the vertices are added, because the patterns count from this index.
        const uint32_t first = out.NextVertex();
        const Lanes color = LanesOf(c);
        switch (shape) {
            case Shape::Quad: {
                DrawVertex* v = out.AddVertices(4);
                at(v[0], center + Vec3{-r, -r, 0}, color);
                at(v[1], center + Vec3{r, -r, 0}, color);
                at(v[2], center + Vec3{r, r, 0}, color);
                at(v[3], center + Vec3{-r, r, 0}, color);
                AddPattern(out, first, std::span{kQuadTriangles});
                break;
            }
            case Shape::SoftDisc: {
                // A solid core with a fringe that fades to nothing: soft without a texture.
                const Lanes edge = LanesOf(Color{c.r, c.g, c.b, 0});
                DrawVertex* v = out.AddVertices(1 + 2 * kDiscSides);
                at(*v++, center, color);
                for (const Vec2& d : DiscDirections()) {
                    const Vec3 dir{d.x, d.y, 0};
                    at(*v++, center + dir * (r * 0.5f), color);
                    at(*v++, center + dir * r, edge);
                }
                AddPattern(out, first, std::span{kDiscTriangles});
                break;
            }
            case Shape::Streak: {
                const Vec3 trail = m.MultiplyVector(p.velocity + drift) * streakLength;
                Vec3 side = Vec3{-trail.y, trail.x, 0}.Normalized() * r;
                // A trail with no x or y part has no sideways direction; x stands in so the streak
                // keeps its width.
                if (side.SqrLength() == 0) side = {r, 0, 0};
                const Lanes tail = LanesOf(Color{c.r, c.g, c.b, 0});
                DrawVertex* v = out.AddVertices(4);
                at(v[0], center - side, color);
                at(v[1], center + side, color);
                // The tail's sides come in the opposite order to the head's, so the four corners
                // go round the outline as kQuadTriangles needs.
                at(v[2], center - trail + side, tail);
                at(v[3], center - trail - side, tail);
                AddPattern(out, first, std::span{kQuadTriangles});
                break;
            }
        }
    }
}

}  // namespace rt
