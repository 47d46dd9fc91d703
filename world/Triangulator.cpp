/*
 * Turns stored outline points into triangle indices, three per triangle, and logs when the fill is
 * incomplete.
 */
#include "world/Triangulator.h"

#include "engine/gfx/Triangulate.h"
#include "engine/util/Log.h"

namespace rt {

std::vector<uint32_t> Triangulator::Triangulate() const {
    std::vector<uint32_t> indices;
    // Fewer than three points can't form a triangle, so that failure goes unlogged.
    if (!rt::Triangulate(m_points, indices, true) && m_points.size() >= 3)
        LogInfo("mountains: outline of ", m_points.size(), " points only partly filled (", indices.size() / 3,
                " triangles)");
    return indices;
}

}  // namespace rt
