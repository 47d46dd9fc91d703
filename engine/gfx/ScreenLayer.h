#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/util/Vec.h"

namespace rt {

// Something drawn in screen space over the world (an interface canvas). Layers are drawn in
// ascending sorting order after the world pass.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int LayerSortingOrder() const = 0;
    // Appends pixel-space triangles (y down) for a screen of `screenSize` pixels.
    virtual void DrawScreen(DrawList& out, Vec2 screenSize) = 0;
};

}  // namespace rt
