/*
 * Shows an enemy's remaining hit sides as a row of arrows, with a circle that changes colour with
 * reach. Arrows live in a ring: AddHitImage wakes a hidden copy and appends it, RemoveHitImage
 * hides the oldest, and both call Layout to centre the row again. Initialize comes first when a
 * marker is reused, since it empties the ring and restores the alpha that Fade lowered.
 */
#include "combat/HitMarkers.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "ui/RelativeText.h"

namespace rt {

namespace {
constexpr Color kOutOfRange{0, 0, 0, 1};
constexpr Color kInRange{0.8745098f, 0.8745098f, 0.8745098f, 1};
}  // namespace

void HitMarkers::Initialize() {
    SetAlpha(1);
    Clear();
    if (relativeText) relativeText->Start();
    if (circle) circle->color = kOutOfRange;
}

void HitMarkers::InRange() {
    if (circle) circle->color = kInRange;
}

void HitMarkers::OutOfRange() {
    if (circle) circle->color = kOutOfRange;
}

void HitMarkers::AddHitImage(int side) {
    if (count_ == kMaxShown) return;  // more blows than fit: the oldest ones are shown
    auto& copies = side == -1 ? leftCopies : rightCopies;
    UiImage* free = nullptr;
    // An inactive object is the only sign that a copy is free; RemoveHitImage gives it back by
    // hiding it.
    for (UiImage* image : copies)
        if (image && !image->gameObject().ActiveSelf()) {
            free = image;
            break;
        }
    if (!free) return;
    // Wraps past the end: with head_ 4 and count_ 3, the new arrow goes to slot 7 % 6 = 1.
    size_t at = (head_ + count_) % kMaxShown;
    hitImages_[at] = free;
    sides_[at] = side == -1 ? -1 : 1;
    ++count_;
    free->gameObject().SetActive(true);
    Layout();
}

void HitMarkers::RemoveHitImage() {
    if (count_ == 0) return;
    if (UiImage* oldest = hitImages_[head_]) oldest->gameObject().SetActive(false);
    hitImages_[head_] = nullptr;
    head_ = (head_ + 1) % kMaxShown;
    --count_;
    Layout();
}

void HitMarkers::Clear() {
    while (count_ > 0) RemoveHitImage();
    head_ = 0;
}

int HitMarkers::ShownSide(size_t index) const {
    return index < count_ ? sides_[(head_ + index) % kMaxShown] : 0;
}

void HitMarkers::Layout() {
    // A row centred under the circle, the next blow on the left.
    float first = -0.5f * arrowSpacing * static_cast<float>(count_ > 0 ? count_ - 1 : 0);
    // Three arrows give first = -38, so they sit at -38, 0 and 38; a single one sits at 0.
    for (size_t i = 0; i < count_; ++i) {
        UiImage* image = hitImages_[(head_ + i) % kMaxShown];
        if (!image) continue;
        if (auto* rect = image->gameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition({first + arrowSpacing * static_cast<float>(i), rect->AnchoredPosition().y});
    }
}

void HitMarkers::Fade(float amount) {
    if (!cGroup) return;
    if (cGroup->alpha > 0) cGroup->alpha -= amount;
    if (cGroup->alpha < 0) cGroup->alpha = 0;
}

void HitMarkers::SetAlpha(float alpha) {
    if (cGroup) cGroup->alpha = alpha;
}

float HitMarkers::Alpha() const { return cGroup ? cGroup->alpha : 0; }

}  // namespace rt
