#include "content/art/CoinArt.h"

#include "content/art/Shapes.h"

namespace rt::art {

std::shared_ptr<const Sprite> Coin() {
    Sprite s;
    const Color rim{0.72f, 0.47f, 0.08f, 1};
    const Color face{1, 0.8f, 0.22f, 1};
    const Color shine{1, 0.93f, 0.62f, 1};
    const Color hole{0.2f, 0.12f, 0.03f, 1};
    AddCircle(s, {0, 0}, 4.5f, rim, 36);
    AddCircle(s, {0, 0}, 3.9f, face, 36);
    // The raised inner ring around the hole, and a highlight on the upper left.
    AddRect(s, {-1.5f, -1.5f}, {1.5f, 1.5f}, rim);
    AddPolygon(s, {{-3.2f, 1.2f}, {-2.6f, 2.4f}, {-1.3f, 3.3f}, {-1.0f, 2.8f}, {-2.1f, 2.0f}, {-2.6f, 0.9f}}, shine);
    AddRect(s, {-0.95f, -0.95f}, {0.95f, 0.95f}, hole);
    return Finish(std::move(s));
}

}  // namespace rt::art
