/*
 * Checks the Physics ray, cast, overlap and check queries against simple shapes whose distances
 * can be worked out by hand. No test here advances the simulation: objects are placed and queried
 * at once, so the queries must reflect the current transforms and colliders. Casts are expected to
 * report the nearest hit, and their All forms to sort by distance, while OverlapBox results are
 * expected in instance id order. Later tests cover the filters, namely layer masks and trigger
 * handling, both per call and through the global setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vector3;
using physicstest::PhysicsTest;

namespace {

class PhysicsQueries : public PhysicsTest {};

// Sorts by name so that sets can be compared whatever order a query returns. The sort is textual,
// so "link10" comes before "link2", and a list compared with this one must be sorted the same way.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (Collider* c : colliders) names.push_back(c->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(PhysicsQueries, RaycastReturnsTheClosestHit) {
    Box("near", {5, 0, 0}, {1, 1, 1});
    Box("far", {10, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance must still be in world units: the box's
    // near face is at 5 - 0.5 = 4.5, and an unnormalised direction would give 2.25.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    // The face at 4.5 lies just beyond a reach of 4.4 and just within 4.6.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";

    const auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject()->name(), "near");
    EXPECT_EQ(all[1].collider->gameObject()->name(), "far");
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-4f);
}

TEST_F(PhysicsQueries, HitsOnChildCollidersNameTheBody) {
    GameObject* root = Make("root", {0, 5, 0});
    root->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    // The false leaves out the ball's own Rigidbody, so its collider belongs to the body on root.
    GameObject* model = Ball("model", {3, 5, 0}, 0.5f, false);
    model->transform()->SetParent(root->transform(), true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, model->GetComponent<SphereCollider>());
    // The collider names the child that was struck, while rigidbody and transform name the object
    // that carries the body.
    EXPECT_EQ(hit.rigidbody(), Body(root));
    EXPECT_EQ(hit.transform(), root->transform());
    // Parenting kept the world position, so the surface is met at 3 - 0.5 = 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(PhysicsQueries, RaysAndCastsMissWhatTheyStartInside) {
    Ball("around", {0, 0, 0}, 1.0f, false);
    Box("ahead", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ahead");
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ahead");
    // The distance is how far the sphere's centre travels: the face at 4.5 less the radius 0.25.
    // The box cast below has a half extent of 0.25 and gives the same 4.25.
    EXPECT_NEAR(hit.distance, 4.25f, 1e-3f);
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "ahead");
    EXPECT_NEAR(hit.distance, 4.25f, 1e-3f);
    // From outside, the same sphere is hit.
    ASSERT_TRUE(Physics::Raycast({-3, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "around");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
}

TEST_F(PhysicsQueries, BoxCastReturnsTheFirstHitAlongItsPath) {
    // Links of a rope at different distances; the flat box (zero depth) of
    // the cutter's quick test sweeps along x.
    Ball("link3", {6, 1.5f, 0}, 0.2f, false);
    // The links are created in the order 3, 1, 2, so neither the first hit nor the sorted list
    // below can come out right by creation order alone.
    Ball("link1", {2, -1.0f, 0}, 0.2f, false);
    Ball("link2", {4, 0.0f, 0}, 0.2f, false);
    Ball("aside", {3, 3.0f, 0}, 0.2f, false);  // outside the box's height
    RaycastHit hit;
    ASSERT_TRUE(Physics::BoxCast({0, 0, 0}, {0.5f, 2, 0}, {1, 0, 0}, hit, Quaternion::identity, 10.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "link1");
    // The box's leading face starts at 0.5 and the link's surface is at 1.8, which leaves 1.3 to
    // travel. That is why the cast below, limited to 1.2, finds nothing.
    EXPECT_NEAR(hit.distance, 2.0f - 0.5f - 0.2f, 2e-3f);
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {0.5f, 2, 0}, {1, 0, 0}, Quaternion::identity, 1.2f));
    const auto all = Physics::BoxCastAll({0, 0, 0}, {0.5f, 2, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject()->name(), "link1");
    EXPECT_EQ(all[1].collider->gameObject()->name(), "link2");
    EXPECT_EQ(all[2].collider->gameObject()->name(), "link3");
    // Turned a quarter about z, the box is 4 wide along x and 1 high.
    ASSERT_TRUE(Physics::BoxCast({0, 3, 0}, {0.5f, 2, 0}, {1, 0, 0}, hit, Quaternion::Euler(0, 0, 90), 10.0f));
    EXPECT_EQ(hit.collider->gameObject()->name(), "aside");
    // After the turn the half extent of 2 points along x, so the travel is 0.8. The box now covers
    // y from 2.5 to 3.5, which leaves the three links out of its path.
    EXPECT_NEAR(hit.distance, 3.0f - 2.0f - 0.2f, 2e-3f);
}

TEST_F(PhysicsQueries, SphereCastStopsAtFirstContact) {
    Box("wall", {5, 0, 0}, {1, 4, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {1, 0, 0}, hit));
    // The centre stops one radius short of the face at 4.5, while the contact point lies on the
    // face itself. The normal points back against the cast.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

// Computes the covered links independently, from the distance between each ball's centre and the
// box, and requires the query to find that same set. The lattice has 17 × 13 = 221 links, so many
// lie near the edges and corners of the turned box.
TEST_F(PhysicsQueries, OverlapBoxTurnedAboutZFindsExactlyTheLinksItCovers) {
    // A lattice of small links and a thin box lying on a stroke at 30°.
    const float r = 0.1f;
    const Vector3 half{1.5f, 0.18f, 0.2f};
    const Quaternion turn = Quaternion::Euler(0, 0, 30);
    std::vector<std::string> expected;
    int n = 0;
    for (int ix = -8; ix <= 8; ++ix) {
        for (int iy = -6; iy <= 6; ++iy) {
            const Vector3 p{ix * 0.22f, iy * 0.17f, 0};
            const std::string name = "link" + std::to_string(n++);
            Ball(name, p, r, false);
            // Distance from the centre to the box, in the box's frame.
            const Vector3 local = Quaternion::Inverse(turn) * p;
            // Each part is how far the centre lies beyond the box on that axis, or 0 within it; z
            // stays 0 because the centres lie in the box's middle plane. A local centre of (1.57,
            // 0.26) gives (0.07, 0.08), a distance of 0.106, so a ball of radius 0.1 misses the
            // corner although each axis alone is within reach.
            const Vector3 outside{std::max(std::fabs(local.x) - half.x, 0.0f),
                                  std::max(std::fabs(local.y) - half.y, 0.0f), 0.0f};
            const float d = outside.magnitude();
            // Rounding could decide a link that nearly touches the box either way. Changing the
            // spacing, the angle or the sizes may trip this, and then the numbers need adjusting.
            ASSERT_GT(std::fabs(d - r), 2e-3f) << "a link on the edge makes the case ambiguous: " << name;
            if (d < r) expected.push_back(name);
        }
    }
    // Names() sorts its result as text, so this list needs the same order instead of the creation
    // order.
    std::sort(expected.begin(), expected.end());
    // Keeps the comparison from passing on an empty or nearly empty list.
    ASSERT_GT(expected.size(), 10u);
    const auto found = Physics::OverlapBox({0, 0, 0}, half, turn);
    EXPECT_EQ(Names(found), expected);
    // Sorted by instance id: the order links were made in.
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                               [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); }));
}

TEST_F(PhysicsQueries, OverlapsTestShapesNotBoundingBoxes) {
    Box("block", {0, 0, 0}, {2, 2, 2});
    // Near a corner: inside the box's bounds grown by the radius, yet apart.
    EXPECT_TRUE(Physics::OverlapSphere({1.5f, 1.5f, 0}, 0.6f).empty());
    // The nearest point of the block is its edge at (1, 1), 0.707 away and so beyond the radius
    // 0.6. From (1.3, 1.3) it is 0.424 away, and the sphere touches.
    EXPECT_FALSE(Physics::CheckSphere({1.5f, 1.5f, 0}, 0.6f));
    EXPECT_EQ(Physics::OverlapSphere({1.3f, 1.3f, 0}, 0.6f).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere({1.3f, 1.3f, 0}, 0.6f));
    // The box spans x from 0.9 to 1.9 and reaches 0.1 into the block, whose face is at 1.
    EXPECT_EQ(Physics::OverlapBox({1.4f, 0, 0}, {0.5f, 0.5f, 0.5f}).size(), 1u);
    // A diamond whose bounds cover the block's corner but whose edge stays clear.
    EXPECT_TRUE(Physics::OverlapBox({1.6f, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45)).empty());
    // The diamond's flat side faces the block's corner, 0.5 from its centre. From (1.6, 1.6) the
    // corner is 0.849 away, so they stay apart; from (1.2, 1.2) it is 0.283 away, so they overlap.
    EXPECT_EQ(Physics::OverlapBox({1.2f, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Euler(0, 0, 45)).size(), 1u);
    // The capsule's axis runs 0.2 above the block's top at y = 1, within its radius of 0.3. At y =
    // 1.4 the gap is 0.4 and it clears the block.
    EXPECT_EQ(Physics::OverlapCapsule({-3, 1.2f, 0}, {3, 1.2f, 0}, 0.3f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapCapsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.3f).empty());
}

TEST_F(PhysicsQueries, LayerMasksFilterEveryQuery) {
    GameObject* target = Box("target", {5, 0, 0}, {1, 1, 1});
    target->SetLayer(9);
    // The second mask has every bit set except the target's, so a query that ignored its mask
    // would find the target and fail.
    const uint32_t with = 1u << 9, without = ~with;
    struct Kind {
        const char* name;
        std::function<bool(uint32_t)> finds;
    };
    // Every entry is aimed so that its shape or path meets the target, which leaves the mask alone
    // to decide the outcome. A new kind of query belongs here with the same property.
    const Kind kinds[] = {
        {"Raycast", [](uint32_t m) { return Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, m); }},
        {"RaycastAll", [](uint32_t m) { return !Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 10.0f, m).empty(); }},
        {"SphereCast",
         [](uint32_t m) {
             RaycastHit h;
             return Physics::SphereCast({0, 0, 0}, 0.3f, {1, 0, 0}, h, 10.0f, m);
         }},
        {"BoxCast",
         [](uint32_t m) {
             return Physics::BoxCast({0, 0, 0}, {0.3f, 0.3f, 0.3f}, {1, 0, 0}, Quaternion::identity, 10.0f, m);
         }},
        {"BoxCastAll",
         [](uint32_t m) {
             return !Physics::BoxCastAll({0, 0, 0}, {0.3f, 0.3f, 0}, {1, 0, 0}, Quaternion::identity, 10.0f, m)
                         .empty();
         }},
        {"OverlapSphere", [](uint32_t m) { return !Physics::OverlapSphere({5, 0, 0}, 1.0f, m).empty(); }},
        {"OverlapBox",
         [](uint32_t m) { return !Physics::OverlapBox({5, 0, 0}, {1, 1, 1}, Quaternion::identity, m).empty(); }},
        {"OverlapCapsule", [](uint32_t m) { return !Physics::OverlapCapsule({4, 0, 0}, {6, 0, 0}, 0.5f, m).empty(); }},
        {"CheckSphere", [](uint32_t m) { return Physics::CheckSphere({5, 0, 0}, 1.0f, m); }},
        {"CheckBox", [](uint32_t m) { return Physics::CheckBox({5, 0, 0}, {1, 1, 1}, Quaternion::identity, m); }},
    };
    for (const Kind& k : kinds) {
        EXPECT_TRUE(k.finds(with)) << k.name;
        EXPECT_FALSE(k.finds(without)) << k.name;
    }
    // The default ray mask leaves out the "Ignore Raycast" layer only.
    target->SetLayer(2);
    // The same ray with no mask argument now misses, because the target has moved to layer 2.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 1.0f).size(), 1u) << "overlaps default to every layer";
}

TEST_F(PhysicsQueries, TriggersAreFoundUnlessLeftOut) {
    GameObject* zone = Box("zone", {5, 0, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    const auto ignore = QueryTriggerInteraction::Ignore;
    const auto collide = QueryTriggerInteraction::Collide;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 1.0f).size(), 1u);
    // AllLayers is passed just to reach the trigger argument after it, so the miss comes from
    // Ignore and not from the mask.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, Physics::AllLayers, ignore));
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1.0f, Physics::AllLayers, ignore).empty());
    // The global setting decides for calls that give no trigger argument. An explicit Collide, as
    // in the last check, overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics::OverlapBox({5, 0, 0}, {1, 1, 1}).empty());
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10.0f, Physics::AllLayers, collide));
}

TEST_F(PhysicsQueries, QueriesSeeChangesWithoutWaitingForAStep) {
    GameObject* block = Box("block", {5, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    // No step follows any change in this test, so a query that used positions from the last step
    // would still find the block at its old place.
    block->transform()->SetPosition({5, 3, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics::Raycast({0, 3, 0}, {1, 0, 0}));
    block->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 3, 0}, {1, 0, 0}));
    GameObject* ball = Ball("ball", {0, -5, 0}, 0.2f, false);
    // The centres are 0.5 apart. Radii of 0.35 and 0.2 overlap, 0.35 and 0.1 do not, and a scale
    // of 5 makes the ball's radius 0.5, so they overlap again.
    EXPECT_TRUE(Physics::CheckSphere({0, -5.5f, 0}, 0.35f));
    ball->GetComponent<SphereCollider>()->SetRadius(0.1f);
    EXPECT_FALSE(Physics::CheckSphere({0, -5.5f, 0}, 0.35f));
    ball->transform()->SetLocalScale({5, 5, 5});
    EXPECT_TRUE(Physics::CheckSphere({0, -5.5f, 0}, 0.35f)) << "shapes follow the object's scale";
    const auto bounds = ball->GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.center.y, -5.0f, 1e-5f);
}
