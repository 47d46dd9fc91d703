/*
 * Works out which button the pointer is on and turns each poll's pointer state into enter, exit,
 * press, drag and click calls. PollInput drives it: ButtonUnder raycasts the registered canvases
 * and climbs from the hit graphic to a button. The hovered and pressed buttons are remembered
 * between polls, so a press keeps sending drags to its button after the pointer has left it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GlyphAtlas.h"

namespace rt {

namespace {

float CanvasScaleOf(const Button& button) {
    for (const Transform* t = &button.transform(); t; t = t->Parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->ScaleFactor();
    return 1;
}

UiPointer MakePointer(const Button* button, Vec2 at, Vec2 delta) {
    float scale = button ? CanvasScaleOf(*button) : 1;
    // The last value is the movement in canvas units: 30 pixels at scale 1.5 are 20 units. A scale
    // of zero or less counts as 1.
    return {at, delta, delta / (scale > 0 ? scale : 1)};
}

}  // namespace

UiSystem::UiSystem() { canvases_.reserve(16); }
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps its first place, which matters because list order settles ties
    // in Raycast.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

bool UiSystem::Raycast(Vec2 screenPoint, UiHit& hit) const {
    bool found = false;
    int bestOrder = 0;
    for (const Canvas* canvas : canvases_) {
        UiHit h;
        if (!canvas->Raycast(screenPoint, h)) continue;
        // Equal orders: the later canvas draws last, so it is on top.
        if (found && canvas->LayerSortingOrder() < bestOrder) continue;
        // With orders 0, 5 and 5 all hit, the third canvas wins. When nothing is hit, the caller's
        // hit is left as it was.
        hit = h;
        bestOrder = canvas->LayerSortingOrder();
        found = true;
    }
    return found;
}

Button* UiSystem::ButtonUnder(Vec2 screenPoint, bool& overUi) const {
    UiHit hit;
    overUi = Raycast(screenPoint, hit);
    if (!overUi) return nullptr;
    // A label or icon inside a button counts as the button. The nearest enabled button decides: if
    // it can't be used the answer is null, not a button further out. The canvas's own object is
    // still checked before the climb stops.
    for (const Transform* t = &hit.graphic->transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        if (auto* button = o.GetComponent<Button>(); button && button->IsEnabled())
            return hit.interactable && button->IsInteractable() ? button : nullptr;
        if (o.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiSystem::PollInput(World& world) {
    auto* input = world.System<InputSystem>();
    if (!input || input->PointerFromKey()) {
        pointerOverUi_ = false;
        // Forgetting the aim makes the next real pointer look afresh even if it hasn't moved.
        aimed_ = false;
        return;
    }

    Vec2 at = input->PointerPosition();
    int id = input->PointerId();
    bool mouse = id == kMousePointerId;
    bool touching = input->PointerDown() || input->PointerHeld() || input->PointerUp();
    // A pointer that did nothing over nothing keeps what it hit last frame; a hovered button
    // is looked at again in case it was switched off under a resting pointer.
    bool moved = !aimed_ || at != aimedAt_ || id != aimedId_;
    bool look = input->PointerDown() || input->PointerUp() || hovered_ || ((mouse || touching) && moved);
    Button* under = nullptr;
    if (look) {
        bool over = false;
        under = ButtonUnder(at, over);
        pointerOverUi_ = over;
        aimed_ = true;
        aimedAt_ = at;
        aimedId_ = id;
    }

    // A finger only hovers while it touches; the mouse hovers all the time.
    Button* hover = (mouse || touching) ? under : nullptr;
    // Without a look, a null `under` means unknown rather than nothing there, so the hover must
    // stay as it is.
    if (look && hover != hovered_.get()) {
        if (Button* old = hovered_.get()) old->PointerExit(MakePointer(old, at, {}));
        hovered_ = hover;
        if (hover) hover->PointerEnter(MakePointer(hover, at, {}));
    }

    if (input->PointerDown()) {
        // A press still open from before is released without a click.
        if (Button* old = pressed_.get()) old->PointerUp(MakePointer(old, at, {}));
        pressed_ = under;
        pressAt_ = lastAt_ = at;
        dragging_ = false;
        if (under) under->PointerDown(MakePointer(under, at, {}));
    } else if (Button* b = pressed_.get()) {
        Vec2 delta = at - lastAt_;
        // Distance is taken from the press point, and once begun a drag lasts until release or a
        // new press, even if the pointer comes back.
        if (!dragging_ && (at - pressAt_).Length() >= dragThreshold) {
            dragging_ = true;
            b->onBeginDrag.Invoke(MakePointer(b, at, {}));
        }
        // Only movement since the last poll is sent. With a threshold of 10 and two moves of 6 the
        // same way, the drag begins at 12 and its first delta is 6.
        if (dragging_ && delta.SqrLength() > 0) b->onDrag.Invoke(MakePointer(b, at, delta));
        lastAt_ = at;
    }

    // Runs after the press block, so a tap that goes down and up within one poll still clicks.
    if (input->PointerUp()) {
        if (Button* b = pressed_.get()) {
            UiPointer p = MakePointer(b, at, {});
            b->PointerUp(p);
            // A press ends as a drag or a click, not both, and a click needs the release to be
            // over the same button. PointerUp forces a look above, so `under` is current here.
            if (dragging_) b->onEndDrag.Invoke(p);
            else if (under == b) b->onClick.Invoke();
        }
        pressed_ = nullptr;
        dragging_ = false;
        // A lifted finger no longer points at anything, while the mouse goes on hovering.
        if (Button* old = hovered_.get(); old && !mouse) {
            old->PointerExit(MakePointer(old, at, {}));
            hovered_ = nullptr;
        }
    }
}

GlyphAtlas* UiSystem::Atlas(RenderBackend& backend) {
    // Made on first use; later calls return the same atlas whatever backend they pass.
    if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(backend);
    return atlas_.get();
}

}  // namespace rt
