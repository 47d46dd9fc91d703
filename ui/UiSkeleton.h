#pragma once

#include "engine/ui/Graphic.h"

namespace rt {

class SkeletonAnimation;

// Draws the skeleton of a SkeletonAnimation on the same object into its canvas, so a figure can
// stand on an interface panel. The animation advances in real time (panels play while the game
// is frozen); the SkeletonAnimation itself is switched off so the world neither draws nor
// advances it. The figure's root sits on the element's pivot; it is drawn as a flat silhouette
// in the graphic's colour, whatever its attachments' colours.
class UiSkeleton final : public Graphic {
public:
    float unitsPerBone = 100;  // canvas units per skeleton unit

    void Awake() override;
    void Update() override;
    void Populate(UiMesh& mesh, const UiLayout& layout, Color color) override;

private:
    SkeletonAnimation* rig_ = nullptr;
};

}  // namespace rt
