#pragma once

#include <array>
#include <cstdint>

#include "engine/gfx/DrawList.h"
#include "engine/ui/Graphic.h"

namespace rt {

// A texture (a captured screenshot, a downloaded picture) over the element's rectangle.
class RawImage final : public Graphic {
public:
    TextureId texture = 0;  // 0 draws the colour alone
    // The part of the texture shown, (0, 0) its bottom-left and (1, 1) its top-right.
    UiRect uvRect{{0, 0}, {1, 1}};

    RawImage() { KeepRoomFor(4, 6); }

    void Populate(UiMesh& mesh, const UiLayout& layout, Color color) override;

protected:
    bool SourceUnchanged() override;

private:
    struct Drawn {
        TextureId texture = 0;
        std::array<uint32_t, 4> uvRect{};  // bit for bit
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn_;
};

}  // namespace rt
