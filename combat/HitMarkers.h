#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace rt {

class CanvasGroup;
class RelativeText;
class UiImage;

// The small marker over an enemy: a circle that lights up while the enemy is in the fighter's
// reach, and one arrow per remaining hit side, oldest first.
class HitMarkers final : public Component {
public:
    static constexpr size_t kMaxShown = 6;
    static constexpr float arrowSpacing = 38;  // canvas units between arrow centres

    CanvasGroup* cGroup = nullptr;
    UiImage* circle = nullptr;
    UiImage* leftTemplate = nullptr;
    UiImage* rightTemplate = nullptr;
    RelativeText* relativeText = nullptr;
    // Copies of the two templates made with the marker (hidden until used), so showing an
    // arrow never creates an object.
    std::vector<UiImage*> leftCopies;
    std::vector<UiImage*> rightCopies;

    void Initialize();
    void InRange();
    void OutOfRange();
    void AddHitImage(int side);
    void RemoveHitImage();
    // Hides every arrow.
    void Clear();
    // Lowers the alpha by `amount`, never below 0.
    void Fade(float amount);
    void SetAlpha(float alpha);
    float Alpha() const;
    size_t ShownCount() const { return count_; }
    // The side of the arrow at `index` (0 is the oldest), 0 beyond the shown ones.
    int ShownSide(size_t index) const;

private:
    void Layout();
    std::array<UiImage*, kMaxShown> hitImages_{};  // a ring: head_ is the oldest
    std::array<int, kMaxShown> sides_{};
    size_t head_ = 0;
    size_t count_ = 0;
};

}  // namespace rt
