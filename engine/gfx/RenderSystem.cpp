#include "engine/gfx/RenderSystem.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/gfx/Camera.h"
#include "engine/gfx/OffsetIndices.h"
#include "engine/gfx/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/util/Lanes.h"
#include "engine/util/Log.h"

namespace rt {

namespace {

// Flat drawables facing the camera give runs of one distance: the screen scale and the fog
// are worked out once a run.
struct ProjectionRun {
    float scaleDistance = 0, scale = 0, fogDistance = 0;
};

// Lighting::Shade's sums, the colour's four channels at once. Alpha comes through unchanged:
// its lane is multiplied by 1 and keeps all of itself.
class Shader {
public:
    explicit Shader(const Lighting& light)
        : ambient_{light.ambient.r, light.ambient.g, light.ambient.b, 1},
          fogColor_{light.fogColor.r, light.fogColor.g, light.fogColor.b, 0} {}
    void SetKeep(float keep) { keep_ = Lanes{keep, keep, keep, 1}; }
    template <bool kFog>
    Color Shade(const Color& color) const {
        Lanes c = LanesOf(color) * ambient_;
        if (kFog) c = fogColor_ + (c - fogColor_) * keep_;
        return ColorOf(c);
    }

private:
    Lanes ambient_, fogColor_, keep_{1, 1, 1, 1};
};

// What a world item's colours take: nothing (unlit), the ambient tint, or the tint and fog.
enum class Shading { none, ambient, fogged };

// Writes an item's screen vertices; returns the nearest distance, or the near plane's if none
// is nearer. What the loop reads is copied in first: the output could alias it otherwise, and
// every field would be read again for every vertex. A flat item's vertices all lie at the
// first one's distance, so its scale and fog are looked at once.
template <Shading kShading, bool kFlat>
float ProjectItem(const CameraProjection& proj, const Lighting& light, Shader& shader, ProjectionRun& run,
                  const DrawVertex* vertices, uint32_t count, ScreenVertex* out) {
    // Both coordinates at once: x = halfWidth + x * scale, y = height - (halfHeight + y * scale).
    // Negating is exact and commutes with rounding, so y's flip is carried by the half height
    // and the scale: -(h + y * s) is (-h) + y * (-s) to the bit, but for a zero's sign, which
    // adding the height (or 0) takes away.
    const Lanes halfFlipped{proj.halfWidth, -proj.halfHeight, 0, 0}, flipBase{0, 2 * proj.halfHeight, 0, 0},
        flipSign{1, -1, 0, 0};
    constexpr bool kFog = kShading == Shading::fogged;
    ProjectionRun r = run;
    Shader shade = shader;
    float nearest = proj.nearClip;
    Lanes scaleFlipped = Splat(r.scale) * flipSign;
    auto at = [&](float z) {
        nearest = std::min(nearest, z);
        if (z != r.scaleDistance) {
            r.scaleDistance = z;
            r.scale = proj.ScaleAt(z);
            scaleFlipped = Splat(r.scale) * flipSign;
        }
        if (kFog && z != r.fogDistance) {
            r.fogDistance = z;
            shade.SetKeep(light.FogKeep(z));
        }
    };
    if (kFlat) at(vertices[0].position.z);
#pragma GCC unroll 4  // a few instructions a vertex, its counting a third of them
    for (uint32_t v = 0; v < count; ++v) {
        const DrawVertex& dv = vertices[v];
        if (!kFlat) at(dv.position.z);
        const Lanes placed = flipBase + (halfFlipped + LoadLanes(&dv.position.x) * scaleFlipped);
        ScreenVertex& o = out[v];
        std::memcpy(static_cast<void*>(&o.position), &placed, sizeof o.position);
        o.color = kShading == Shading::none ? dv.color : shade.Shade<kFog>(dv.color);
        o.uv = dv.uv;
    }
    run = r;
    shader = shade;
    return nearest;
}

using ItemProjector = float (*)(const CameraProjection&, const Lighting&, Shader&, ProjectionRun&,
                                const DrawVertex*, uint32_t, ScreenVertex*);
// By shading, then flat.
constexpr ItemProjector kProjectItem[3][2] = {
    {ProjectItem<Shading::none, false>, ProjectItem<Shading::none, true>},
    {ProjectItem<Shading::ambient, false>, ProjectItem<Shading::ambient, true>},
    {ProjectItem<Shading::fogged, false>, ProjectItem<Shading::fogged, true>}};

// Whether `next`, drawn straight after `first`, is projected as `first`'s vertices are: same
// texture and shading, and when flat at the distance `first` was placed at, so nothing that
// projecting it on its own would work out again changes.
bool ProjectsAlike(const DrawItem& first, const DrawItem& next, const DrawVertex* vertices) {
    if (next.texture != first.texture || next.lit != first.lit || next.flat != first.flat ||
        next.clip != first.clip)
        return false;
    return !first.flat || vertices[next.firstVertex].position.z == vertices[first.firstVertex].position.z;
}

// Sorting order, then depth from far to near, as one unsigned number. Both are mapped to
// unsigned bits in their own order: an int by flipping its sign bit, a float by flipping all
// of a negative one's bits and only a positive one's sign bit (0 and -0 are one depth);
// the depth's bits are then flipped whole, so that larger depths come first.
uint64_t DrawKey(const DrawItem& item) {
    const uint32_t order = static_cast<uint32_t>(item.sortingOrder) ^ 0x80000000u;
    uint32_t depth = std::bit_cast<uint32_t>(item.depth == 0 ? 0.f : item.depth);
    depth = (depth & 0x80000000u) ? ~depth : depth | 0x80000000u;
    return uint64_t{order} << 32 | ~depth;
}

// Colours reach the screen as bytes: an alpha that rounds to 255 lets nothing under it through.
constexpr float kShowsOpaque = 254.5f / 255;

// Whether the item's last two triangles are one untextured rectangle over every pixel centre
// of the screen, in one colour that shows fully opaque; that colour goes to `colour`.
bool CoversScreen(const DrawList& list, const DrawItem& item, Vec2 screen, Color& colour) {
    if (item.texture != 0 || item.indexCount < 6) return false;
    const uint32_t* last = list.Indices(item) + item.indexCount - 6;
    const DrawVertex* v = &list.vertices[item.firstVertex];
    const Color c = v[last[0]].color;
    Vec2 lo = v[last[0]].position.xy(), hi = lo;
    for (int i = 0; i < 6; ++i) {
        const DrawVertex& p = v[last[i]];
        if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a < kShowsOpaque)
            return false;
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    if (!(lo.x < 0.5f && lo.y < 0.5f && hi.x > screen.x - 0.5f && hi.y > screen.y - 0.5f)) return false;
    // Each vertex must be a corner of that rectangle (bit 0: right, bit 1: bottom); two
    // triangles of three corners each, leaving out opposite corners, fill it.
    int corners[6];
    for (int i = 0; i < 6; ++i) {
        const Vec3& p = v[last[i]].position;
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
        corners[i] = (p.x == hi.x) | (p.y == hi.y) << 1;
    }
    auto leftOut = [](const int* t) {
        return t[0] == t[1] || t[1] == t[2] || t[0] == t[2] ? -1 : 6 - t[0] - t[1] - t[2];
    };
    const int a = leftOut(corners), b = leftOut(corners + 3);
    if (a < 0 || b < 0 || (a ^ b) != 3) return false;
    colour = {c.r, c.g, c.b, 1};
    return true;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    renderers_.reserve(512);
    order_.reserve(1024);
}

RenderSystem::~RenderSystem() {
    blurPass_.Release();
    if (captureTarget_) backend_->DestroyTexture(captureTarget_);
}

void RenderSystem::AddRenderer(Renderer& r) {
    if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end()) renderers_.push_back(&r);
}

// Order is kept so equal sort keys draw in the order the renderers appeared.
void RenderSystem::RemoveRenderer(Renderer& r) { std::erase(renderers_, &r); }

void RenderSystem::AddScreenLayer(ScreenLayer& layer) {
    if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end()) layers_.push_back(&layer);
}

void RenderSystem::RemoveScreenLayer(ScreenLayer& layer) {
    std::erase(layers_, &layer);
    if (curtain == &layer) curtain = nullptr;
}

void RenderSystem::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
    if (!mainCamera && camera.isMain) mainCamera = &camera;
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase(cameras_, &camera);
    if (mainCamera != &camera) return;
    mainCamera = nullptr;
    for (Camera* c : cameras_)
        if (c->isMain) {
            mainCamera = c;
            break;
        }
}

void RenderSystem::Render(World& world) {
    frame_ = world.clock.frameCount;
    if (!mainCamera)
        for (Camera* c : cameras_)
            if (c->isMain) {
                mainCamera = c;
                break;
            }
    SortScreenLayers();
    if (Color closed; CurtainClosed(closed)) {
        backend_->BeginFrame(closed);
        return;
    }
    backend_->BeginFrame(clearColor);
    if (mainCamera) {
        bool blurred =
            blur.enabled && blur.blurSize > 0 && blurPass_.Begin(*backend_, ScreenSize(), clearColor);
        DrawWorld(*mainCamera);
        if (blurred) {
            batcher_.Flush(*backend_);
            blurPass_.End(*backend_, blur.blurSize);
        }
    }
    DrawScreenLayers();
}

void RenderSystem::Present(World&) { backend_->Present(); }

void RenderSystem::SortWorldItems() {
    const auto& items = worldList_.items;
    order_.resize(items.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = {DrawKey(items[i]), i};
    std::sort(order_.begin(), order_.end(), [](const DrawOrder& a, const DrawOrder& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
}

void RenderSystem::DrawWorld(const Camera& camera) {
    worldView_ = camera.Projection(ScreenSize());
    worldList_.Clear();
    {
        // Drawing moves nothing: siblings under the moving root share their ancestors' check.
        const Transform::ReadOnlyPass readOnly;
        // Clips are worked out for the main camera's view of this frame.
        const bool clips = &camera == mainCamera;
        for (size_t i = 0; i < renderers_.size(); ++i) {
            Renderer* r = renderers_[i];
            if (!r->IsActiveAndEnabled()) continue;
            const ScreenRect* clip = clips ? r->ClipIn(frame_) : nullptr;
            const size_t firstItem = worldList_.items.size();
            r->Draw(worldList_, worldView_);
            if (clip)
                for (size_t k = firstItem; k < worldList_.items.size(); ++k) worldList_.items[k].clip = *clip;
        }
    }
    SortWorldItems();
    const Lighting light = lighting;
    ProjectionRun run{0, worldView_.ScaleAt(0), 0};
    Shader shade(light);
    shade.SetKeep(light.FogKeep(0));
    const Shading litShading = light.fog ? Shading::fogged : Shading::ambient;
    const auto& items = worldList_.items;
    for (size_t k = 0; k < order_.size();) {
        const DrawItem& first = items[order_[k].index];
        if (first.indexCount == 0) {
            ++k;
            continue;
        }
        // Items next to each other in the list and in the order, shaded alike, are projected in
        // one go (the stars, a carriage's parts): the same sums as one by one.
        size_t end = k + 1;
        uint32_t vertexCount = first.vertexCount;
        for (; end < order_.size(); ++end) {
            const DrawItem& next = items[order_[end].index];
            if (next.indexCount == 0 || next.firstVertex != first.firstVertex + vertexCount ||
                !ProjectsAlike(first, next, worldList_.vertices.data()))
                break;
            vertexCount += next.vertexCount;
        }
        batcher_.Use(*backend_, first.texture, first.clip);
        const int base = batcher_.VertexCount();
        const DrawVertex* vertices = &worldList_.vertices[first.firstVertex];
        // Room taken item by item, so the batch grows as it would one by one.
        ScreenVertex* out = nullptr;
        for (size_t j = k; j < end; ++j) out = batcher_.AppendVertices(items[order_[j].index].vertexCount);
        out -= vertexCount - items[order_[end - 1].index].vertexCount;
        const float nearest =
            kProjectItem[static_cast<int>(first.lit ? litShading : Shading::none)][first.flat](
                worldView_, light, shade, run, vertices, vertexCount, out);
        for (uint32_t placed = 0; k < end; ++k) {
            const DrawItem& item = items[order_[k].index];
            // Rare: only then is each vertex's side worked out, for the items with one behind.
            bool anyBehind = false;
            if (nearest < worldView_.nearClip) {
                behind_.resize(item.vertexCount);
                for (uint32_t v = 0; v < item.vertexCount; ++v) {
                    behind_[v] = vertices[placed + v].position.z < worldView_.nearClip;
                    anyBehind |= behind_[v] != 0;
                }
            }
            AppendTriangles(worldList_, item, base + static_cast<int>(placed),
                            anyBehind ? behind_.data() : nullptr);
            placed += item.vertexCount;
        }
    }
    // Not flushed here: the screen pass may continue the last run.
}

Vec3 RenderSystem::WorldPoint(const DrawVertex& v) const {
    return worldView_.viewToWorld.MultiplyPoint(v.position);
}

void RenderSystem::AppendTriangles(const DrawList& list, const DrawItem& item, int base,
                                   const uint8_t* behind) {
    int* out = batcher_.AppendIndices(item.indexCount);
    const uint32_t* t = list.Indices(item);
    if (!behind) {
        OffsetIndices(t, item.indexCount, base, out);
        return;
    }
    // Triangles that reach behind the camera are dropped rather than clipped.
    size_t kept = 0;
    for (uint32_t k = 0; k + 2 < item.indexCount; k += 3, t += 3) {
        if (behind[t[0]] || behind[t[1]] || behind[t[2]]) continue;
        for (int i = 0; i < 3; ++i) out[kept++] = base + static_cast<int>(t[i]);
    }
    batcher_.DropIndices(item.indexCount - kept);
}

void RenderSystem::SortScreenLayers() {
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < layers_.size(); ++i)
        for (size_t j = i; j > 0 && layers_[j]->LayerSortingOrder() < layers_[j - 1]->LayerSortingOrder();
             --j)
            std::swap(layers_[j], layers_[j - 1]);
}

bool RenderSystem::CurtainClosed(Color& colour) {
    if (!curtain || layers_.empty() || layers_.back() != curtain) return false;
    // Only the curtain is asked for its triangles; what lies under it is never made.
    screenList_.Clear();
    curtain->DrawScreen(screenList_, ScreenSize());
    for (auto item = screenList_.items.rbegin(); item != screenList_.items.rend(); ++item)
        if (item->indexCount > 0) return CoversScreen(screenList_, *item, ScreenSize(), colour);
    return false;
}

void RenderSystem::DrawScreenLayers() {
    screenList_.Clear();
    Vec2 screen = ScreenSize();
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i]->DrawScreen(screenList_, screen);
    DrawScreenList();
}

void RenderSystem::DrawScreenList() {
    for (const DrawItem& item : screenList_.items) {
        if (item.indexCount == 0) continue;
        batcher_.Use(*backend_, item.texture, item.clip);
        const int base = batcher_.VertexCount();
        ScreenVertex* out = batcher_.AppendVertices(item.vertexCount);
        const DrawVertex* vertices = &screenList_.vertices[item.firstVertex];
        for (uint32_t v = 0; v < item.vertexCount; ++v)
            out[v] = {vertices[v].position.xy(), vertices[v].color, vertices[v].uv};
        AppendTriangles(screenList_, item, base, nullptr);
    }
    batcher_.Flush(*backend_);
}

bool RenderSystem::CaptureWorld(const Camera& camera, Image& out, ScreenLayer* overlay) {
    Vec2 screen = ScreenSize();
    if (!captureTarget_ || !(captureSize_ == screen)) {
        if (captureTarget_) backend_->DestroyTexture(captureTarget_);
        captureTarget_ = backend_->CreateRenderTarget(static_cast<int>(screen.x), static_cast<int>(screen.y));
        captureSize_ = screen;
    }
    if (!captureTarget_) {
        LogWarning("gfx: no render target for a capture");
        return false;
    }
    backend_->SetRenderTarget(captureTarget_);
    backend_->Clear(clearColor);
    DrawWorld(camera);
    if (overlay) {
        screenList_.Clear();
        overlay->DrawScreen(screenList_, screen);
        DrawScreenList();
    }
    batcher_.Flush(*backend_);
    bool ok = backend_->ReadPixels(out);
    backend_->SetRenderTarget(0);
    return ok;
}

}  // namespace rt
