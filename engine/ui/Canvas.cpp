/*
 * Lays out the active objects under a canvas, draws their graphics and finds which one a screen
 * point hits. Drawing and raycasting share one path: Refresh brings the flat element list up to
 * date, Place computes a layout and group state per element, and then the list is walked forwards
 * to draw or backwards to hit-test. The element list, the scale and each graphic's triangles are
 * kept between frames and remade when their recorded inputs differ. Place must follow Refresh,
 * because its results are matched to elements by index.
 */
#include "engine/ui/Canvas.h"

#include <bit>
#include <cmath>

#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

// Kept results are reused only for exactly the inputs they were made from.
uint32_t BitsOf(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace

// Blends the two ratios as logarithms, so doubling one and halving the other cancel out at match
// 0.5. A 3840 x 1080 screen against 1920 x 1080 gives w = 1, h = 0 and a scale of 2^0.5, about
// 1.41.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    // Sizes of zero or less have no usable logarithm, so the scale falls back to 1.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float w = std::log2(screen.x / reference.x);
    float h = std::log2(screen.y / reference.y);
    return std::exp2(w + (h - w) * match);
}

// The root rectangle is in canvas units: a 3840 x 2160 screen at scale 2 is 1920 x 1080 units.
UiLayout Canvas::RootLayoutFor(Vec2 screen, float scale) {
    return {UiAffine::Scale({scale, scale}), {{0, 0}, screen / scale}};
}

Vec2 Canvas::ScreenSize() const {
    if (auto* render = world().System<RenderSystem>()) return render->ScreenSize();
    if (auto* input = world().System<InputSystem>()) return input->ScreenSize();
    return referenceResolution;
}

float Canvas::ScaleFactor() const { return ScaleAt(ScreenSize()); }

float Canvas::ScaleAt(Vec2 screen) const {
    const ScaleInputs now{{BitsOf(screen.x), BitsOf(screen.y), BitsOf(referenceResolution.x),
                           BitsOf(referenceResolution.y), BitsOf(matchWidthOrHeight)}};
    if (!scaleMade_ || !(now == scaleFrom_)) {
        scale_ = ScaleFor(screen, referenceResolution, matchWidthOrHeight);
        scaleFrom_ = now;
        scaleMade_ = true;
    }
    return scale_;
}

UiLayout Canvas::RootLayout() const {
    Vec2 screen = ScreenSize();
    return RootLayoutFor(screen, ScaleAt(screen));
}

// Walks in the same order as Collect and skips inactive objects the same way; the two must change
// together. `index` is the last element matched, so the caller starts it at 0 for the root.
bool Canvas::Matches(const GameObject& object, size_t& index) const {
    for (const Transform* child : object.transform.Children()) {
        const GameObject& c = child->gameObject();
        if (!c.ActiveSelf()) continue;
        if (++index >= elements_.size()) return false;
        const Element& e = elements_[index];
        // The address is compared before anything else, and the expired token catches a listed
        // object that died and whose address was taken by a new one.
        if (e.object != &c || e.componentCount != c.Components().size() || e.life.expired()) return false;
        // Collect lists nothing below a nested canvas, so there is nothing to compare there.
        if (!e.nestedCanvas && !Matches(c, index)) return false;
    }
    return true;
}

namespace {

size_t ObjectsIn(const Transform& t) {
    size_t n = 1;
    for (const Transform* child : t.Children()) n += ObjectsIn(*child);
    return n;
}

}  // namespace

// Parents before children, earlier siblings first; inactive objects are left out.
void Canvas::Collect(const GameObject& object, int parent) const {
    // Children refer to their parent by index, since push_back may move the elements.
    int self = static_cast<int>(elements_.size());
    Element e;
    e.object = &object;
    e.life = object.LifeToken();
    e.componentCount = object.Components().size();
    e.parent = parent;
    // The parent test keeps this canvas's own object from being taken for a nested one.
    e.nestedCanvas = parent >= 0 && object.GetComponent<Canvas>();
    if (!e.nestedCanvas) {
        e.rect = object.GetComponent<RectTransform>();
        e.group = object.GetComponent<CanvasGroup>();
        e.graphic = object.GetComponent<Graphic>();
    }
    elements_.push_back(std::move(e));
    if (elements_.back().nestedCanvas) return;
    for (const Transform* child : object.transform.Children())
        if (child->gameObject().ActiveSelf()) Collect(child->gameObject(), self);
}

void Canvas::Refresh() const {
    const GameObject& root = gameObject();
    size_t index = 0;
    // Matches cannot notice objects missing from the end of the list, so the count is compared as
    // well: with 4 elements and the last one gone, index stops at 2 and 3 != 4 forces a rebuild.
    if (!elements_.empty() && elements_[0].componentCount == root.Components().size() &&
        Matches(root, index) && index + 1 == elements_.size())
        return;
    elements_.clear();
    // Room for every object under it, shown or not, so a panel coming on grows nothing; counted
    // again only when objects were added since (the list outgrew its room).
    size_t room = elements_.capacity();
    if (room == 0) Reserve(ObjectsIn(root.transform));
    Collect(root, -1);
    if (room != 0 && elements_.capacity() != room) Reserve(ObjectsIn(root.transform));
}

void Canvas::Reserve(size_t elements) const {
    elements_.reserve(elements);
    placed_.reserve(elements);
}

void Canvas::Place(const UiLayout& root) const {
    // One forward pass is enough because parents come before their children. The slot of a nested
    // canvas is not written, and its null graphic keeps later loops from reading it.
    placed_.resize(elements_.size());
    for (size_t i = 0; i < elements_.size(); ++i) {
        const Element& e = elements_[i];
        if (e.nestedCanvas) continue;
        Placed& p = placed_[i];
        if (e.parent < 0) {
            p = Placed{root};
        } else {
            const Placed& up = placed_[e.parent];
            p = up;
            p.layout = ChildLayout(up.layout, e.object->transform, e.rect);
        }
        if (const CanvasGroup* g = e.group) {
            // Starts from the parent's value, so nested groups multiply: 0.5 inside 0.5 gives
            // 0.25. The two flags can only be switched off on the way down, never back on.
            p.alpha *= g->alpha;
            p.interactable = p.interactable && g->interactable;
            p.blocksRaycasts = p.blocksRaycasts && g->blocksRaycasts;
        }
    }
}

bool Canvas::Raycast(Vec2 screenPoint, UiHit& hit) const {
    if (!IsActiveAndEnabled()) return false;
    Refresh();
    Place(RootLayout());
    // Later in drawing order is on top: the last element that catches the point wins.
    for (size_t i = elements_.size(); i-- > 0;) {
        Graphic* g = elements_[i].graphic;
        const Placed& p = placed_[i];
        // Alpha is not tested, so a fully transparent graphic can still catch the pointer.
        if (!g || !g->IsEnabled() || !g->raycastTarget || !p.blocksRaycasts) continue;
        UiAffine toLocal;
        // The point is taken into the element's own space, so rotated and scaled rectangles are
        // tested exactly. A transform that cannot be inverted, such as one with zero scale, is
        // never hit.
        if (!p.layout.toScreen.Invert(toLocal) || !p.layout.rect.Contains(toLocal.Apply(screenPoint)))
            continue;
        // A locked element still takes the hit and hides what lies beneath; the caller learns of
        // the lock through the flag.
        hit = {g, p.interactable};
        return true;
    }
    return false;
}

// The translation is left out of the compared inputs and handed to the batch at drawing time, so a
// graphic that only moves keeps its triangles. A Populate whose shape depended on the translation
// would go stale.
void Canvas::RemakeIfChanged(Graphic& g, const UiLayout& layout, Color c, float scale, GlyphAtlas* atlas) {
    const UiAffine& m = layout.toScreen;
    const UiRect& r = layout.rect;
    const Graphic::Inputs inputs{{BitsOf(m.a), BitsOf(m.b), BitsOf(m.c), BitsOf(m.d), BitsOf(r.min.x),
                                  BitsOf(r.min.y), BitsOf(r.size.x), BitsOf(r.size.y), BitsOf(c.r),
                                  BitsOf(c.g), BitsOf(c.b), BitsOf(c.a), BitsOf(scale)},
                                 atlas};
    // Asked first and always: the graphic remembers its fields for the next frame.
    const bool sameSource = g.SourceUnchanged();
    if (!sameSource || !g.keptMade_ || !(inputs == g.keptFrom_)) {
        g.kept_.Clear();
        UiMesh mesh(g.kept_, m, scale, atlas);
        g.Populate(mesh, layout, c);
        g.kept_.FindBounds();
        g.keptFrom_ = inputs;
        g.keptMade_ = true;
    }
}

// Scale and layout come from the size passed in, not from ScreenSize(), so the result fits the
// target being drawn.
void Canvas::DrawScreen(DrawList& out, Vec2 screenSize) {
    float scale = ScaleAt(screenSize);
    auto* ui = world().System<UiSystem>();
    auto* render = world().System<RenderSystem>();
    GlyphAtlas* atlas = ui && render ? ui->Atlas(render->Backend()) : nullptr;
    UiBatch batch(out, LayerSortingOrder(), screenSize.y);
    Refresh();
    Place(RootLayoutFor(screenSize, scale));
    for (size_t i = 0; i < elements_.size(); ++i) {
        Graphic* g = elements_[i].graphic;
        if (!g || !g->IsEnabled()) continue;
        Color c = g->color * g->tint;
        c.a *= placed_[i].alpha;
        // Tested before the mesh is made, so faded-out graphics cost no rebuild.
        if (c.a <= 0) continue;
        const UiLayout& layout = placed_[i].layout;
        RemakeIfChanged(*g, layout, c, scale, atlas);
        const Vec2 translation{layout.toScreen.tx, layout.toScreen.ty};
        // A marker following an enemy still far off the screen costs no copying.
        if (g->kept_.OffScreen(translation, screenSize))
            batch.Skip(g->kept_);
        else
            batch.Append(g->kept_, translation);
    }
    batch.KeepRoomForSkipped();
}

void Canvas::OnEnable() {
    // The choice is made on enabling, so changing captureOnly on an enabled canvas does not
    // register or unregister it.
    if (captureOnly) return;
    if (auto* render = world().System<RenderSystem>()) render->AddScreenLayer(*this);
    if (auto* ui = world().System<UiSystem>()) ui->AddCanvas(*this);
}

// Removal does not look at captureOnly, which may have changed since OnEnable.
void Canvas::OnDisable() {
    if (auto* render = world().System<RenderSystem>()) render->RemoveScreenLayer(*this);
    if (auto* ui = world().System<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace rt
