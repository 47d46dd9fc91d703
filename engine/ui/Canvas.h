#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/ScreenLayer.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"
#include "engine/util/Color.h"

namespace rt {

class CanvasGroup;
class GameObject;
class GlyphAtlas;
class Graphic;
class RectTransform;

// What a pointer press at a screen point hits: the top-most raycast target.
struct UiHit {
    Graphic* graphic = nullptr;
    bool interactable = true;  // no canvas group above it switched interaction off
};

// The root of an interface: its object's children are laid out in canvas units scaled from a
// 1920 x 1080 reference to the screen, and drawn over the world in ascending sorting order
// (later siblings on top). An overlay canvas is drawn above every other canvas.
class Canvas final : public Component, public ScreenLayer {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;
    static constexpr int kOverlayOrder = 1 << 20;

    int sortingOrder = 0;
    bool overlay = false;
    // Drawn only into captures (RenderSystem::CaptureWorld), never on the screen.
    bool captureOnly = false;
    Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    // 0 scales by the width ratio, 1 by the height ratio, between them a logarithmic blend.
    float matchWidthOrHeight = 0.5f;

    static float ScaleFor(Vec2 screen, Vec2 reference, float match);
    static UiLayout RootLayoutFor(Vec2 screen, float scale);

    // The screen in pixels: the render backend's, else the input system's, else the reference.
    Vec2 ScreenSize() const;
    float ScaleFactor() const;
    UiLayout RootLayout() const;

    // False when nothing on this canvas catches the point (screen pixels, y up).
    bool Raycast(Vec2 screenPoint, UiHit& hit) const;

    int LayerSortingOrder() const override { return overlay ? kOverlayOrder + sortingOrder : sortingOrder; }
    void DrawScreen(DrawList& out, Vec2 screenSize) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // One active object under the canvas, in drawing order, with the components it is drawn
    // by. A nested canvas is listed (so a change there is seen) but draws itself.
    struct Element {
        const GameObject* object = nullptr;
        OwnerToken life;  // tells a new object at a reused address apart
        size_t componentCount = 0;
        int parent = -1;
        const RectTransform* rect = nullptr;
        const CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        bool nestedCanvas = false;
    };
    struct Placed {
        UiLayout layout;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    // ScaleFor this canvas at `screen`, worked out again only when an input changes.
    float ScaleAt(Vec2 screen) const;
    // Rebuilds the element list when the active hierarchy under the canvas changed.
    void Refresh() const;
    bool Matches(const GameObject& object, size_t& index) const;
    void Collect(const GameObject& object, int parent) const;
    void Reserve(size_t elements) const;
    // Lays every element out under `root` into placed_.
    void Place(const UiLayout& root) const;
    // Makes the graphic's triangles again unless it kept them for exactly these inputs.
    static void RemakeIfChanged(Graphic& g, const UiLayout& layout, Color color, float scale,
                                GlyphAtlas* atlas);

    struct ScaleInputs {
        std::array<uint32_t, 5> bits{};  // the screen, the reference and the match, bit for bit
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs scaleFrom_;
    mutable float scale_ = 1;
    mutable bool scaleMade_ = false;
    mutable std::vector<Element> elements_;
    mutable std::vector<Placed> placed_;
};

}  // namespace rt
