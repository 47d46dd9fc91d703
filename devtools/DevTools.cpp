#include "devtools/DevTools.h"

#include "devtools/AutoPlayer.h"
#include "devtools/RunTally.h"
#include "devtools/StartingWeapon.h"
#include "engine/scene/World.h"

namespace rt {

void AddDevTools(World& world, bool autoplay, const std::string& weaponId, bool idle) {
    GameObject& tools = world.CreateObject("DevTools");
    tools.AddComponent<RunTally>();
    if (autoplay) tools.AddComponent<AutoPlayer>().strikes = !idle;
    if (!weaponId.empty()) tools.AddComponent<StartingWeapon>().weaponId = weaponId;
}

}  // namespace rt
