#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::MeshCollider;
using engine::Vector3;
using physicstest::PhysicsTest;

namespace {

class MeshColliderHull : public PhysicsTest {};

// The corners of the box from lo to hi.
std::vector<Vector3> Corners(const Vector3& lo, const Vector3& hi) {
    std::vector<Vector3> v;
    for (float x : {lo.x, hi.x})
        for (float y : {lo.y, hi.y})
            for (float z : {lo.z, hi.z}) v.push_back({x, y, z});
    return v;
}

}  // namespace

TEST_F(MeshColliderHull, TheHullSitsOnItsCentreOfVolumeNotOnThePointsMean) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        Vector3 center;
    } cases[] = {
        {"a box off the origin", Corners({0, -0.5f, -0.5f}, {1, 0.5f, 0.5f}), {0.5f, 0, 0}},
        // Extra points at one corner and inside pull the mean, not the solid.
        {"repeated and inner points",
         [] {
             auto v = Corners({-1, -1, -1}, {1, 1, 1});
             v.insert(v.end(), {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}});
             return v;
         }(),
         {0, 0, 0}},
        // A right prism on the triangle (0,0) (3,0) (0,3): centroid (1, 1).
        {"a wedge", {{0, 0, -1}, {3, 0, -1}, {0, 3, -1}, {0, 0, 1}, {3, 0, 1}, {0, 3, 1}}, {1, 1, 0}},
        {"a flat set of points", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Make("piece", {0, 0, 0});
        auto* mesh = go->AddComponent<MeshCollider>();
        mesh->SetVertices(c.points);
        EXPECT_LT((mesh->hullCenter() - c.center).magnitude(), 1e-4f);
    }
}

TEST_F(MeshColliderHull, AnOffCentreHullBalancesOverItsOwnMiddle) {
    // The hull spans x 0..1 of its object; the ledge holds x 0.3 and beyond.
    // Weighed about the object's origin it would tip off; about its solid's
    // middle (x 0.5) it rests.
    Box("ledge", {2.3f, -0.5f, 0}, {4, 1, 4});
    auto* go = Make("piece", {0, 0.5f + 0.01f, 0});
    go->AddComponent<MeshCollider>()->SetVertices(Corners({0, -0.5f, -0.5f}, {1, 0.5f, 0.5f}));
    auto* rb = go->AddComponent<engine::Rigidbody>();
    Steps(5);
    EXPECT_LT((rb->worldCenterOfMass() - Vector3(0.5f, 0.5f, 0)).magnitude(), 0.02f);
    Steps(150);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(go->transform()->position().x, 0.0f, 0.03f);
    // Rays still meet the hull where its points are.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0.9f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
}
