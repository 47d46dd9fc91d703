/*
 * Runs the weather as a timer-driven state machine on game time. Each Update first switches the
 * spell if its time has passed, then eases the fog and handles lightning, so both already see the
 * new kind. ChangeWeather picks the next kind and StartWeather applies it, setting timers and
 * particles. Start must run before the first strike, since it records the bolt's end points.
 */
#include "world/WeatherManager.h"

#include <cmath>

#include "engine/gfx/LightningBolt.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"
#include "sound/AudioManager.h"
#include "ui/MenuToggle.h"

namespace rt {

WeatherManager* WeatherManager::instance = nullptr;

void WeatherManager::Awake() {
    instance = this;
    weatherList.reserve(3);
}

void WeatherManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool WeatherManager::EffectsOn() const { return !weatherToggler || weatherToggler->isOn; }

void WeatherManager::Start() {
    Random& rnd = world().random;
    // The first spell is clear, so it gets the same 80 to 219 s as later clear ones.
    nextWeatherChangeTime = world().clock.time + rnd.Range(80, 220);
    if (lightningSource) sourcePos = lightningSource->transform.localPosition;
    if (lightningDest) destPos = lightningDest->transform.localPosition;
    FillWeatherList();
    if (EffectsOn()) {
        // A bolt from a point to itself: the effect is warmed up without showing anything.
        if (lightningSource) lightningSource->transform.localPosition = sourcePos;
        if (lightningDest) lightningDest->transform.localPosition = sourcePos;
        pendingBoltTime_ = world().clock.time + 0.1;
    }
}

// Draws without repeats: a random slot among the first count is taken and the later ones shift
// down over it. Taking slot 0 of {1, 2, 3} leaves {2, 3} for the next draw.
void WeatherManager::FillWeatherList() {
    int left[3] = {embers, rain, snow};
    int count = 3;
    weatherList.clear();
    while (count > 0) {
        int i = world().random.Range(0, count);
        weatherList.push_back(left[i]);
        for (int k = i; k + 1 < count; ++k) left[k] = left[k + 1];
        --count;
    }
}

void WeatherManager::SetParticles(int kind, bool play) {
    auto set = [play](ParticleSystem* p) {
        if (!p) return;
        if (play)
            p->Play();
        else
            p->Stop();
    };
    if (kind == snow) set(snowSystem);
    if (kind == rain) {
        set(rainSystem);
        set(dropSystem);
    }
    if (kind == embers) set(emberSystem);
}

void WeatherManager::StartWeather(int kind) {
    double now = world().clock.time;
    Random& rnd = world().random;
    // Stops the old particles while activeWeather still names them; the next line overwrites it.
    if (activeWeather != clear) SetParticles(activeWeather, false);
    activeWeather = kind;
    if (kind == clear) {
        nextWeatherChangeTime = now + rnd.Range(80, 220);
        return;
    }
    nextWeatherChangeTime = now + rnd.Range(40, 80);
    if (!EffectsOn()) return;
    if (kind == rain) nextLightningTime = now + rnd.Range(5, 15);
    SetParticles(kind, true);
}

void WeatherManager::ChangeWeather() {
    if (activeWeather != clear) {
        StartWeather(clear);
        return;
    }
    if (weatherList.empty()) FillWeatherList();
    int kind = weatherList.front();
    weatherList.erase(weatherList.begin());
    StartWeather(kind);
}

void WeatherManager::TriggerLightning() {
    if (EffectsOn() && lightning) lightning->Fire();
}

void WeatherManager::Update() {
    // Checked every frame because the toggle can change in the middle of a spell.
    if (!EffectsOn())
        for (ParticleSystem* p : {emberSystem, rainSystem, dropSystem, snowSystem})
            if (p && p->IsEmitting()) p->Stop();
    if (cameraTransform) {
        Vec3 p = transform().Position();
        transform().SetPosition({cameraTransform->Position().x, p.y, p.z});
    }
    if (world().clock.time > nextWeatherChangeTime) ChangeWeather();
    UpdateFog();
    UpdateLightning();
}

void WeatherManager::UpdateFog() {
    auto* render = world().System<RenderSystem>();
    if (!render) return;
    float& density = render->lighting.fogDensity;
    // Relies on the enum order: rain and snow are the values from 2 up.
    float target = activeWeather >= rain ? thickFogDensity : clearFogDensity;
    // The density moves 0.05 per second, so going from 0.05 to 0.1 takes about one second. Within
    // one step it snaps to the target instead of swinging around it.
    float step = world().clock.deltaTime / 20;
    if (std::fabs(density - target) > step)
        density += density < target ? step : -step;
    else
        density = target;
}

void WeatherManager::UpdateLightning() {
    double now = world().clock.time;
    if (pendingBoltTime_ >= 0 && now >= pendingBoltTime_) {
        // -1 means no bolt is waiting; resetting it first makes each scheduled bolt fire once.
        pendingBoltTime_ = -1;
        TriggerLightning();
    }
    if (activeWeather != rain || !EffectsOn() || now <= nextLightningTime) return;
    Random& rnd = world().random;
    nextLightningTime = now + rnd.Range(5, 15);
    // Puts both ends back where Start found them, as the warm-up moved the destination onto the
    // source.
    if (lightningSource) lightningSource->transform.localPosition = sourcePos;
    if (lightningDest) lightningDest->transform.localPosition = destPos;
    if (AudioManager::instance) AudioManager::instance->ThunderSound();
    if (lightning) lightning->Fire();
    // The second bolt follows 0.2 to 0.6 s later through TriggerLightning, which drops it if
    // effects were turned off meanwhile.
    pendingBoltTime_ = now + rnd.Range(0.2f, 0.6f);
}

}  // namespace rt
