#pragma once

#include <cstdint>
#include <vector>

#include "engine/util/Vec.h"

namespace rt {

// Cuts a mountain outline into triangles. An outline whose spikes overlap makes it give up
// early; what it cut until then is kept, so the rest of that range is simply not filled.
class Triangulator final {
public:
    explicit Triangulator(std::vector<Vec2> points) : m_points(std::move(points)) {}

    std::vector<uint32_t> Triangulate() const;

private:
    std::vector<Vec2> m_points;
};

}  // namespace rt
