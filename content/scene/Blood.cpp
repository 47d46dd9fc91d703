/*
 * Builds a one-shot particle emitter under a given transform and returns it without playing it.
 * The look is fixed here; callers choose only place, angle, count, spread and speed.
 */
#include "content/scene/Blood.h"

#include "engine/scene/World.h"

namespace rt {

ParticleSystem& BloodEmitter(World& world, Transform& parent, const char* name, Vec3 at, Vec3 rotation,
                             int burst, float spread, FloatRange speed) {
    GameObject& o = world.CreateObject(name, &parent);
    o.transform.localPosition = at;
    o.transform.localEulerAngles = rotation;
    auto& ps = o.AddComponent<ParticleSystem>(120, ParticleSystem::OnAwake::Wait);
    ps.sortingOrder = kBloodSortingOrder;
    // With no steady emission, the burst at time 0 is the whole effect; the cap of 120 has to hold
    // it.
    ps.emissionRate = 0;
    ps.bursts = {{0, burst}};
    ps.startSpeed = speed;
    ps.startSize = {0.035f, 0.09f};
    ps.startLifetime = {0.35f, 0.8f};
    ps.gravity = -9.8f;
    ps.startColor = Color::Hex(0x9A0C0C);
    ps.colorOverLifetime = true;
    ps.colorEnd = Color{0.45f, 0.15f, 0.15f, 0};
    ps.spreadDegrees = spread;
    ps.simulationSpace = ParticleSystem::Space::World;
    ps.shape = ParticleSystem::Shape::Streak;
    ps.looping = false;
    ps.duration = 0.4f;
    return ps;
}

}  // namespace rt
