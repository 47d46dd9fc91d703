#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiMesh.h"
#include "engine/util/Color.h"

namespace rt {

// Base of everything a canvas draws (images, raw images, text labels). One a object; it fills
// the object's rectangle and, when raycastTarget, catches pointer presses there.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button each frame for its highlighted / pressed look; multiplies into color.
    Color tint = Color::White();

    // Appends the graphic's triangles; `color` already carries the groups' alpha and the tint.
    virtual void Populate(UiMesh& mesh, const UiLayout& layout, Color color) = 0;
};

}  // namespace rt
