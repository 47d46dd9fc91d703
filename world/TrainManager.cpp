#include "world/TrainManager.h"

#include <cmath>

#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/World.h"

namespace rt {

TrainManager* TrainManager::instance = nullptr;

namespace {
constexpr float kHalf = TrainManager::vagonDistance / 2;  // a carriage's reference point is x - 1.65
constexpr float kRecycleDistance = 11.55f;                // 3.5 carriages
// An end moves only once it is this much past the limit, so a carriage just moved to the other
// end is not sent back when the camera eases back a little (that redraws its windows: flicker).
constexpr float kRecycleMargin = 1.0f;
}  // namespace

void Vagon::DrawLights(Random& random) {
    auto& children = go->transform.Children();
    for (size_t k = 0; k < lights.size(); ++k) {
        lights[k] = k < children.size() ? children[k]->gameObject().GetComponent<SpriteRenderer>() : nullptr;
        if (lights[k]) lights[k]->gameObject().SetActive(true);
    }
    for (int i = 0; i < 3; ++i) {
        auto* light = lights[static_cast<size_t>(random.Range(0, 5))];
        if (light) light->gameObject().SetActive(false);
    }
}

// Compared in the world: the carriages, the fighter and the camera sit in different parents.
float Vagon::X() const { return go->transform.Position().x; }

void TrainManager::Awake() {
    instance = this;
    if (!centerVagonObject) return;
    Random& rnd = world().random;
    wrappers_.push_back(std::make_unique<Vagon>(*centerVagonObject, rnd));
    centerVagon = wrappers_.back().get();
    vagons.push_back(centerVagon);
    Vagon* prev = centerVagon;
    for (size_t i = 0; i < trainVagonObjects.size(); ++i) {
        wrappers_.push_back(std::make_unique<Vagon>(*trainVagonObjects[i], rnd));
        Vagon* v = wrappers_.back().get();
        vagons.push_back(v);
        Vec3& p = v->go->transform.localPosition;
        if (i <= 2) {
            prev->previous = v;
            v->next = prev;
            p.x = prev->go->transform.localPosition.x - vagonDistance;
        } else {
            prev->next = v;
            v->previous = prev;
            p.x = prev->go->transform.localPosition.x + vagonDistance;
        }
        if (i == 2) {
            leftMostVagon = v;
            prev = centerVagon;
        } else {
            if (i == 5) rightMostVagon = v;
            prev = v;
        }
    }
}

void TrainManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

float TrainManager::PlayerX() const { return playerObject ? playerObject->transform.Position().x : 0; }
float TrainManager::CameraX() const { return cameraTransform ? cameraTransform->Position().x : 0; }

void TrainManager::Update() {
    if (!centerVagon) return;
    float d = (centerVagon->X() - kHalf) - PlayerX();
    if (d > kHalf)
        SetCenterVagon(-1, std::fabs(d));
    else if (d < -kHalf)
        SetCenterVagon(1, std::fabs(d));
    CheckVagonPositions();
}

void TrainManager::SetCenterVagon(int side, float distance) {
    Vagon* c = centerVagon;
    for (;;) {
        if (std::fabs((c->X() - kHalf) - PlayerX()) < distance) break;
        Vagon* n = side < 0 ? c->previous : c->next;
        if (!n) break;
        c = n;
    }
    centerVagon = c;
}

void TrainManager::CheckVagonPositions() {
    if (!leftMostVagon || !rightMostVagon || leftMostVagon == rightMostVagon) return;
    float cx = CameraX();
    Random& rnd = world().random;
    if ((leftMostVagon->X() - kHalf) - cx < -(kRecycleDistance + kRecycleMargin)) {
        // The left end is far behind: it becomes the new right end, its windows drawn again.
        Vagon* w = leftMostVagon;
        leftMostVagon = w->next;
        leftMostVagon->previous = nullptr;
        w->DrawLights(rnd);
        w->previous = rightMostVagon;
        w->next = nullptr;
        rightMostVagon->next = w;
        rightMostVagon = w;
        w->go->transform.localPosition = w->previous->go->transform.localPosition + Vec3{vagonDistance, 0, 0};
    } else if ((rightMostVagon->X() - kHalf) - cx > kRecycleDistance + kRecycleMargin) {
        Vagon* w = rightMostVagon;
        rightMostVagon = w->previous;
        rightMostVagon->next = nullptr;
        w->DrawLights(rnd);
        w->next = leftMostVagon;
        w->previous = nullptr;
        leftMostVagon->previous = w;
        leftMostVagon = w;
        w->go->transform.localPosition = w->next->go->transform.localPosition - Vec3{vagonDistance, 0, 0};
    }
}

}  // namespace rt
