#include "engine/gfx/RenderSystem.h"

#include <algorithm>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/util/Log.h"

namespace rt {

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

void RenderSystem::RemoveScreenLayer(ScreenLayer& layer) { std::erase(layers_, &layer); }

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

void RenderSystem::Render(World&) {
    if (!mainCamera)
        for (Camera* c : cameras_)
            if (c->isMain) {
                mainCamera = c;
                break;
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
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [&items](uint32_t a, uint32_t b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        return a < b;
    });
}

void RenderSystem::DrawWorld(const Camera& camera) {
    Vec2 screen = ScreenSize();
    const CameraProjection proj = camera.Projection(screen);
    worldList_.Clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        if (r->IsActiveAndEnabled()) r->Draw(worldList_, proj);
    }
    SortWorldItems();

    // Flat drawables facing the camera give runs of one distance: fog is worked out once a run.
    float fogDistance = 0, fogKeep = lighting.FogKeep(0);
    for (uint32_t index : order_) {
        const DrawItem& item = worldList_.items[index];
        if (item.indexCount == 0) continue;
        batcher_.Use(*backend_, item.texture);
        const int base = batcher_.VertexCount();
        const DrawVertex* vertices = &worldList_.vertices[item.firstVertex];
        ScreenVertex* out = batcher_.AppendVertices(item.vertexCount);
        const bool fogged = item.lit && lighting.fog;
        float nearest = proj.nearClip;
        for (uint32_t v = 0; v < item.vertexCount; ++v) {
            const DrawVertex& dv = vertices[v];
            Vec3 view = proj.WorldToView(dv.position);
            nearest = std::min(nearest, view.z);
            Vec3 s = proj.ViewToScreen(view);
            if (fogged && view.z != fogDistance) {
                fogDistance = view.z;
                fogKeep = lighting.FogKeep(view.z);
            }
            out[v] = {{s.x, screen.y - s.y}, item.lit ? lighting.Shade(dv.color, fogKeep) : dv.color, dv.uv};
        }
        const uint8_t* behind = nullptr;
        if (nearest < proj.nearClip) {  // rare: only then is each vertex's side worked out
            behind_.resize(item.vertexCount);
            for (uint32_t v = 0; v < item.vertexCount; ++v)
                behind_[v] = proj.WorldToView(vertices[v].position).z < proj.nearClip;
            behind = behind_.data();
        }
        AppendTriangles(worldList_, item, base, behind);
    }
    // Not flushed here: the screen pass may continue the last run.
}

void RenderSystem::AppendTriangles(const DrawList& list, const DrawItem& item, int base,
                                   const uint8_t* behind) {
    int* out = batcher_.AppendIndices(item.indexCount);
    size_t kept = 0;
    const uint32_t* t = &list.indices[item.firstIndex];
    for (uint32_t k = 0; k + 2 < item.indexCount; k += 3, t += 3) {
        uint32_t a = t[0] - item.firstVertex, b = t[1] - item.firstVertex, c = t[2] - item.firstVertex;
        if (a >= item.vertexCount || b >= item.vertexCount || c >= item.vertexCount) continue;
        // Triangles that reach behind the camera are dropped rather than clipped.
        if (behind && (behind[a] || behind[b] || behind[c])) continue;
        out[kept++] = base + static_cast<int>(a);
        out[kept++] = base + static_cast<int>(b);
        out[kept++] = base + static_cast<int>(c);
    }
    batcher_.DropIndices(item.indexCount - kept);
}

void RenderSystem::DrawScreenLayers() {
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < layers_.size(); ++i)
        for (size_t j = i; j > 0 && layers_[j]->LayerSortingOrder() < layers_[j - 1]->LayerSortingOrder();
             --j)
            std::swap(layers_[j], layers_[j - 1]);
    screenList_.Clear();
    Vec2 screen = ScreenSize();
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i]->DrawScreen(screenList_, screen);
    DrawScreenList();
}

void RenderSystem::DrawScreenList() {
    for (const DrawItem& item : screenList_.items) {
        if (item.indexCount == 0) continue;
        batcher_.Use(*backend_, item.texture);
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
