/*
 * Feeds hand-made strips of cross-sections to MeshMaker and checks the vertices, triangles,
 * texture coordinates and collider it produces. A section holds a centre and two edge points, and
 * each one becomes a pair of vertices, with two triangles joining neighbouring pairs. The object's
 * optional parts, such as a filter or a collider, are added before the maker, and MakeMesh then
 * does the whole build in one call that can be repeated.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ropes/MeshMaker.h"

using engine::Vector3;
using Tavrin::MeshInfo;
using Tavrin::MeshMaker;

namespace {

class RopeMeshMaker : public ::testing::Test {
protected:
    // The runtime is reset on both sides of a test, so objects neither arrive from an earlier test
    // nor leak into the next.
    void SetUp() override { engine::Runtime::Reset(); }
    void TearDown() override { engine::Runtime::Reset(); }

    // A strip along +y, 1 wide, sections every `step`.
    static std::vector<MeshInfo> Strip(int sections, float step) {
        std::vector<MeshInfo> list;
        for (int i = 0; i < sections; ++i) {
            const float y = step * static_cast<float>(i);
            // The order is centre, right edge, left edge. Swapping the last two would reverse the
            // vertex pairs the tests expect.
            list.emplace_back(Vector3(0, y, 0), Vector3(0.5f, y, 0), Vector3(-0.5f, y, 0));
        }
        return list;
    }
};

}  // namespace

TEST_F(RopeMeshMaker, PairsAndTrianglesPerSection) {
    auto* go = engine::GameObject::Create("Strip");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    auto* maker = go->AddComponent<MeshMaker>();

    const auto list = Strip(4, 6.0f);
    // Four sections at y = 0, 6, 12 and 18 give 4 * 2 = 8 vertices and 3 * 6 = 18 triangle
    // indices. The call returns the last section.
    const MeshInfo last = maker->MakeMesh(list, false, 0.1f);
    EXPECT_EQ(last.Pos(), list.back().Pos());

    ASSERT_EQ(maker->Vertices().size(), 8u);
    EXPECT_EQ(maker->Vertices()[0], Vector3(0.5f, 0, 0));  // right first, then left
    EXPECT_EQ(maker->Vertices()[1], Vector3(-0.5f, 0, 0));
    ASSERT_EQ(maker->CenterTris().size(), 18u);
    const std::vector<int32_t> firstQuad{0, 1, 2, 1, 3, 2};
    EXPECT_TRUE(std::equal(firstQuad.begin(), firstQuad.end(), maker->CenterTris().begin()));
    // Index 12 opens the third quad, whose first vertex is the right edge of section 2, hence 2 *
    // 2 = 4.
    EXPECT_EQ(maker->CenterTris()[12], 4);

    // v of each pair is the length before its own segment over uScrollSpeed
    // (12): the first two pairs share 0.
    ASSERT_EQ(maker->Uvs().size(), 8u);
    EXPECT_FLOAT_EQ(maker->Uvs()[0].x, 1.0f);
    EXPECT_FLOAT_EQ(maker->Uvs()[1].x, 0.1f);  // the margin
    EXPECT_FLOAT_EQ(maker->Uvs()[2].y, 0.0f);
    // Vertex 4 belongs to the section at y = 12. The length before its own segment is 6, and 6 /
    // 12 = 0.5.
    EXPECT_FLOAT_EQ(maker->Uvs()[4].y, 0.5f);
    EXPECT_FLOAT_EQ(maker->Uvs()[6].y, 1.0f);

    // The filter draws the built mesh.
    engine::Mesh* mesh = go->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->triangles().size(), 18u);
}

TEST_F(RopeMeshMaker, CounterClockwiseSwapsTheEdgeUvsAndRebuildsFromScratch) {
    auto* go = engine::GameObject::Create("Strip");
    auto* maker = go->AddComponent<MeshMaker>();
    // The direction is set before the build, as the texture coordinates are written during
    // MakeMesh. The margin now lands on the right edge and 1 on the left.
    maker->UpdateDirect(false);
    maker->MakeMesh(Strip(3, 1.0f), false, 0.02f);
    EXPECT_FLOAT_EQ(maker->Uvs()[0].x, 0.02f);
    EXPECT_FLOAT_EQ(maker->Uvs()[1].x, 1.0f);

    // A second build starts over: no sections of the first one remain.
    maker->MakeMesh(Strip(2, 1.0f), false, 0.02f);
    EXPECT_EQ(maker->Points().size(), 2u);
    EXPECT_EQ(maker->Vertices().size(), 4u);
    EXPECT_EQ(maker->CenterTris().size(), 6u);
    // This object has no MeshFilter, yet the mesh is still built and can be read from the maker.
    ASSERT_NE(maker->GetMesh(), nullptr);
    EXPECT_EQ(maker->GetMesh()->vertexCount(), 4);
}

TEST_F(RopeMeshMaker, MeshInfoWidthAndDirection) {
    const MeshInfo info(Vector3(1, 1, 0), Vector3(1, 3, 0), Vector3(1, -1, 0));
    // The edges lie 4 apart, but the width is 2, the distance from the centre to one edge. The
    // direction has unit length and points from left to right.
    EXPECT_FLOAT_EQ(info.Width(), 2.0f);
    EXPECT_EQ(info.HorizontalVec(), Vector3(0, 1, 0));
}

TEST_F(RopeMeshMaker, ColliderTakesTheStripAsAConvexHullOnlyWhenAsked) {
    auto* go = engine::GameObject::Create("Strip");
    auto* collider = go->AddComponent<engine::MeshCollider>();
    auto* maker = go->AddComponent<MeshMaker>();
    maker->MakeMesh(Strip(3, 1.0f), false, 0.02f);
    // A build without the collider flag leaves the collider switched off; the same maker can turn
    // it on in a later build.
    EXPECT_FALSE(collider->enabled());
    maker->MakeMesh(Strip(3, 1.0f), true, 0.02f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(collider->convex());
    EXPECT_EQ(collider->vertices().size(), 6u);
}
