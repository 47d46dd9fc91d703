#pragma once

#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/util/Pages.h"
#include "engine/util/Random.h"

namespace rt {

struct FloatRange {
    float min = 0, max = 0;
};

// Emits, moves and draws small particles on game time. Storage for maxParticles is made when
// the component wakes, so a running system does not allocate; its pages cost memory only once
// particles are written there, so an emitter that never plays costs next to nothing. It wakes as
// it is added, so its cap and whether it plays on waking are given when it is made: set
// afterwards, they come late.
class ParticleSystem final : public Renderer {
public:
    enum class OnAwake { Play, Wait };
    static constexpr int kDefaultCap = 1000;

    ParticleSystem() = default;
    explicit ParticleSystem(int maxParticles, OnAwake onAwake = OnAwake::Play)
        : playOnAwake(onAwake == OnAwake::Play), maxParticles(maxParticles) {}

    enum class Space { Local, World };
    enum class Shape { Quad, SoftDisc, Streak };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;
    };
    struct Particle {
        Vec3 position;  // in the simulation space
        Vec3 velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
    };
    using Store = std::vector<Particle, PageAllocator<Particle>>;

    // Emission.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;       // one cycle; a system that does not loop stops emitting after it
    float emissionRate = 10;  // particles per second
    std::vector<Burst> bursts;
    int maxParticles = kDefaultCap;
    Vec3 emitBoxSize;             // particles start anywhere in this box around the origin
    Vec3 emitDirection{0, 1, 0};  // local; turned by up to spreadDegrees about z
    float spreadDegrees = 0;

    // Each particle's start.
    FloatRange startSpeed{5, 5};
    FloatRange startSize{0.1f, 0.1f};
    FloatRange startLifetime{1, 1};
    Color startColor{1, 1, 1, 1};

    // Over its life.
    float gravity = 0;                // world units per second squared, downwards
    float velocityOverLifetimeX = 0;  // added along world x, units per second
    bool colorOverLifetime = false;
    Color colorStart{1, 1, 1, 1};  // multiplies the start colour at birth ...
    Color colorEnd{1, 1, 1, 0};    // ... fading to this at death

    Space simulationSpace = Space::Local;
    Shape shape = Shape::SoftDisc;
    float streakLength = 0.05f;  // Streak: seconds of travel the streak spans

    void Play();
    void Stop();   // no more emission; live particles play out
    void Clear();  // removes every live particle
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const Store& Particles() const { return particles_; }
    void Seed(uint64_t seed) { random_.Seed(seed); }

    void Awake() override;
    void Update() override;
    void Draw(DrawList& out, const CameraProjection& view) override;

    // Advances by `dt` seconds; Update calls it with the frame's game time.
    void Simulate(float dt);

private:
    void Spawn();

    Store particles_;
    Random random_;  // its own stream, so effects never shift the game's random sequence
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace rt
