#pragma once

#include <vector>

#include "engine/gfx/Gradient.h"
#include "engine/scene/Component.h"

namespace rt {

class Overcast;
class SpriteRenderer;
class Transform;

// The day/night cycle. One phase t (0 full day, 0.3-0.7 full night, stored as "AmbientTime")
// turns through the gradients into the ambient and fog colours, the sun and moon strengths and
// the sky's turn. Stars, window lights and the player's glows are touched only when the night's
// visibility changes; rain and snow bring their own fog colour and hide the sun and moon.
class AmbientLight final : public Component {
public:
    float speed = 0.1f;
    Gradient ambientLight;
    Gradient fog;
    Gradient sunFlarePower;  // only the alpha is used
    Gradient moonFlarePower;
    Transform* skyPlane = nullptr;
    FloatCurve rotationCurve;  // degrees by phase
    Color ambientLightColor, fogColor;
    float t = 0.7f;
    SpriteRenderer* sunFlare = nullptr;
    SpriteRenderer* moonFlare = nullptr;
    std::vector<SpriteRenderer*> playerGlows;
    float starAlpha = -1;
    float glowFactor = 0.4f;
    Color rainFog, snowFog;
    // Mixed into the sky's colours as the fog thickens past its clear density, so rain and
    // snow come under an overcast sky; the sky, stars, sun and moon are drawn through it.
    Overcast* overcast = nullptr;

    void Start() override;
    void Update() override;
    void UpdatePlayerGlow();
    // The night's visibility at phase t, before fog; wraps t to 0 once it passes 1.
    static float NightVisibility(float& t);

private:
    void ApplyNightVisibility();
};

}  // namespace rt
