#pragma once

#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace rt {

// A coloured rectangle, or a vector sprite stretched over the element's rectangle.
// (Named apart from the gfx pixel Image.)
class UiImage final : public Graphic {
public:
    const Sprite* sprite = nullptr;  // owned by the resources; null draws a plain rectangle

    // Room for a small vector shape, should a sprite be given later.
    UiImage() { KeepRoomFor(32, 96); }
    // Room for just what `sprite` draws: eighty pooled enemies carry ten marker images each.
    explicit UiImage(const Sprite* sprite);

    // Sizes the element to the sprite's pixel rectangle times `scale`.
    void SetNativeSize(float scale = 1);
    void Populate(UiMesh& mesh, const UiLayout& layout, Color color) override;

protected:
    bool SourceUnchanged() override;

private:
    struct Drawn {
        const Sprite* sprite = nullptr;
        size_t vertices = 0, triangles = 0;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn_;
};

}  // namespace rt
