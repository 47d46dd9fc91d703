#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiMesh.h"
#include "engine/util/Color.h"

namespace rt {

class Canvas;

// Base of everything a canvas draws (images, raw images, text labels). One a object; it fills
// the object's rectangle and, when raycastTarget, catches pointer presses there.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button each frame for its highlighted / pressed look; multiplies into color.
    Color tint = Color::White();

    // Appends the graphic's triangles; `color` already carries the groups' alpha and the tint.
    // Every point goes through the mesh, in the element's local space.
    virtual void Populate(UiMesh& mesh, const UiLayout& layout, Color color) = 0;

protected:
    // Room for the kept triangles from the start, so an element first drawn in a steady frame
    // (a pooled enemy's marker) allocates nothing.
    void KeepRoomFor(size_t vertices, size_t indices) {
        kept_.runs.reserve(2);
        kept_.vertices.reserve(vertices);
        kept_.indices.reserve(indices);
    }
    // Whether everything Populate reads besides its arguments is as it was at the last call,
    // remembering it for the next: the canvas then copies the triangles it kept. The default
    // makes them every frame, for a graphic that changes by itself (an animated figure).
    virtual bool SourceUnchanged() { return false; }

private:
    friend class Canvas;
    // What the kept triangles were made from besides the graphic's own fields, bit for bit; an
    // element's translation is not among it (UiTriangles).
    struct Inputs {
        std::array<uint32_t, 13> bits{};  // the map's linear part, the rectangle, colour, scale
        const void* atlas = nullptr;
        bool operator==(const Inputs&) const = default;
    };
    UiTriangles kept_;
    Inputs keptFrom_;
    bool keptMade_ = false;
};

}  // namespace rt
