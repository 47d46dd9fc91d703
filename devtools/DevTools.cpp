#include "devtools/DevTools.h"

#include "devtools/AutoPlayer.h"
#include "devtools/LeaderboardsOpener.h"
#include "devtools/RunTally.h"
#include "devtools/StartingWeapon.h"
#include "engine/scene/World.h"

namespace rt {

void AddDevTools(World& world, bool autoplay, const std::string& weaponId, bool idle, bool openLeaderboards) {
    GameObject& tools = world.CreateObject("DevTools");
    tools.AddComponent<RunTally>();
    if (autoplay) tools.AddComponent<AutoPlayer>().strikes = !idle;
    if (!weaponId.empty()) tools.AddComponent<StartingWeapon>().weaponId = weaponId;
    if (openLeaderboards) tools.AddComponent<LeaderboardsOpener>();
}

}  // namespace rt
