#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/util/Vec.h"

namespace rt {

class GameObject;
class LightningBolt;
class MenuToggle;
class ParticleSystem;
class Transform;

// Weather in spells: clear spells of 80-219 s alternate with 40-79 s of embers, rain or snow,
// dealt from a shuffled bag so each kind comes once in every three. Rain and snow thicken the
// fog; rain brings lightning, each strike with one thunder and a second bolt. The settings
// toggle hides only the particles and bolts: the spells, the fog and the lighting go on.
class WeatherManager final : public Component {
public:
    static WeatherManager* instance;
    enum Kind { clear = 0, embers = 1, rain = 2, snow = 3 };
    static constexpr float clearFogDensity = 0.05f;
    static constexpr float thickFogDensity = 0.1f;

    int activeWeather = clear;
    LightningBolt* lightning = nullptr;
    ParticleSystem* rainSystem = nullptr;
    ParticleSystem* dropSystem = nullptr;
    ParticleSystem* emberSystem = nullptr;
    ParticleSystem* snowSystem = nullptr;
    double nextWeatherChangeTime = 0;
    double nextLightningTime = 0;
    GameObject* lightningSource = nullptr;
    GameObject* lightningDest = nullptr;
    std::vector<int> weatherList;
    MenuToggle* weatherToggler = nullptr;
    Transform* cameraTransform = nullptr;  // the object follows it along x
    Vec3 sourcePos, destPos;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeWeather();
    void FillWeatherList();
    void TriggerLightning();
    // Starts the given kind at once with a fresh spell timer (developer option and tests).
    void StartWeather(int kind);
    bool EffectsOn() const;

private:
    void SetParticles(int kind, bool play);
    void UpdateFog();
    void UpdateLightning();

    double pendingBoltTime_ = -1;  // the delayed bolt of TriggerLightning, in game time
};

}  // namespace rt
