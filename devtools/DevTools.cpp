/*
 * Hangs the chosen developer components on one "DevTools" object and fills in their fields once
 * AddComponent has returned. StartingWeapon, WorldPreset and Stage read those fields later, in
 * Start or Update.
 */
#include "devtools/DevTools.h"

#include "devtools/AutoPlayer.h"
#include "devtools/RunTally.h"
#include "devtools/Stage.h"
#include "devtools/StartingWeapon.h"
#include "devtools/WorldPreset.h"
#include "engine/scene/World.h"

namespace rt {

void AddDevTools(World& world, const DevToolChoices& options) {
    GameObject& tools = world.CreateObject("DevTools");
    tools.AddComponent<RunTally>();
    if (options.autoplay) tools.AddComponent<AutoPlayer>().strikes = !options.idle;
    if (!options.weapon.empty()) tools.AddComponent<StartingWeapon>().weaponId = options.weapon;
    // Zero is a real choice, and one of the two is enough: WorldPreset leaves a negative one
    // alone.
    if (options.timeOfDay >= 0 || options.weather >= 0) {
        auto& preset = tools.AddComponent<WorldPreset>();
        preset.timeOfDay = options.timeOfDay;
        preset.weather = options.weather;
    }
    if (!options.stage.empty()) tools.AddComponent<Stage>().name = options.stage;
}

}  // namespace rt
