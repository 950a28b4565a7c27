#pragma once
// Soft boxes for the slicing tests and what a test asks of a sliced mesh:
// its volume by the divergence theorem, whether it is closed, its cap.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RopeTestSupport.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "game/ropes/SoftBox.h"

namespace softboxtest {

using engine::Vector3;

struct Triangle {
    Vector3 a, b, c;
};

inline std::vector<Triangle> Triangles(const engine::Mesh& mesh) {
    std::vector<Triangle> out;
    const auto& v = mesh.vertices();
    const std::vector<int32_t> t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        out.push_back({v[static_cast<size_t>(t[i])], v[static_cast<size_t>(t[i + 1])],
                       v[static_cast<size_t>(t[i + 2])]});
    return out;
}

// Front faces wind clockwise seen from outside, so (b - a) x (c - a) points
// out and a closed, consistently wound mesh has a positive volume.
inline double Volume(const engine::Mesh& mesh) {
    double sum = 0.0;
    for (const Triangle& t : Triangles(mesh)) {
        const DVector3 a(t.a), b(t.b), c(t.c);
        sum += DVector3::Dot(a, DVector3::Cross(b, c));
    }
    return sum / 6.0;
}

inline DVector3 Facing(const Triangle& t) {
    const DVector3 a(t.a), b(t.b), c(t.c);
    return DVector3::Cross(b - a, c - a);
}

// Every edge of every triangle with an area is met once each way, with
// corners welded by position: no hole, no flipped face, no T-junction.
// Slivers a cut leaves where it meets a corner (two corners welded into one,
// or no area) are skipped.
inline ::testing::AssertionResult IsClosed(const engine::Mesh& mesh) {
    std::vector<Vector3> corners;
    auto id = [&corners](const Vector3& p) {
        for (size_t i = 0; i < corners.size(); ++i)
            if ((corners[i] - p).sqrMagnitude() < 1e-9f) return static_cast<int>(i);
        corners.push_back(p);
        return static_cast<int>(corners.size() - 1);
    };
    std::vector<std::pair<int, int>> edges;
    for (const Triangle& t : Triangles(mesh)) {
        const int a = id(t.a), b = id(t.b), c = id(t.c);
        if (a == b || b == c || c == a || Facing(t).sqrMagnitude() < 1e-12) continue;
        edges.insert(edges.end(), {{a, b}, {b, c}, {c, a}});
    }
    if (edges.empty()) return ::testing::AssertionFailure() << "no triangle with an area";
    for (const auto& e : edges) {
        const auto same = std::count(edges.begin(), edges.end(), e);
        const auto back = std::count(edges.begin(), edges.end(), std::make_pair(e.second, e.first));
        if (same != 1 || back != 1)
            return ::testing::AssertionFailure() << "edge " << DVector3(corners[static_cast<size_t>(e.first)]).ToString()
                                                 << " -> " << DVector3(corners[static_cast<size_t>(e.second)]).ToString()
                                                 << " met " << same << " times this way and " << back
                                                 << " times back";
    }
    return ::testing::AssertionSuccess();
}

// Triangles with an area lying on the world plane, split by facing.
struct CapCount {
    int facingNormal = 0;  // their front faces +n
    int facingAway = 0;    // -n
};

inline CapCount CapOn(const engine::Mesh& mesh, const engine::Transform& t, const SoftBox::Plane& plane) {
    CapCount count;
    const DVector3 n(plane.normal);
    for (const Triangle& tri : Triangles(mesh)) {
        const Vector3 w[3] = {t.TransformPoint(tri.a), t.TransformPoint(tri.b), t.TransformPoint(tri.c)};
        bool on = true;
        for (const Vector3& p : w) on = on && std::fabs(Vector3::Dot(plane.normal, p) + plane.distance) < 1e-4f;
        const DVector3 f = Facing({w[0], w[1], w[2]});
        if (!on || f.sqrMagnitude() < 1e-14) continue;
        (DVector3::Dot(f, n) > 0.0 ? count.facingNormal : count.facingAway) += 1;
    }
    return count;
}

// A world with the SoftBox layer and unit cubes to slice.
class SoftBoxWorld : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        RopeWorld::SetUp();
        engine::LayerMask::SetLayerName(11, "SoftBox");
    }

    // A unit cube (half size 0.5) drawn and colliding by the same mesh.
    static SoftBox* MakeBox(const Vector3& pos, float scale = 1.0f,
                            const engine::Quaternion& rotation = engine::Quaternion::identity, float mass = 4.0f) {
        auto* go = engine::GameObject::Create("Box");
        go->SetActive(false);
        go->SetLayer(11);
        go->SetTag("StageObject");
        go->transform()->SetPositionAndRotation(pos, rotation);
        go->transform()->SetLocalScale(Vector3::one * scale);
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
        go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<engine::MeshCollider>();
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        auto* box = go->AddComponent<SoftBox>();
        go->SetActive(true);
        return box;
    }

    // Past the 0.2 s after start in which a box cannot be sliced.
    static void WaitUntilSliceable() { Frames(14); }

    static const engine::Mesh& MeshOf(const SoftBox& box) {
        return *box.gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
    }

    // The plane through a local point of the box with a local normal.
    static SoftBox::Plane LocalPlane(const SoftBox& box, const Vector3& normal, const Vector3& point) {
        const engine::Transform* t = box.transform();
        return SoftBox::Plane::FromNormalAndPoint(t->TransformDirection(normal), t->TransformPoint(point));
    }

    static int CountNamed(const std::string& name) {
        int n = 0;
        for (SoftBox* box : engine::FindObjectsOfType<SoftBox>()) n += box->gameObject()->name() == name ? 1 : 0;
        return n;
    }
};

}  // namespace softboxtest
