#include "devtools/WorldPreset.h"

#include "core/SceneManager.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"
#include "world/AmbientLight.h"
#include "world/WeatherManager.h"

namespace rt {

void WorldPreset::Start() {
    AmbientLight* light = SceneManager::instance ? SceneManager::instance->ambientLight : nullptr;
    if (light && timeOfDay >= 0) {
        light->t = timeOfDay;
        light->starAlpha = -1;  // the stars and windows follow at once
    }
    WeatherManager* manager = WeatherManager::instance;
    if (!manager || weather < 0) return;
    manager->StartWeather(weather);
    if (auto* render = world().System<RenderSystem>())
        render->lighting.fogDensity = weather >= WeatherManager::rain ? WeatherManager::thickFogDensity
                                                                      : WeatherManager::clearFogDensity;
    // Rain opens with a strike a second in, so a short run sees one.
    if (weather == WeatherManager::rain) manager->nextLightningTime = world().clock.time + 1;
}

}  // namespace rt
