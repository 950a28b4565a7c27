/*
 * Generates meshes by filling a Builder with vertices and triangles, which Finish then moves into
 * a Mesh. Round shapes go through LatheInto, which spins a (radius, height) profile about the y
 * axis; boxes and grids add their faces directly. Winding is settled in Builder::Tri, so callers
 * supply a rough outward direction instead of a careful corner order. Builders that replace the
 * estimated normals must do so before Finish, because the tangents are computed there. Shared
 * keeps one mesh per kind, made on first request.
 */
#include "engine/render/MeshPrimitives.h"

#include <array>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

// Collects vertices and triangles; triangles are turned to face along a hint
// so every builder gets the clockwise-from-outside rule right.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::vector<int32_t>> tris{1};
    int sub = 0;

    // Grows the three vertex arrays together, so one index fits them all, and returns that index
    // for use in Tri.
    int32_t Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<int32_t>(v.size() - 1);
    }
    void Tri(int32_t a, int32_t b, int32_t c, const Vector3& outward) {
        // Uses the same cross product as Mesh::RecalculateNormals, so both agree on the front. For
        // (0,0,0), (1,0,0), (0,1,0) it gives (0,0,1); with an outward hint of (0,0,-1) the dot
        // product is -1 and the triangle is stored as a, c, b.
        const Vector3 face = Vector3::Cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                                            v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
        auto& list = tris[static_cast<size_t>(sub)];
        if (Vector3::Dot(face, outward) < 0.0f) list.insert(list.end(), {a, c, b});
        else list.insert(list.end(), {a, b, c});
    }
    // a b c d around the quad.
    void QuadFace(int32_t a, int32_t b, int32_t c, int32_t d, const Vector3& outward) {
        // Splits along the a-c diagonal, so the corners must follow the perimeter; a crossed order
        // would make the halves overlap.
        Tri(a, b, c, outward);
        Tri(a, c, d, outward);
    }
    void Sub(int s) {
        // Later Tri calls append to this list until Sub is called again. The index must not be
        // negative.
        sub = s;
        if (static_cast<int>(tris.size()) <= s) tris.resize(static_cast<size_t>(s) + 1);
    }
    // A flat box face by centre, outward normal and two half axes.
    void BoxFace(const Vector3& c, const Vector3& nrm, const Vector3& du, const Vector3& dv) {
        // Each face gets four vertices of its own, so its normal is not shared with neighbouring
        // faces and the edges stay sharp.
        const int32_t a = Add(c - du - dv, nrm, {0, 0});
        const int32_t b = Add(c + du - dv, nrm, {1, 0});
        const int32_t d = Add(c + du + dv, nrm, {1, 1});
        const int32_t e = Add(c - du + dv, nrm, {0, 1});
        QuadFace(a, b, d, e, nrm);
    }
    // The half sizes run from the centre to each face. Six separate faces make 24 vertices and 12
    // triangles.
    void Box(const Vector3& center, const Vector3& half) {
        BoxFace(center + Vector3(half.x, 0, 0), Vector3::right, Vector3(0, 0, half.z), Vector3(0, half.y, 0));
        BoxFace(center - Vector3(half.x, 0, 0), Vector3::left, Vector3(0, 0, half.z), Vector3(0, half.y, 0));
        BoxFace(center + Vector3(0, half.y, 0), Vector3::up, Vector3(half.x, 0, 0), Vector3(0, 0, half.z));
        BoxFace(center - Vector3(0, half.y, 0), Vector3::down, Vector3(half.x, 0, 0), Vector3(0, 0, half.z));
        BoxFace(center + Vector3(0, 0, half.z), Vector3::forward, Vector3(half.x, 0, 0), Vector3(0, half.y, 0));
        BoxFace(center - Vector3(0, 0, half.z), Vector3::back, Vector3(half.x, 0, 0), Vector3(0, half.y, 0));
    }
    // A cylinder along z (wheels).
    void CylinderZ(const Vector3& center, float radius, float halfWidth, int segments) {
        for (int side = -1; side <= 1; side += 2) {
            const Vector3 nrm(0, 0, static_cast<float>(side));
            const int32_t mid = Add(center + nrm * halfWidth, nrm, {0.5f, 0.5f});
            int32_t first = -1, prev = -1;
            // Runs one step past the last segment so that the fan closes on a repeat of the first
            // rim point: 20 segments give 21 rim vertices and 20 triangles.
            for (int i = 0; i <= segments; ++i) {
                const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
                const Vector3 p = center + Vector3(std::cos(a) * radius, std::sin(a) * radius, halfWidth * side);
                const int32_t cur = Add(p, nrm, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
                if (prev >= 0) Tri(mid, prev, cur, nrm);
                else first = cur;
                prev = cur;
            }
            (void)first;
        }
        // The wall has its own vertices with radial normals, apart from the caps, so the rim stays
        // a hard edge while neighbouring wall segments shade smoothly.
        for (int i = 0; i < segments; ++i) {
            const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
            const Vector3 n0(std::cos(a0), std::sin(a0), 0), n1(std::cos(a1), std::sin(a1), 0);
            const int32_t p0 = Add(center + n0 * radius - Vector3(0, 0, halfWidth), n0, {0, 0});
            const int32_t p1 = Add(center + n1 * radius - Vector3(0, 0, halfWidth), n1, {1, 0});
            const int32_t p2 = Add(center + n1 * radius + Vector3(0, 0, halfWidth), n1, {1, 1});
            const int32_t p3 = Add(center + n0 * radius + Vector3(0, 0, halfWidth), n0, {0, 1});
            QuadFace(p0, p1, p2, p3, (n0 + n1) * 0.5f);
        }
    }
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto m = std::make_unique<Mesh>();
        m->SetName(name);
        // Vertices go in before triangles, since SetTriangles drops indices that have no vertex
        // yet. The arrays are moved out, so a Builder can be finished once.
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUVs(std::move(uv));
        m->SetSubMeshCount(static_cast<int>(tris.size()));
        for (size_t i = 0; i < tris.size(); ++i) m->SetTriangles(std::move(tris[i]), static_cast<int>(i));
        m->RecalculateBounds();
        m->RecalculateTangents();
        return m;
    }
};

// Appends segments + 1 columns of profile points, then the strips between them, then flat caps. A
// profile of fewer than two points adds nothing. The segment count must be above zero, as the
// angles are divided by it.
void LatheInto(Builder& b, const std::vector<Vector2>& profile, int segments) {
    const size_t count = profile.size();
    if (count < 2) return;
    // Profile normals: perpendicular to the profile, pointing away from the axis.
    std::vector<Vector2> pn(count);
    for (size_t i = 0; i < count; ++i) {
        // The slope at a point is taken between its two neighbours; at either end the point stands
        // in for the missing one.
        const Vector2 prev = profile[i == 0 ? 0 : i - 1], next = profile[i + 1 < count ? i + 1 : count - 1];
        Vector2 t = next - prev;
        Vector2 nn(t.y, -t.x);
        const float len = std::sqrt(nn.x * nn.x + nn.y * nn.y);
        nn = len > 1e-6f ? Vector2(nn.x / len, nn.y / len) : Vector2(1, 0);
        // Makes the result independent of the profile's direction: a cone listed from the tip down
        // gives (-1, -0.5) before scaling, which flips to (1, 0.5).
        if (nn.x < 0.0f) nn = Vector2(-nn.x, -nn.y);
        pn[i] = nn;
    }
    float total = 0.0f;
    // Distance along the profile becomes the v coordinate, so a texture is spread by length and
    // not by the number of points.
    std::vector<float> along(count, 0.0f);
    for (size_t i = 1; i < count; ++i) {
        const Vector2 d = profile[i] - profile[i - 1];
        total += std::sqrt(d.x * d.x + d.y * d.y);
        along[i] = total;
    }
    const int32_t base = static_cast<int32_t>(b.v.size());
    // The last column repeats the first position with u = 1. Sharing the first column instead
    // would squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float ca = std::cos(a), sa = std::sin(a);
        for (size_t i = 0; i < count; ++i) {
            const Vector3 p(profile[i].x * ca, profile[i].y, profile[i].x * sa);
            const Vector3 nrm(pn[i].x * ca, pn[i].y, pn[i].x * sa);
            b.Add(p, nrm, {static_cast<float>(s) / static_cast<float>(segments), total > 0 ? along[i] / total : 0});
        }
    }
    const auto ring = static_cast<int32_t>(count);
    for (int s = 0; s < segments; ++s) {
        for (int32_t i = 0; i + 1 < ring; ++i) {
            // The same profile point in two neighbouring columns. With base 0, a ring of 2, s = 3
            // and i = 0, a is 6 and c is 8.
            const int32_t a = base + s * ring + i, c = base + (s + 1) * ring + i;
            const Vector3 out = b.n[static_cast<size_t>(a)] + b.n[static_cast<size_t>(a + 1)];
            // At radius zero both columns meet in one point, so half of the quad would have no
            // area; one triangle is enough.
            if (b.v[static_cast<size_t>(a)] == b.v[static_cast<size_t>(c)]) {
                b.Tri(a, a + 1, c + 1, out);  // collapsed at the axis
            } else if (b.v[static_cast<size_t>(a + 1)] == b.v[static_cast<size_t>(c + 1)]) {
                b.Tri(a, a + 1, c, out);
            } else {
                b.QuadFace(a, a + 1, c + 1, c, out);
            }
        }
    }
    auto cap = [&](const Vector2& edge, float dir) {
        // An end on the axis is already closed.
        if (edge.x <= 1e-6f) return;
        const Vector3 nrm(0, dir, 0);
        const int32_t mid = b.Add({0, edge.y, 0}, nrm, {0.5f, 0.5f});
        int32_t prev = -1;
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const int32_t cur = b.Add({edge.x * std::cos(a), edge.y, edge.x * std::sin(a)}, nrm,
                                      {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
            if (prev >= 0) b.Tri(mid, prev, cur, nrm);
            prev = cur;
        }
    };
    // Decides which end is the bottom, so that its cap faces down. For the cylinder the front
    // point is at y = -1 and gets direction -1.
    const bool ascending = profile.back().y >= profile.front().y;
    cap(profile.front(), ascending ? -1.0f : 1.0f);
    cap(profile.back(), ascending ? 1.0f : -1.0f);
}

}  // namespace

Mesh* MeshPrimitives::Shared(PrimitiveType type) {
    // Indexed by the enum value, with slot 0 for None left empty. A new kind needs a larger array
    // as well as a case below. The cache owns the meshes, so callers must not delete them, and a
    // change to one shows wherever that kind is used.
    static std::array<std::unique_ptr<Mesh>, 11> cache;
    const auto index = static_cast<size_t>(type);
    if (type == PrimitiveType::None || index >= cache.size()) return nullptr;
    if (!cache[index]) {
        switch (type) {
            case PrimitiveType::Sphere: cache[index] = Sphere(); break;
            case PrimitiveType::Cube: cache[index] = Cube(); break;
            case PrimitiveType::Cylinder: cache[index] = Cylinder(); break;
            case PrimitiveType::Capsule: cache[index] = Capsule(); break;
            case PrimitiveType::Quad: cache[index] = Quad(); break;
            case PrimitiveType::Plane: cache[index] = Plane(); break;
            case PrimitiveType::RoundedCube: cache[index] = RoundedCube(); break;
            case PrimitiveType::Pin: cache[index] = Pin(); break;
            case PrimitiveType::Car: cache[index] = Car(); break;
            case PrimitiveType::Cone: cache[index] = Cone(); break;
            case PrimitiveType::None: break;
        }
    }
    return cache[index].get();
}

std::unique_ptr<Mesh> MeshPrimitives::Sphere(int segments, int rings) {
    std::vector<Vector2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Sweeps from the bottom pole at -90 degrees to the top at 90. With 4 rings, r = 1 is -45
        // degrees, giving radius 0.354 and height -0.354.
        const float a = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(std::cos(a) * 0.5f, std::sin(a) * 0.5f);
    }
    // The cosine of a quarter turn is not exactly zero in float; setting the radius puts both
    // poles on the axis.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Builder b;
    LatheInto(b, profile, segments);
    // Exact sphere normals rather than profile estimates.
    for (size_t i = 0; i < b.v.size(); ++i) b.n[i] = b.v[i].normalized();
    return b.Finish("Sphere");
}

std::unique_ptr<Mesh> MeshPrimitives::Cube() {
    Builder b;
    b.Box(Vector3::zero, Vector3(0.5f, 0.5f, 0.5f));
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> MeshPrimitives::Cylinder(int segments) {
    Builder b;
    LatheInto(b, {{0.5f, -1.0f}, {0.5f, 1.0f}}, segments);
    // Wall normals have y = 0 and are made exactly radial; cap normals have y of 1 or -1 and are
    // left alone.
    for (size_t i = 0; i < b.v.size(); ++i)
        if (b.n[i].y == 0.0f) b.n[i] = Vector3(b.v[i].x, 0, b.v[i].z).normalized();
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> MeshPrimitives::Capsule(int segments, int capRings) {
    std::vector<Vector2> profile;
    for (int r = 0; r <= capRings; ++r) {
        const float a = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capRings);
        profile.emplace_back(std::cos(a) * 0.5f, -0.5f + std::sin(a) * 0.5f);
    }
    // Both arcs include their equator point, at heights -0.5 and 0.5, and the straight wall is the
    // strip between those two. With 8 rings the profile has 18 points.
    for (int r = 0; r <= capRings; ++r) {
        const float a = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(capRings);
        profile.emplace_back(std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f);
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    Builder b;
    LatheInto(b, profile, segments);
    for (size_t i = 0; i < b.v.size(); ++i) {
        const Vector3 p = b.v[i];
        // The nearest point on the core line from y = -0.5 to 0.5. For p = (0.5, 0.5, 0) it is (0,
        // 0.5, 0), so the normal is (1, 0, 0).
        const Vector3 c(0, Mathf::Clamp(p.y, -0.5f, 0.5f), 0);
        b.n[i] = (p - c).normalized();
    }
    return b.Finish("Capsule");
}

std::unique_ptr<Mesh> MeshPrimitives::Cone(int segments) {
    Builder b;
    // The base radius of 0.5 gets a cap, while the tip at radius 0 ends in single triangles. Each
    // column keeps its own tip vertex, with its own slanted normal.
    LatheInto(b, {{0.5f, 0.0f}, {0.0f, 1.0f}}, segments);
    return b.Finish("Cone");
}

std::unique_ptr<Mesh> MeshPrimitives::Quad() {
    Builder b;
    b.BoxFace(Vector3::zero, Vector3::back, Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0));
    return b.Finish("Quad");
}

std::unique_ptr<Mesh> MeshPrimitives::Plane(int cells) {
    Builder b;
    const int n = std::max(1, cells);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            b.Add({-5.0f + 10.0f * static_cast<float>(x) / static_cast<float>(n), 0,
                   -5.0f + 10.0f * static_cast<float>(z) / static_cast<float>(n)},
                  Vector3::up, {static_cast<float>(x) / static_cast<float>(n), static_cast<float>(z) / static_cast<float>(n)});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Vertices lie in rows of n + 1. With n = 10, cell x = 2, z = 1 starts at 13, and the
            // vertex one row on is 24.
            const int32_t a = z * (n + 1) + x;
            b.QuadFace(a, a + 1, a + n + 2, a + n + 1, Vector3::up);
        }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> MeshPrimitives::RoundedCube(float radius, int steps) {
    radius = Mathf::Clamp(radius, 0.0f, 0.5f);
    // Half the edge of an inner box; the surface lies at the given radius from it.
    const float inner = 0.5f - radius;
    Builder b;
    // Each rounded edge takes steps cells and the flat middle takes two, so 3 steps give 8 cells.
    // Steps must be at least 1, since coord divides by it.
    const int n = std::max(2, steps * 2 + 2);
    // Each face is a grid; grid points are pushed onto the rounded surface.
    const Vector3 normals[6] = {Vector3::right, Vector3::left, Vector3::up, Vector3::down, Vector3::forward, Vector3::back};
    for (const Vector3& f : normals) {
        // The first axis must not be parallel to the face normal, or the cross product below would
        // be zero.
        const Vector3 u = std::fabs(f.y) > 0.5f ? Vector3::right : Vector3::up;
        const Vector3 w = Vector3::Cross(f, u);
        const int32_t base = static_cast<int32_t>(b.v.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                auto coord = [&](int k) {
                    // Dense near the edges, where the curve is.
                    const float t = static_cast<float>(k) / static_cast<float>(n);
                    // With radius 0.08, 3 steps and n = 8, k = 0 to 3 covers -0.5 to -0.42, k = 4
                    // is 0, and k = 5 to 8 covers 0.42 to 0.5.
                    if (t < 0.5f / 1.0f && k <= steps) return -0.5f + radius * static_cast<float>(k) / static_cast<float>(steps);
                    if (k >= n - steps) return 0.5f - radius * static_cast<float>(n - k) / static_cast<float>(steps);
                    const float mid = static_cast<float>(k - steps) / static_cast<float>(n - 2 * steps);
                    return -inner + 2.0f * inner * mid;
                };
                const Vector3 p = f * 0.5f + u * coord(i) + w * coord(j);
                // The nearest point of the inner box; the vertex is placed one radius from it
                // along the normal. For p = (0.5, 0.5, 0) and radius 0.08 this is (0.42, 0.42, 0),
                // and the vertex lands near (0.477, 0.477, 0).
                const Vector3 c(Mathf::Clamp(p.x, -inner, inner), Mathf::Clamp(p.y, -inner, inner),
                                Mathf::Clamp(p.z, -inner, inner));
                Vector3 nrm = (p - c).normalized();
                // With radius 0 the inner box reaches the surface and p equals c, so the face's
                // own normal is used.
                if (nrm == Vector3::zero) nrm = f;
                b.Add(c + nrm * radius, nrm, {static_cast<float>(i) / static_cast<float>(n), static_cast<float>(j) / static_cast<float>(n)});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int32_t a = base + j * (n + 1) + i;
                b.QuadFace(a, a + 1, a + n + 2, a + n + 1, f);
            }
    }
    return b.Finish("RoundedCube");
}

std::unique_ptr<Mesh> MeshPrimitives::Lathe(const std::vector<Vector2>& profile, int segments) {
    Builder b;
    // Fewer than three segments would enclose no volume.
    LatheInto(b, profile, std::max(3, segments));
    return b.Finish("Lathe");
}

std::unique_ptr<Mesh> MeshPrimitives::Pin(int segments) {
    // Radius and height of a classic pin, scaled to 1 high.
    static const float shape[][2] = {
        {0.000f, 0.000f}, {0.090f, 0.000f}, {0.120f, 0.020f}, {0.150f, 0.080f}, {0.175f, 0.170f},
        {0.180f, 0.250f}, {0.172f, 0.330f}, {0.150f, 0.410f}, {0.118f, 0.490f}, {0.088f, 0.560f},
        {0.072f, 0.620f}, {0.070f, 0.670f}, {0.078f, 0.730f}, {0.092f, 0.800f}, {0.098f, 0.860f},
        {0.092f, 0.920f}, {0.072f, 0.965f}, {0.040f, 0.992f}, {0.000f, 1.000f},
    };
    std::vector<Vector2> profile;
    // The first two points share height 0, so the profile itself forms the flat base. Both ends
    // lie on the axis, and no caps are added.
    for (const auto& p : shape) profile.emplace_back(p[0], p[1]);
    Builder b;
    LatheInto(b, profile, std::max(3, segments));
    return b.Finish("Pin");
}

std::unique_ptr<Mesh> MeshPrimitives::Car() {
    Builder b;
    b.Sub(0);
    b.Box({0, 0.42f, 0}, {1.0f, 0.2f, 0.45f});       // body
    b.Box({-0.1f, 0.78f, 0}, {0.52f, 0.17f, 0.4f});  // cabin
    b.Box({0.95f, 0.36f, 0}, {0.08f, 0.1f, 0.42f});  // bumpers
    b.Box({-0.95f, 0.36f, 0}, {0.08f, 0.1f, 0.42f});
    // From here on triangles go to the second list, which lets the wheels and windows take another
    // material than the body.
    b.Sub(1);
    // The wheel centre is as high as its radius, 0.24, which puts the lowest point at y = 0.
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.42f, 0.42f}) b.CylinderZ({x, 0.24f, z}, 0.24f, 0.09f, 20);
    // Reaches 0.01 beyond the cabin in x and z, so the two surfaces do not coincide and flicker.
    b.Box({-0.1f, 0.8f, 0}, {0.53f, 0.11f, 0.41f});  // window band
    return b.Finish("Car");
}

}  // namespace engine
