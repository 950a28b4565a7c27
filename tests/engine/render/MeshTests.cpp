// Meshes made in code: every primitive's faces look outward (front faces wind
// clockwise seen from outside), normals and bounds are right.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshFilter.h"
#include "RenderTestSupport.h"

namespace {

using engine::Mesh;
using engine::MeshPrimitives;
using engine::PrimitiveType;
using engine::Vector3;

// Checks the winding, size and normals of the shared primitives, of a lathe profile and of a mesh
// set by hand, and then the copy a MeshFilter makes for editing. Facing is judged by ExpectOutward
// from the order of each triangle's corners, not from the stored normals. The quad is flat and has
// no inside, so its test takes the same cross product and compares it with the z axis. The
// primitives are shared between users, which is why the last test edits a copy and then looks at
// the shared cube again.
class RenderMesh : public presentation_test::PresentationTest {};

// For a closed shape around the origin every face normal points away from it.
void ExpectOutward(const Mesh& m, const char* what) {
    const auto& v = m.vertices();
    int inward = 0, faces = 0;
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const auto& t = m.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])], c = v[static_cast<size_t>(t[i + 2])];
            const Vector3 n = Vector3::Cross(b - a, c - a);
            // A triangle without area has no direction to test, so it counts neither as a face nor
            // as inward.
            if (n.sqrMagnitude() < 1e-12f) continue;
            // Measured from the middle of the bounds, because a shape need not sit on the origin:
            // the lathe below runs from y = 0 to 1, and a face lying at y = 0 would give a dot
            // product of zero from the origin.
            const Vector3 centre = (a + b + c) / 3.0f - m.bounds().center;
            ++faces;
            if (Vector3::Dot(n, centre) < 0.0f) ++inward;
        }
    }
    // Without this a mesh with no usable triangles would pass, having no inward ones either.
    EXPECT_GT(faces, 0) << what;
    EXPECT_EQ(inward, 0) << what;
}

TEST_F(RenderMesh, PrimitivesFaceOutwardWithTheirCommonSizes) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Sphere, {1, 1, 1}},   {PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::RoundedCube, {1, 1, 1}}, {PrimitiveType::Pin, {0.36f, 1, 0.36f}},
    };
    for (const Case& c : cases) {
        const Mesh* m = MeshPrimitives::Shared(c.type);
        ASSERT_NE(m, nullptr);
        const Vector3 s = m->bounds().size();
        // The tolerance leaves room for round shapes built from flat faces, whose corners may miss
        // the full width slightly.
        EXPECT_NEAR(s.x, c.size.x, 0.02f) << engine::EnumName(c.type);
        EXPECT_NEAR(s.y, c.size.y, 0.02f) << engine::EnumName(c.type);
        EXPECT_NEAR(s.z, c.size.z, 0.02f) << engine::EnumName(c.type);
        ExpectOutward(*m, engine::EnumName(c.type).c_str());
        EXPECT_EQ(m->normals().size(), m->vertices().size());
    }
}

TEST_F(RenderMesh, QuadFacesTheDefaultCamera) {
    const Mesh* q = MeshPrimitives::Shared(PrimitiveType::Quad);
    const auto& v = q->vertices();
    const auto& t = q->GetTriangles(0);
    ASSERT_EQ(t.size(), 6u);
    const Vector3 n = Vector3::Cross(v[static_cast<size_t>(t[1])] - v[static_cast<size_t>(t[0])],
                                     v[static_cast<size_t>(t[2])] - v[static_cast<size_t>(t[0])]);
    EXPECT_LT(n.z, 0.0f);  // towards a camera on the negative z side
}

TEST_F(RenderMesh, RunTimeMeshRecalculatesNormalsAndBoundsAndDropsBadIndices) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // The ribbon winding (o, o+1, o+2), (o+1, o+3, o+2), plus a triangle naming a missing vertex.
    m.SetTriangles({0, 1, 2, 1, 3, 2, 0, 1, 7});
    // Four vertices allow indices 0 to 3, so the triangle (0, 1, 7) goes as a whole and 6 of the 9
    // indices stay.
    EXPECT_EQ(m.GetTriangles(0).size(), 6u);
    m.RecalculateNormals();
    m.RecalculateBounds();
    m.RecalculateTangents();
    for (const Vector3& n : m.normals()) {
        // For (0, 1, 2) the edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1);
        // the second triangle gives the same.
        EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    }
    EXPECT_EQ(m.bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(1, 1, 0));
    EXPECT_EQ(m.tangents().size(), 4u);
}

TEST_F(RenderMesh, LatheClosesProfilesThatEndAwayFromTheAxis) {
    auto m = MeshPrimitives::Lathe({{0.5f, 0.0f}, {0.5f, 1.0f}}, 12);
    ExpectOutward(*m, "lathe cylinder");
    EXPECT_NEAR(m->bounds().size().y, 1.0f, 1e-5f);
}

TEST_F(RenderMesh, FilterHandsOutItsOwnCopyForEditing) {
    engine::GameObject* go = engine::GameObject::Create("x");
    auto* f = go->AddComponent<engine::MeshFilter>();
    f->SetPrimitive(PrimitiveType::Cube);
    // Has to be read before mesh() is called, since afterwards sharedMesh() returns the filter's
    // own copy.
    Mesh* shared = f->sharedMesh();
    Mesh* own = f->mesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(f->mesh(), own);
    EXPECT_EQ(f->sharedMesh(), own);
    EXPECT_EQ(own->vertices(), shared->vertices());
    own->SetVertices({});
    EXPECT_FALSE(MeshPrimitives::Shared(PrimitiveType::Cube)->vertices().empty());
}

}  // namespace
