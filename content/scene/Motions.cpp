#include "content/scene/SceneParts.h"
#include "engine/ui/Button.h"
#include "world/motion/PingPong.h"
#include "world/motion/Rotater.h"

namespace rt {

// Small motions on the interface: the rays behind a waiting exam's belt turn, and the play
// button breathes, even while the game is paused.
void BuildMotions(SceneParts& p) {
    if (p.beltRadial) p.beltRadial->AddComponent<Rotater>().speed = {0, 0, -25};
    if (p.playButton) {
        auto& pulse = p.playButton->gameObject().AddComponent<PingPong>();
        pulse.speed = 0.05f;
        pulse.minSize = 1;
        pulse.maxSize = 1.04f;
    }
}

}  // namespace rt
