/*
 * Checks collider shapes from outside, by casting rays straight down and by letting bodies fall
 * and reading where they rest. A ray from y = 5 that travels 4 has found a surface at y = 1, so
 * the expected distances follow from plain geometry. Shapes are changed after they are made, and
 * many rays are cast with no step in between, so a change has to reach the queries at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::MeshCollider;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Vector3;
using physicstest::PhysicsTest;

namespace {

class PhysicsColliders : public PhysicsTest {};

// Takes half sizes and gives the eight corners with no faces; the collider finds the hull itself.
std::vector<Vector3> Cuboid(float hx, float hy, float hz) {
    std::vector<Vector3> v;
    for (float x : {-hx, hx})
        for (float y : {-hy, hy})
            for (float z : {-hz, hz}) v.push_back({x, y, z});
    return v;
}

// A miss gives -1, which no hit can return, so callers test for a negative value.
float HitDistanceDown(const Vector3& from) {
    RaycastHit hit;
    return Physics::Raycast(from, {0, -1, 0}, hit) ? hit.distance : -1.0f;
}

}  // namespace

TEST_F(PhysicsColliders, ConvexMeshesCollideByTheirHullAndMayBeReplaced) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* piece = Make("piece", {0, 2, 0});
    auto* mesh = piece->AddComponent<MeshCollider>();
    mesh->SetVertices(Cuboid(0.5f, 0.5f, 0.5f));
    piece->AddComponent<engine::Rigidbody>();
    Steps(80);
    EXPECT_NEAR(piece->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(HitDistanceDown({0, 5, 0}), 5.0f - 1.0f, 0.02f);
    // The centre rests at 0.5, so a half height of 1 puts the bottom at -0.5, inside the floor.
    // The body has to be pushed up to 1.
    mesh->SetVertices(Cuboid(0.5f, 1.0f, 0.5f));  // a taller piece after a slice
    Steps(80);
    EXPECT_NEAR(piece->transform()->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(mesh->bounds().extents.y, 1.0f, 0.01f);
}

TEST_F(PhysicsColliders, CapsulesLieAlongTheirDirection) {
    GameObject* go = Make("capsule", {0, 0, 0});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(2.0f);
    EXPECT_NEAR(HitDistanceDown({0, 5, 0}), 4.0f, 1e-3f);  // along y: top at 1
    EXPECT_LT(HitDistanceDown({0.9f, 5, 0}), 0.0f);
    // Direction 0 is the x axis. The cap centres lie at 1 - 0.25 = 0.75, and at x = 0.9 the height
    // is sqrt(0.25² - 0.15²) = 0.2.
    capsule->SetDirection(0);
    // 0.15 past the end cap's centre: the cap is 0.2 high there.
    EXPECT_NEAR(HitDistanceDown({0.9f, 5, 0}), 4.8f, 2e-3f);
    EXPECT_NEAR(HitDistanceDown({0, 5, 0}), 4.75f, 2e-3f);
}

TEST_F(PhysicsColliders, ShapesFollowTheScaleAndPoseOfTheirAncestors) {
    GameObject* parent = Make("parent", {0, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* block = Box("block", {0, 0, 0}, {1, 1, 1});
    // With false the local pose is kept, so the parent's scale of 2 doubles the box and its centre
    // offset: top at 2 + 1 = 3, distance 5 - 3 = 2.
    block->transform()->SetParent(parent->transform(), false);
    block->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
    // Centre 1 above the child, scaled: 2 up; half size 1.
    EXPECT_NEAR(HitDistanceDown({0, 5, 0}), 2.0f, 1e-3f);
    parent->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    // Turned a quarter, the centre moves to x = -2.
    EXPECT_NEAR(HitDistanceDown({-2, 5, 0}), 4.0f, 1e-3f);
    const auto bounds = block->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(bounds.center.x, -2.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-4f);
    // At scale 1 the centre is at x = -1 and the half size is 0.5, so the ray travels 4.5.
    parent->transform()->SetLocalScale({1, 1, 1});
    EXPECT_NEAR(HitDistanceDown({-1, 5, 0}), 4.5f, 1e-3f);
}

TEST_F(PhysicsColliders, BodiesWithoutSolidCollidersStillFall) {
    GameObject* go = Make("ghost", {0, 10, 0});
    go->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    Steps(50);
    EXPECT_LT(rb->transform()->position().y, 6.0f);
    // One second of gravity at 9.81, which makes each of the 50 steps 0.02 s long.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}
