/*
 * Fills an outline by repeatedly cutting off a convex corner that holds no other remaining point,
 * until three corners are left. The signed area picks the order of a working ring of indices, so
 * every corner test can assume counter-clockwise turns, and triples are flipped back on output.
 */
#include "engine/gfx/Triangulate.h"

namespace rt {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(std::span<const Vec2> p) {
    float area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Points on an edge count as inside so that touching vertices block an ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

bool Triangulate(std::span<const Vec2> points, std::vector<uint32_t>& out, bool keepFound) {
    size_t n = points.size();
    if (n < 3) return false;
    bool ccw = SignedArea(points) > 0;
    // Work on a counter-clockwise ring of indices.
    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(ccw ? i : n - 1 - i);
    size_t start = out.size();

    size_t guard = 2 * n;  // a full lap without an ear means the polygon is not simple
    for (size_t i = 0; ring.size() > 3;) {
        // Every cut resets the budget to two laps of the smaller ring, so only an unbroken run of
        // failed corners gets here.
        if (guard-- == 0) {
            if (!keepFound) out.resize(start);
            return false;
        }
        size_t m = ring.size();
        uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        Vec2 a = points[ia], b = points[ib], c = points[ic];
        // Strictly positive, so reflex and straight corners are not cut.
        bool ear = Cross(a, b, c) > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            uint32_t ik = ring[k];
            if (ik == ia || ik == ib || ik == ic) continue;
            if (InTriangle(points[ik], a, b, c)) ear = false;
        }
        if (ear) {
            // A clockwise square gives the ring 3, 2, 1, 0; its first corner is emitted as 2, 3,
            // 0, the outline's own direction.
            if (ccw)
                out.insert(out.end(), {ia, ib, ic});
            else
                out.insert(out.end(), {ic, ib, ia});
            // The next corner slides into slot i, so i stays put unless the last slot was removed.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 2 * ring.size();
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % m;
        }
    }
    if (Cross(points[ring[0]], points[ring[1]], points[ring[2]]) != 0) {
        if (ccw)
            out.insert(out.end(), {ring[0], ring[1], ring[2]});
        else
            out.insert(out.end(), {ring[2], ring[1], ring[0]});
    }
    return out.size() > start;  // all collinear: nothing to fill
}

}  // namespace rt
