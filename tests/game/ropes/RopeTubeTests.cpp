// The rope's drawn tube: a smooth curve through every link and a round
// mesh around it that is refilled in place frame after frame.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "game/ropes/RopeTube.h"

using engine::Vector3;

namespace {

// A kinked chain, as a long rope's links lie.
const std::vector<Vector3> kZigzag = {{0, 10, 0}, {1, 9, 0}, {0, 8, 0}, {1, 7, 0}, {0, 6, 0}, {1, 5, 0}};

TEST(RopeTube, CurvePassesThroughEveryLinkAndBendsBetweenThem) {
    std::vector<Vector3> curve;
    RopeTube::Spline(kZigzag, curve);
    ASSERT_EQ(curve.size(), (kZigzag.size() - 1) * RopeTube::kSamplesPerSpan + 1);
    for (size_t i = 0; i < kZigzag.size(); ++i)
        EXPECT_LT((curve[i * RopeTube::kSamplesPerSpan] - kZigzag[i]).magnitude(), 1e-5f) << "link " << i;
    // Between two links the curve leaves the straight chord: no corners.
    const Vector3 quarter = curve[RopeTube::kSamplesPerSpan + 1];
    const Vector3 chord = kZigzag[1] + (kZigzag[2] - kZigzag[1]) * 0.25f;
    EXPECT_GT((quarter - chord).magnitude(), 0.01f);

    // A straight rope stays straight; one point or none gives no curve.
    std::vector<Vector3> line = {{0, 0, 0}, {0, -1, 0}, {0, -2, 0}};
    RopeTube::Spline(line, curve);
    for (const Vector3& p : curve) EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    RopeTube::Spline(std::vector<Vector3>{{1, 1, 0}}, curve);
    EXPECT_TRUE(curve.empty());
}

TEST(RopeTube, MeshIsARoundTubeRefilledWithoutReallocating) {
    RopeTube tube;
    engine::Mesh mesh;
    const float radius = 0.11f;
    tube.Build(kZigzag, radius, mesh);
    const size_t rings = tube.Centre().size();
    ASSERT_EQ(mesh.vertexCount(), static_cast<int>(rings * RopeTube::kSides + 2));
    // Ring sides, plus a cap fan at each end, two triangles per quad.
    EXPECT_EQ(mesh.triangles().size(), ((rings - 1) * RopeTube::kSides * 2 + 2 * RopeTube::kSides) * 3);
    for (size_t r = 0; r < rings; ++r)
        for (int k = 0; k < RopeTube::kSides; ++k) {
            const Vector3 v = mesh.vertices()[r * RopeTube::kSides + static_cast<size_t>(k)];
            EXPECT_NEAR((v - tube.Centre()[r]).magnitude(), radius, 1e-4f);
        }

    // The rope moves: the same number of links refills the same storage.
    std::vector<Vector3> moved = kZigzag;
    for (Vector3& p : moved) p.x += 0.5f;
    const Vector3* storage = mesh.vertices().data();
    const uint64_t before = mesh.version();
    tube.Build(moved, radius, mesh);
    EXPECT_EQ(mesh.vertices().data(), storage);
    EXPECT_GT(mesh.version(), before);
    EXPECT_NEAR(mesh.bounds().center.x, 1.0f, 0.2f);

    // A cut leaves one point: nothing is drawn.
    tube.Build(std::vector<Vector3>{{0, 10, 0}}, radius, mesh);
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_TRUE(mesh.triangles().empty());
}

}  // namespace
