#include "devtools/DevTools.h"

#include "devtools/AutoPlayer.h"
#include "devtools/RunTally.h"
#include "devtools/Stage.h"
#include "devtools/StartingWeapon.h"
#include "engine/scene/World.h"

namespace rt {

void AddDevTools(World& world, bool autoplay, const std::string& weaponId, bool idle, const std::string& stage) {
    GameObject& tools = world.CreateObject("DevTools");
    tools.AddComponent<RunTally>();
    if (autoplay) tools.AddComponent<AutoPlayer>().strikes = !idle;
    if (!weaponId.empty()) tools.AddComponent<StartingWeapon>().weaponId = weaponId;
    if (!stage.empty()) tools.AddComponent<Stage>().name = stage;
}

}  // namespace rt
