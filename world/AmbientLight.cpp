/*
 * Advances the phase t each frame and derives the sky from it: ambient and fog colours, overcast
 * cover, sky rotation and flares. Weather and fog density then adjust the result, and starAlpha
 * remembers the last night visibility so that lamps, glows and stars are rewritten only when it
 * changes. Start has to make the stars before its first Update, which sets their alphas.
 */
#include "world/AmbientLight.h"

#include <algorithm>

#include "core/SceneManager.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/util/Log.h"
#include "world/Overcast.h"
#include "world/TrainManager.h"
#include "world/WeatherManager.h"

namespace rt {

namespace {
void SetAlpha(SpriteRenderer* r, float a) {
    if (r) r->color.a = a;
}
}  // namespace

void AmbientLight::Start() {
    t = world().Store().GetFloat("AmbientTime", 0.7f);
    // A phase runs from 0 to 1 and wraps just past it; anything else is no time of day.
    if (!(t >= 0 && t <= 2)) {
        LogWarning("light: stored \"AmbientTime\" ", t, " is not a phase of the day; starting at 0.7");
        t = 0.7f;
    }
    // Visibility is never below 0, so -1 makes the first Update apply it.
    starAlpha = -1;
    if (SceneManager::instance) SceneManager::instance->MakeStars();
    Update();
}

float AmbientLight::NightVisibility(float& t) {
    if (t > 1) {
        t = 0;
        return 0;
    }
    // Dusk runs from 0.2 to 0.3 and dawn from 0.7 to 0.8: both 0.25 and 0.75 give about 0.5.
    if (t < 0.2f || t > 0.8f) return 0;
    if (t > 0.3f && t < 0.7f) return 1;
    if (t <= 0.3f) return (t - 0.2f) / 0.1f;
    return 1 - (t - 0.7f) / 0.1f;
}

void AmbientLight::Update() {
    float dt = world().clock.deltaTime;
    t += dt * speed;
    int weather = WeatherManager::instance ? WeatherManager::instance->activeWeather : WeatherManager::clear;
    bool wet = weather == WeatherManager::rain || weather == WeatherManager::snow;

    auto* render = world().System<RenderSystem>();
    float density = 0;
    if (render) {
        Lighting& light = render->lighting;
        light.ambient = ambientLightColor = ambientLight.Evaluate(t);
        Color target = weather == WeatherManager::rain   ? rainFog
                       : weather == WeatherManager::snow ? snowFog
                                                         : fog.Evaluate(t);
        // The fog closes in on its target by ten times dt: 0.02 s covers a fifth of the gap, and
        // from 0.1 s the clamp stops it overshooting.
        float a = std::clamp(dt * 10, 0.f, 1.f);
        light.fogColor = fogColor = light.fogColor + (target - light.fogColor) * a;
        density = light.fogDensity;
    }
    if (overcast) {
        // Cover is full once density is 0.05 above clear.
        float cover = std::clamp((density - WeatherManager::clearFogDensity) * 20, 0.f, 1.f);
        overcast->Set(fogColor, cover * 0.9f);
    }
    if (skyPlane) skyPlane->localEulerAngles = {0, 0, -rotationCurve.Evaluate(t)};
    SetAlpha(sunFlare, wet ? 0 : sunFlarePower.Evaluate(t).a);
    SetAlpha(moonFlare, wet ? 0 : moonFlarePower.Evaluate(t).a);

    float n = NightVisibility(t);
    // Thick fog brings out the lamps and stars by day as well: the term is 1 at thickFogDensity
    // and 0 at 0.05 below it.
    if (density > WeatherManager::clearFogDensity)
        n = std::max(n, 1 - 20 * (WeatherManager::thickFogDensity - density));
    if (n == starAlpha) return;
    starAlpha = n;
    ApplyNightVisibility();
}

void AmbientLight::ApplyNightVisibility() {
    // A lamp is fully lit once the night is a thirtieth visible.
    float windows = std::min(1.f, 30 * starAlpha);
    if (TrainManager::instance)
        for (Vagon* v : TrainManager::instance->vagons)
            for (SpriteRenderer* light : v->lights) SetAlpha(light, windows);
    UpdatePlayerGlow();
    if (SceneManager* scene = SceneManager::instance)
        for (size_t i = 0; i < scene->starRenderers.size() && i < scene->starAlphas.size(); ++i)
            SetAlpha(scene->starRenderers[i], scene->starAlphas[i] * starAlpha);
}

void AmbientLight::UpdatePlayerGlow() {
    // Replaces the whole colour, so a tint on a glow is lost; a new glowFactor shows only after
    // this runs.
    for (SpriteRenderer* glow : playerGlows)
        if (glow) glow->color = {1, 1, 1, glowFactor};
}

}  // namespace rt
