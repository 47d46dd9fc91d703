#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/util/Color.h"

namespace rt {

// Named colour properties and an optional texture, shared by the renderers that use it.
// "_Color" is the main colour that tints everything drawn with the material.
class Material final {
public:
    static constexpr std::string_view kMainColor = "_Color";

    TextureId mainTexture = 0;

    void SetColor(std::string_view name, Color c);
    // White for a property that was never set.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    Color color() const { return main_; }

private:
    Color main_{1, 1, 1, 1};
    std::vector<std::pair<std::string, Color>> others_;
};

}  // namespace rt
