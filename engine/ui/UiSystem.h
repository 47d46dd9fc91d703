#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/Canvas.h"

namespace rt {

class Button;
class GlyphAtlas;
class RenderBackend;

// The interface's frame service: sends the primary pointer's enter, exit, down, up, click and
// drag to the top-most button under it (higher canvases first, later siblings first), and
// keeps the glyph atlas of the text labels. Add it after the InputSystem, whose pointer it
// reads in the same input step. Presses made by keys and gamepads are for the game, not here.
class UiSystem final : public WorldSystem {
public:
    UiSystem();
    ~UiSystem() override;

    void PollInput(World& world) override;

    // Pixels the pointer must travel from its press before the press becomes a drag (no click).
    float dragThreshold = 12;

    // The top-most raycast target at a screen point over all canvases.
    bool Raycast(Vec2 screenPoint, UiHit& hit) const;
    // The pointer was over a raycast target of some canvas in this frame's input step.
    bool PointerOverUi() const { return pointerOverUi_; }

    // Created on first use for the backend it is drawn with.
    GlyphAtlas* Atlas(RenderBackend& backend);

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    Button* ButtonUnder(Vec2 screenPoint, bool& overUi) const;

    std::vector<Canvas*> canvases_;
    std::unique_ptr<GlyphAtlas> atlas_;
    Ref<Button> hovered_;
    Ref<Button> pressed_;
    Vec2 pressAt_;
    Vec2 lastAt_;
    bool dragging_ = false;
    bool pointerOverUi_ = false;
    // Where and with which contact the last raycast looked; a resting pointer is not re-cast.
    bool aimed_ = false;
    Vec2 aimedAt_;
    int aimedId_ = 0;
};

}  // namespace rt
