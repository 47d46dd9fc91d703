#include "world/MountainGenerator.h"

#include <cmath>

#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/scene/World.h"
#include "world/Triangulator.h"

namespace rt {

namespace {
constexpr float kBase = -200;  // the outline closes along this depth
}

void MountainGenerator::Start() {
    yOffset = transform().Position().y;
    Generate();
}

float MountainGenerator::CameraX() {
    if (!camera)
        if (auto* render = world().System<RenderSystem>()) camera = render->mainCamera;
    return camera ? camera->transform().Position().x : 0;
}

void MountainGenerator::PickSteps(int steps, int keep) {
    candidates_.clear();
    for (int k = 1; k <= steps - 2; ++k) candidates_.push_back(k);
    Random& rnd = world().random;
    for (int remove = steps - keep - 2; remove > 0 && !candidates_.empty(); --remove)
        candidates_.erase(candidates_.begin() + rnd.Range(0, static_cast<int>(candidates_.size())));
}

void MountainGenerator::AddSpikes(Vec2 from, Vec2 step, float unit) {
    Random& rnd = world().random;
    for (int k : candidates_) {
        float u = rnd.Range(0.3f * scale, unit);
        float s = rnd.Range(1.5f * scale, 3 * scale);
        Vec2 p = from + step * static_cast<float>(k);
        Vec2 along = step * (u / unit);
        vertices2D.push_back(p - along);
        vertices2D.push_back({p.x, p.y + s});
        vertices2D.push_back(p + along);
    }
}

void MountainGenerator::Generate() {
    Random& rnd = world().random;
    float unit = scale * 0.5f;
    vertices2D.clear();
    heightList.clear();
    vertices2D.push_back({0, kBase});
    vertices2D.push_back({0, 0});
    heightList[0] = 0;
    float peakPast30 = 0;
    bool found30 = false;
    for (int i = 0; i < numberOfHills; ++i) {
        Vec2 start = vertices2D.back();
        float h = rnd.Range(3.f, 10.f) * scale;
        float w = rnd.Range(6.f, 12.f) * scale;
        float d = rnd.Range(0.1f - h, h - 0.1f);
        Vec2 peak{start.x + w, start.y + h};
        Vec2 foot{peak.x + w * (h - d) / h, start.y + d};
        int up = static_cast<int>((peak.x - start.x) / unit * 0.5f);
        int down = static_cast<int>((foot.x - peak.x) / unit * 0.5f);
        int keepUp = static_cast<int>(rnd.Range(0.f, static_cast<float>(up) / 1.5f));
        int keepDown = static_cast<int>(rnd.Range(0.f, static_cast<float>(down) / 1.5f));
        // Draw order: the up-slope's removals, its spikes, then the down-slope's.
        PickSteps(up, keepUp);
        if (up > 0) AddSpikes(start, (peak - start) / static_cast<float>(up), unit);
        vertices2D.push_back(peak);
        PickSteps(down, keepDown);
        if (down > 0) AddSpikes(peak, (foot - peak) / static_cast<float>(down), unit);
        vertices2D.push_back(foot);
        int key = static_cast<int>(peak.x);
        heightList.try_emplace(key, peak.y);
        if (!found30 && key >= 30) {
            found30 = true;
            peakPast30 = peak.y;
        }
    }
    vertices2D.push_back({vertices2D.back().x, kBase});

    mesh_ = std::make_shared<Mesh>();
    for (Vec2 v : vertices2D) mesh_->vertices.push_back({v.x, v.y, 0});
    mesh_->triangles = Triangulator(vertices2D).Triangulate();
    mesh_->RecalculateBounds();
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
    renderer->mesh = mesh_;
    renderer->material = material;
    renderer->sortingOrder = sortingOrder;

    lastYTarget = yOffset - peakPast30;
    Vec3 p = transform().Position();
    transform().SetPosition({p.x, lastYTarget, p.z});
}

void MountainGenerator::LateUpdate() {
    Vec3 p = transform().Position();
    auto it = heightList.find(static_cast<int>(CameraX() - p.x));
    if (it != heightList.end()) lastYTarget = yOffset - it->second;
    float f = std::clamp(world().clock.deltaTime / 20, 0.f, 1.f);
    transform().SetPosition({p.x, p.y + (lastYTarget - p.y) * f, p.z});
}

}  // namespace rt
