#include "engine/gfx/MeshRenderer.h"

#include <type_traits>

#include "engine/gfx/Camera.h"
#include "engine/gfx/ViewMap.h"
#include "engine/scene/GameObject.h"

namespace rt {

void MeshRenderer::Draw(DrawList& out, const CameraProjection& view) {
    if (!mesh || mesh->triangles.empty()) return;
    Color tint = material ? material->color() : Color::White();
    if (tint.a <= 0) return;
    const Mat4& world = transform().LocalToWorld();
    const Mat4 m = view.ToView(world);
    Mesh& k = *mesh;
    if (k.BoundsKnown()) {
        Vec3 lo = k.BoundsMin(), hi = k.BoundsMax();
        const Vec3 corners[8] = {m.MultiplyPoint({lo.x, lo.y, lo.z}), m.MultiplyPoint({hi.x, lo.y, lo.z}),
                                 m.MultiplyPoint({lo.x, hi.y, lo.z}), m.MultiplyPoint({hi.x, hi.y, lo.z}),
                                 m.MultiplyPoint({lo.x, lo.y, hi.z}), m.MultiplyPoint({hi.x, lo.y, hi.z}),
                                 m.MultiplyPoint({lo.x, hi.y, hi.z}), m.MultiplyPoint({hi.x, hi.y, hi.z})};
        if (!view.MayShow(corners)) return;
    }
    out.BeginItem(sortingOrder, view.Depth(world.MultiplyPoint(mesh->BoundsCenter())),
                  material ? material->mainTexture : 0, lit);
    // A flat mesh facing the camera: every vertex's distance is the same sum, to the bit.
    if (k.BoundsKnown() && k.BoundsMin().z == k.BoundsMax().z && m.m[2] == 0 && m.m[6] == 0) out.MarkFlat();
    const size_t count = k.vertices.size();
    const bool colored = k.colors.size() == count, mapped = k.uvs.size() == count;
    DrawVertex* added = out.AddVertices(count);
    // A mesh in its z = 0 plane (the ground, the mountains) leaves out z's term: adding the
    // zero it makes changes nothing but, at most, the sign of a zero coordinate.
    const bool planar = k.BoundsKnown() && k.BoundsMin().z == 0 && k.BoundsMax().z == 0;
    const ViewMap map = ViewMap::Of(m);
    const Lanes shade = LanesOf(tint);
    // One loop for each mix of colours, uvs and plane, so none asks per vertex.
    auto write = [&](auto withColors, auto withUvs, auto inPlane) {
        const Vec3* vertices = k.vertices.data();
        const Color* colors = k.colors.data();
        const Vec2* uvs = k.uvs.data();
#pragma GCC unroll 4
        for (size_t i = 0; i < count; ++i)
            WriteVertex(added[i], inPlane ? map.OfPlanePoint(vertices[i].xy()) : map.OfPoint(vertices[i]),
                        withColors ? LanesOf(colors[i]) * shade : shade, withUvs ? uvs[i] : Vec2{});
    };
    auto choose = [](bool b, auto&& then) { b ? then(std::true_type{}) : then(std::false_type{}); };
    choose(colored,
           [&](auto c) { choose(mapped, [&](auto u) { choose(planar, [&](auto z) { write(c, u, z); }); }); });
    if (k.TrianglesFit())
        out.UseTriangles(k.triangles);
    else
        out.AddTriangles(k.triangles);
}

}  // namespace rt
