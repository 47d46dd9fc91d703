#pragma once

#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/scene/Ref.h"

namespace rt {

// A jagged bolt between two objects, shaped anew from the world's random generator each
// time it fires; it follows its ends while it fades.
class LightningBolt final : public Renderer {
public:
    Ref<GameObject> source;
    Ref<GameObject> destination;
    Color color{0.85f, 0.9f, 1, 1};
    Color glowColor{0.5f, 0.6f, 1, 0.35f};
    float width = 0.08f;
    float glowWidth = 0.5f;
    float duration = 0.25f;  // seconds of game time to fade out
    float chaos = 0.15f;     // sideways jitter as a share of the bolt's length
    int generations = 5;     // halvings: 2^generations segments

    void Fire();
    bool IsVisible() const;
    // Sideways offsets of the bolt's points as shares of its length (ends are 0).
    const std::vector<float>& Offsets() const { return offsets_; }

    void Awake() override;
    void Draw(DrawList& out, const CameraProjection& view) override;

private:
    // A ribbon along the bolt, its centre line in `c` and its edges at `edgeAlpha` of that.
    void Strip(DrawList& out, const CameraProjection& view, Vec3 from, Vec3 to, float halfWidth, Color c,
               float edgeAlpha);

    std::vector<float> offsets_;
    double firedAt_ = -1;
    bool fired_ = false;
};

}  // namespace rt
