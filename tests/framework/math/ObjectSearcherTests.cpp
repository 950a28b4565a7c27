/*
 * Builds small static scenes of boxes and checks the ground test of TavrinMath and the overlap,
 * ray and sweep queries of ObjectSearcher against them. The 3D tests share two blocks on a named
 * layer and search with the mask of that name, while the 2D test lays out its own squares and
 * searches on all layers. Distances are chosen just inside or just outside reach, so the expected
 * answers also pin down whether a size means a radius, a half extent or a full width.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/math/ObjectSearcher.h"
#include "framework/math/TavrinMath.h"

using namespace engine;
using namespace Tavrin;
using fwtest::FrameworkTest;

namespace {

// SetUp ties this index to the name "Block", and the queries get their mask through the name, so
// the two must stay in step.
constexpr int kBlockLayer = 9;

// Two blocks 1 high whose tops are at y 0, from x -5 to -0.05 and from 0.05
// to 5: a gap of 0.1 at the origin.
class TavrinSearch : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        LayerMask::SetLayerName(kBlockLayer, "Block");
        // Half of 4.95 is 2.475, so the inner faces lie at 2.525 - 2.475 = 0.05 on either side of
        // the origin and the outer ones at 5. Half the height above y -0.5 puts the top at 0.
        Block({-2.525f, -0.5f, 0}, {4.95f, 1, 1});
        Block({2.525f, -0.5f, 0}, {4.95f, 1, 1});
    }
    // Layer names are static, so without the reset the name would carry over into later tests.
    void TearDown() override {
        FrameworkTest::TearDown();
        LayerMask::ResetNames();
    }
    static GameObject* Block(const Vector3& center, const Vector3& size, int layer = kBlockLayer) {
        GameObject* go = GameObject::Create("Block");
        go->SetLayer(layer);
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
};

struct LandCase {
    const char* what;
    float x;
    bool lands;
};

// Adds the case parameter to the block fixture, so each case runs against freshly built blocks.
class TavrinIsLand : public TavrinSearch, public ::testing::WithParamInterface<LandCase> {};

}  // namespace

TEST_P(TavrinIsLand, BothRaysMustFindABlock) {
    const LandCase& c = GetParam();
    // A body of radius 0.5 resting on the top: rays of 0.6 from its centre.
    EXPECT_EQ(TavrinMath::IsLand({c.x, 0.5f, 0}, 0.5f), c.lands) << c.what;
}

// The cases fit two rays 0.1 to either side of the centre. At x 0 they go down at -0.1 and 0.1 and
// hit a block each; at 4.95 one goes down at 5.05, past the end at 5, and a single hit is not
// enough.
INSTANTIATE_TEST_SUITE_P(Cases, TavrinIsLand,
                         ::testing::Values(LandCase{"on a block", 2.0f, true},
                                           LandCase{"over a gap narrower than 0.2", 0.0f, true},
                                           LandCase{"at the edge, one ray off the block", 4.95f, false},
                                           LandCase{"beyond the block", 7.0f, false}));

TEST_F(TavrinSearch, IsLandSeesOnlyTheBlockLayerAndOnlyWithinReach) {
    // Same shape and height as the other blocks but on layer 0, and far enough away that neither
    // of them can answer for it.
    Block({20, -0.5f, 0}, {4, 1, 1}, 0);
    EXPECT_FALSE(TavrinMath::IsLand({20, 0.5f, 0}, 0.5f)) << "a block on another layer does not count";
    // The rays are 0.6 long, so from 0.75 they end at 0.15, still above the top at 0.
    EXPECT_FALSE(TavrinMath::IsLand({2, 0.75f, 0}, 0.5f)) << "0.15 above the reach of the rays";
}

TEST_F(TavrinSearch, FormsOfTheQueries) {
    const uint32_t mask = LayerMask::GetMask({"Block"});
    // The Point form has no overlap query and gives no value at all, which differs from a search
    // that ran and found an empty list.
    EXPECT_FALSE(ObjectSearcher::GetObject(ObjectSearcher::Form::Point, {2, 0, 0}, {1, 1, 1}, {}, mask).has_value());
    // The sphere reaches down to 0.4 - 0.5 = -0.1 and touches one block. Had the 9 been used as
    // radius, the other block would have been found too.
    auto sphere = ObjectSearcher::GetObject(ObjectSearcher::Form::Sphere, {2, 0.4f, 0}, {0.5f, 9, 9}, {}, mask);
    ASSERT_TRUE(sphere.has_value());
    EXPECT_EQ(sphere->size(), 1u) << "the sphere takes its radius from x";
    // The size counts as half extents: the box spans x -1 to 1 and y -0.1 to 0.5 and so dips into
    // both blocks. As a full size it would end at y 0.05, above them.
    auto box = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, {0, 0.2f, 0}, {1, 0.3f, 0.3f}, {}, mask);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->size(), 2u);
    // Turned upright the same box no longer reaches the blocks' tops on both sides.
    auto turned = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, {0, 0.5f, 0}, {1, 0.02f, 0.3f}, {0, 0, 90}, mask);
    // After the turn the box spans x -0.02 to 0.02 and y -0.5 to 1.5, so it hangs in the gap
    // between -0.05 and 0.05 without touching a block.
    ASSERT_TRUE(turned.has_value());
    EXPECT_TRUE(turned->empty());

    // The top is exactly 3 below the start, so a ray of 3.1 reaches it and one of 2.9 does not.
    EXPECT_TRUE(ObjectSearcher::HasObject({2, 3, 0}, Vector3::down, 3.1f, mask));
    EXPECT_FALSE(ObjectSearcher::HasObject({2, 3, 0}, Vector3::down, 2.9f, mask));
    EXPECT_TRUE(ObjectSearcher::HasObject(ObjectSearcher::Form::Sphere, {2, 0.2f, 0}, {0.5f, 0, 0}, Vector3::up, 0.1f,
                                          mask))
        << "an overlap counts before any sweep";
    // The half extent of 0.5 puts the underside at y 2.5, so a sweep of 2.6 arrives and one of 2.4
    // stops short.
    EXPECT_TRUE(ObjectSearcher::HasObject(ObjectSearcher::Form::Box, {2, 3, 0}, {0.5f, 0.5f, 0.5f}, Vector3::down, 2.6f,
                                          mask));
    EXPECT_FALSE(ObjectSearcher::HasObjectInBox({2, 3, 0}, {0.5f, 0.5f, 0.5f}, Vector3::down, 2.4f, mask));
    Transform* hit = ObjectSearcher::RaycastHit(ObjectSearcher::Form::Point, {-2, 3, 0}, {}, Vector3::down, 10, mask);
    ASSERT_NE(hit, nullptr);
    // The sign of x is enough to tell the left block from the right one.
    EXPECT_LT(hit->position().x, 0.0f);
    EXPECT_EQ(ObjectSearcher::RaycastHit(ObjectSearcher::Form::Sphere, {0, 3, 0}, {0.01f, 0, 0}, Vector3::up, 10, mask),
              nullptr);
}

namespace {

class TavrinSearch2D : public FrameworkTest {
protected:
    static void Square(const Vector2& center, float size) {
        GameObject* go = GameObject::Create("Square");
        go->transform()->SetPosition({center.x, center.y, 0});
        go->AddComponent<BoxCollider2D>()->SetSize({size, size});
    }
};

}  // namespace

TEST_F(TavrinSearch2D, FormsOfTheFlatQueries) {
    // The squares span x -1 to 1 and 4 to 6, so the query point at x 2.5 is 1.5 away from both. A
    // circle of radius 2 therefore finds both.
    Square({0, 0}, 2);
    Square({5, 0}, 2);
    using Form = ObjectSearcher::Form;
    const uint32_t all = 0xFFFFFFFFu;
    auto circle = ObjectSearcher::GetObjects2d(Form::Sphere, {2.5f, 0}, {2, 0}, {}, 0, 0, all);
    ASSERT_TRUE(circle.has_value());
    EXPECT_EQ(circle->size(), 2u);
    auto box = ObjectSearcher::GetObjects2d(Form::Box, {2.5f, 0}, {2, 1}, {}, 0, 0, all);
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(box->empty()) << "the 2D box takes its full size: 2 wide reaches neither square";
    auto ray = ObjectSearcher::GetObjects2d(Form::Point, {2.5f, 0}, {}, {1, 0}, 10, 0, all);
    ASSERT_TRUE(ray.has_value());
    EXPECT_EQ(ray->size(), 1u);
    // A ray that hits nothing gives no value, whereas the box overlap above gives an empty list.
    EXPECT_FALSE(ObjectSearcher::GetObjects2d(Form::Point, {2.5f, 0}, {}, {0, 1}, 10, 0, all).has_value());

    // The right square's near face is at x 4, and 4 - 2.5 = 1.5. A miss is answered with -1, which
    // no real distance can be.
    EXPECT_NEAR(ObjectSearcher::GetDistance({2.5f, 0}, {1, 0}, 10, all), 1.5f, 1e-3f);
    EXPECT_EQ(ObjectSearcher::GetDistance({2.5f, 0}, {0, 1}, 10, all), -1.0f);
    EXPECT_NEAR(ObjectSearcher::GetPoint({2.5f, 0}, {-1, 0}, 10, all).x, 1.0f, 1e-3f);
    EXPECT_EQ(ObjectSearcher::GetPoint({2.5f, 0}, {0, 1}, 10, all), Vector2::zero);

    EXPECT_TRUE(ObjectSearcher::HasObject2d(Form::Sphere, {0, 3}, {0.5f, 0}, {0, -1}, 5, all))
        << "no overlap, but the sweep reaches";
    // Swept down at x 2.5, the box passes between the squares, whose facing sides are at 1 and 4.
    EXPECT_FALSE(ObjectSearcher::HasObject2d(Form::Box, {2.5f, 3}, {0.5f, 0.5f}, {0, -1}, 5, all));
    EXPECT_TRUE(ObjectSearcher::HasObject2d(Form::Point, {0, 3}, {}, {0, -1}, 2.5f, all));
}
