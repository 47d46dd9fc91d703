#include "devtools/DevTools.h"

#include "devtools/AutoPlayer.h"
#include "devtools/RunTally.h"
#include "engine/scene/World.h"

namespace rt {

void AddDevTools(World& world, bool autoplay, bool idle) {
    GameObject& tools = world.CreateObject("DevTools");
    tools.AddComponent<RunTally>();
    if (autoplay) tools.AddComponent<AutoPlayer>().strikes = !idle;
}

}  // namespace rt
