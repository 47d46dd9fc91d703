#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace rt {

namespace {

struct Branch {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Visits every active object under `object` in drawing order (parents before children,
// earlier siblings first). A canvas nested inside draws itself and is skipped here.
template <class Visit>
void Walk(GameObject& object, const UiLayout& layout, Branch branch, Visit& visit) {
    if (auto* group = object.GetComponent<CanvasGroup>()) {
        branch.alpha *= group->alpha;
        branch.interactable = branch.interactable && group->interactable;
        branch.blocksRaycasts = branch.blocksRaycasts && group->blocksRaycasts;
    }
    visit(object, layout, branch);
    for (Transform* child : object.transform.Children()) {
        GameObject& c = child->gameObject();
        if (!c.ActiveSelf() || c.GetComponent<Canvas>()) continue;
        Walk(c, ChildLayout(layout, c), branch, visit);
    }
}

}  // namespace

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    float w = std::log2(screen.x / reference.x);
    float h = std::log2(screen.y / reference.y);
    return std::exp2(w + (h - w) * match);
}

UiLayout Canvas::RootLayoutFor(Vec2 screen, float scale) {
    return {UiAffine::Scale({scale, scale}), {{0, 0}, screen / scale}};
}

Vec2 Canvas::ScreenSize() const {
    if (auto* render = world().System<RenderSystem>()) return render->ScreenSize();
    if (auto* input = world().System<InputSystem>()) return input->ScreenSize();
    return referenceResolution;
}

float Canvas::ScaleFactor() const { return ScaleFor(ScreenSize(), referenceResolution, matchWidthOrHeight); }

UiLayout Canvas::RootLayout() const { return RootLayoutFor(ScreenSize(), ScaleFactor()); }

bool Canvas::Raycast(Vec2 screenPoint, UiHit& hit) const {
    if (!IsActiveAndEnabled()) return false;
    bool found = false;
    auto visit = [&](GameObject& object, const UiLayout& layout, const Branch& branch) {
        auto* g = object.GetComponent<Graphic>();
        if (!g || !g->IsEnabled() || !g->raycastTarget || !branch.blocksRaycasts) return;
        UiAffine toLocal;
        if (!layout.toScreen.Invert(toLocal) || !layout.rect.Contains(toLocal.Apply(screenPoint))) return;
        hit = {g, branch.interactable};  // later in drawing order is on top
        found = true;
    };
    Walk(gameObject(), RootLayout(), Branch{}, visit);
    return found;
}

void Canvas::DrawScreen(DrawList& out, Vec2 screenSize) {
    float scale = ScaleFor(screenSize, referenceResolution, matchWidthOrHeight);
    auto* ui = world().System<UiSystem>();
    auto* render = world().System<RenderSystem>();
    GlyphAtlas* atlas = ui && render ? ui->Atlas(render->Backend()) : nullptr;
    UiMesh mesh(out, LayerSortingOrder(), screenSize, scale, atlas);
    auto visit = [&](GameObject& object, const UiLayout& layout, const Branch& branch) {
        auto* g = object.GetComponent<Graphic>();
        if (!g || !g->IsEnabled()) return;
        Color c = g->color * g->tint;
        c.a *= branch.alpha;
        if (c.a <= 0) return;
        g->Populate(mesh, layout, c);
    };
    Walk(gameObject(), RootLayoutFor(screenSize, scale), Branch{}, visit);
    if (ui) ui->UploadGlyphs();
}

void Canvas::OnEnable() {
    if (auto* render = world().System<RenderSystem>()) render->AddScreenLayer(*this);
    if (auto* ui = world().System<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* render = world().System<RenderSystem>()) render->RemoveScreenLayer(*this);
    if (auto* ui = world().System<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace rt
