#include "SoftBoxTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/render/MeshRenderer.h"

using engine::Quaternion;
using engine::Vector3;
using softboxtest::CapOn;
using softboxtest::IsClosed;
using softboxtest::Triangles;
using softboxtest::Volume;

namespace {

class SoftBoxSlice : public softboxtest::SoftBoxWorld {};

// Cuts of a unit cube given in its own space; the cube itself stands turned
// and scaled in the world, so the slicer's world/local round trip is in play.
// A plane through corners meets them only up to rounding once the cube is
// turned; slivers there may make a face unmergeable and the slice retry on
// the plane moved by (0.02, 0.02, 0.02), which moves the split by up to 0.035.
struct CubeCut {
    const char* name;
    Vector3 normal;
    Vector3 point;
    double volumeA;  // of the positive side, in the cube's units
    double tolerance;
};

constexpr double kExact = 1e-4;
constexpr double kRetried = 0.04;

const CubeCut kCubeCuts[] = {
    {"through the centre along x", {1, 0, 0}, {0, 0, 0}, 0.5, kExact},
    {"off centre along y", {0, 1, 0}, {0, 0.2f, 0}, 0.3, kExact},
    {"slanted through the centre", {1, 0.5f, 0}, {0, 0, 0}, 0.5, kExact},
    {"corner first through the centre", {1, 1, 1}, {0, 0, 0}, 0.5, kExact},
    {"through two opposite edges", {1, 1, 0}, {0, 0, 0}, 0.5, kRetried},
    {"through three corners", {1, 1, 1}, {0.5f, 0.5f, -0.5f}, 1.0 / 6.0, kRetried},
    {"through one corner", {1, 2, 3}, {0.5f, 0.5f, 0.5f}, 0.0, kExact},
    {"along a face, box on the positive side", {-1, 0, 0}, {0.5f, 0, 0}, 1.0, kExact},
    {"along a face, box on the negative side", {1, 0, 0}, {0.5f, 0, 0}, 0.0, kExact},
    {"missing the box", {0, 1, 0}, {0, 3, 0}, 0.0, kExact},
};

}  // namespace

TEST_F(SoftBoxSlice, CubeThroughItsCentreGivesTwoClosedHalvesWithSquareCaps) {
    engine::Ref<SoftBox> box(MakeBox({1.0f, 2.0f, 0.0f}, 2.0f));
    WaitUntilSliceable();
    const SoftBox::Plane plane = SoftBox::Plane::FromNormalAndPoint({1, 0, 0}, {1.0f, 2.0f, 0.0f});
    ASSERT_TRUE(box->Cut(plane));
    ASSERT_EQ(box->Pieces().size(), 2u);
    SoftBox* a = box->Pieces()[0].get();
    SoftBox* b = box->Pieces()[1].get();
    ASSERT_TRUE(a && b);

    for (SoftBox* piece : {a, b}) {
        const engine::Mesh& mesh = MeshOf(*piece);
        EXPECT_TRUE(IsClosed(mesh));
        EXPECT_NEAR(Volume(mesh), 0.5, 1e-5);
        // Every face merged back into two triangles: six faces, cap included.
        EXPECT_EQ(Triangles(mesh).size(), 12u);
        EXPECT_EQ(piece->gameObject()->name(), "cut obj");
        EXPECT_EQ(piece->transform()->position(), Vector3(1.0f, 2.0f, 0.0f));
        EXPECT_EQ(piece->transform()->localScale(), Vector3::one * 2.0f);
    }
    // A holds x > 0 and closes it with a cap facing -n; B's cap faces +n.
    const auto capA = CapOn(MeshOf(*a), *a->transform(), plane);
    const auto capB = CapOn(MeshOf(*b), *b->transform(), plane);
    EXPECT_EQ(capA.facingAway, 2);
    EXPECT_EQ(capA.facingNormal, 0);
    EXPECT_EQ(capB.facingNormal, 2);
    EXPECT_EQ(capB.facingAway, 0);
    for (const Vector3& p : MeshOf(*a).vertices()) EXPECT_GE(p.x, -1e-6f);
    // The cap's own normals are the plane's, for lighting.
    int capNormals = 0;
    const auto& verts = MeshOf(*a).vertices();
    for (size_t i = 0; i < verts.size(); ++i)
        if (std::fabs(verts[i].x) < 1e-6f && MeshOf(*a).normals()[i] == Vector3(-1, 0, 0)) ++capNormals;
    EXPECT_EQ(capNormals, 6);

    // Each half collides by itself and turns about the middle of its solid.
    EXPECT_LT((a->gameObject()->GetComponent<engine::MeshCollider>()->hullCenter() - Vector3(0.25f, 0, 0)).magnitude(),
              1e-4f);
    EXPECT_LT((b->MyRb()->worldCenterOfMass() - Vector3(0.5f, 2.0f, 0.0f)).magnitude(), 1e-3f);

    Frames(1);
    EXPECT_FALSE(box);  // the sliced box is gone
    EXPECT_EQ(CountNamed("cut obj"), 2);
}

TEST_F(SoftBoxSlice, EveryCubeCutGivesClosedPiecesThatAddUpToTheCube) {
    // At the origin corners lie on the plane exactly; turned, up to rounding.
    for (const bool turned : {false, true})
    for (const CubeCut& cut : kCubeCuts) {
        SCOPED_TRACE(std::string(cut.name) + (turned ? ", cube turned" : ", cube at the origin"));
        SoftBox* box = turned ? MakeBox({-2.0f, 1.0f, 0.5f}, 2.0f, Quaternion::Euler(10.0f, 20.0f, 30.0f))
                              : MakeBox(Vector3::zero);
        WaitUntilSliceable();
        const SoftBox::Plane plane = LocalPlane(*box, cut.normal, cut.point);
        ASSERT_TRUE(box->Cut(plane));
        ASSERT_EQ(box->Pieces().size(), 2u);
        const engine::Mesh& a = MeshOf(*box->Pieces()[0]);
        const engine::Mesh& b = MeshOf(*box->Pieces()[1]);
        EXPECT_NEAR(Volume(a), cut.volumeA, turned ? cut.tolerance : kExact);
        EXPECT_NEAR(Volume(a) + Volume(b), 1.0, 1e-4);
        // A piece with a solid has no hole, however the plane met corners and faces.
        if (cut.volumeA > 1e-6) {
            EXPECT_TRUE(IsClosed(a));
        }
        if (cut.volumeA < 1.0 - 1e-6) {
            EXPECT_TRUE(IsClosed(b));
        }
        if (cut.volumeA > 1e-6 && cut.volumeA < 1.0 - 1e-6 && !box->returnBool2) {
            EXPECT_GT(CapOn(a, *box->Pieces()[0]->transform(), plane).facingAway, 0);
            EXPECT_EQ(CapOn(a, *box->Pieces()[0]->transform(), plane).facingNormal, 0);
            EXPECT_EQ(CapOn(b, *box->Pieces()[1]->transform(), plane).facingAway, 0);
        }
        for (SoftBox* piece : engine::FindObjectsOfType<SoftBox>()) engine::Object::Destroy(piece->gameObject());
        Frames(1);
    }
}

TEST_F(SoftBoxSlice, ACutThatMissesLeavesTheWholeBoxAndAnEmptyPiece) {
    SoftBox* box = MakeBox({0.0f, 0.0f, 0.0f}, 1.0f, Quaternion::identity, 4.0f);
    WaitUntilSliceable();
    engine::LogCapture log;
    ASSERT_TRUE(box->Cut(SoftBox::Plane::FromNormalAndPoint({1, 0, 0}, {3.0f, 0.0f, 0.0f})));
    SoftBox* a = box->Pieces()[0].get();
    SoftBox* b = box->Pieces()[1].get();
    EXPECT_EQ(MeshOf(*a).vertexCount(), 0);
    EXPECT_TRUE(IsClosed(MeshOf(*b)));
    EXPECT_NEAR(Volume(MeshOf(*b)), 1.0, 1e-5);
    EXPECT_EQ(Triangles(MeshOf(*b)).size(), 12u);
    // The whole box keeps the mass; the empty piece, with no indices, half.
    EXPECT_FLOAT_EQ(b->MyRb()->mass(), 4.0f);
    EXPECT_FLOAT_EQ(a->MyRb()->mass(), 2.0f);
    bool logged = false;
    for (const auto& e : log.Entries()) logged = logged || e.text == "tri1:0 tri2:36";
    EXPECT_TRUE(logged);
}

TEST(SoftBoxMass, TheSmallerPieceGetsAShareOfTheMassNeverBelowATenth) {
    struct Case {
        float mass;
        size_t indices, other;
        float expected;
    } cases[] = {
        {8.0f, 9, 36, 5.0f},    // a quarter of the other's indices: 0.625 m
        {8.0f, 36, 9, 8.0f},    // the larger keeps the whole mass
        {8.0f, 36, 36, 8.0f},   // equal pieces both keep it
        {8.0f, 0, 36, 4.0f},    // an empty piece: half
        {0.15f, 0, 36, 0.1f},   // never below 0.1
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SoftBox::PieceMass(c.mass, c.indices, c.other), c.expected)
            << c.mass << " " << c.indices << "/" << c.other;
}

TEST_F(SoftBoxSlice, PiecesCarryTheBoxsMotionAndKind) {
    SoftBox* box = MakeBox({0.0f, 5.0f, 0.0f});
    box->skinWidth = 0.08f;
    auto* rb = box->gameObject()->GetComponent<engine::Rigidbody>();
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotationX);
    auto* parent = engine::GameObject::Create("Stage");
    box->transform()->SetParent(parent->transform(), true);
    WaitUntilSliceable();
    rb->SetVelocity({3.0f, -1.0f, 0.0f});
    rb->SetAngularVelocity({0.0f, 0.0f, 2.0f});
    engine::Material* material = box->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();

    // A slanted cut off a corner: the smaller piece has fewer indices.
    ASSERT_TRUE(box->Cut(LocalPlane(*box, {1, 1, 0}, {0.3f, 0.3f, 0.0f})));
    SoftBox* small = box->Pieces()[0].get();
    SoftBox* large = box->Pieces()[1].get();
    const size_t smallCount = MeshOf(*small).triangles().size();
    const size_t largeCount = MeshOf(*large).triangles().size();
    ASSERT_LT(smallCount, largeCount);
    EXPECT_FLOAT_EQ(large->MyRb()->mass(), 4.0f);
    EXPECT_FLOAT_EQ(small->MyRb()->mass(), SoftBox::PieceMass(4.0f, smallCount, largeCount));
    EXPECT_LT(small->MyRb()->mass(), 4.0f);
    for (SoftBox* piece : {small, large}) {
        engine::GameObject* go = piece->gameObject();
        EXPECT_EQ(go->layer(), 11);
        EXPECT_EQ(go->tag(), "StageObject");
        EXPECT_EQ(piece->transform()->parent(), parent->transform());
        EXPECT_EQ(piece->MyRb(), go->GetComponent<engine::Rigidbody>());
        EXPECT_EQ(piece->MyRb()->velocity(), Vector3(3.0f, -1.0f, 0.0f));
        EXPECT_EQ(piece->MyRb()->angularVelocity(), Vector3(0.0f, 0.0f, 2.0f));
        EXPECT_EQ(piece->MyRb()->constraints(), rb->constraints());
        EXPECT_FLOAT_EQ(piece->skinWidth, 0.08f);
        EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
        EXPECT_TRUE(go->GetComponent<engine::MeshCollider>()->convex());
    }
}

TEST_F(SoftBoxSlice, APieceCannotBeSlicedAgainWithinAFifthOfASecond) {
    SoftBox* box = MakeBox({0.0f, 0.0f, 0.0f});
    Frames(6);  // 0.1 s after start
    const SoftBox::Plane vertical = SoftBox::Plane::FromNormalAndPoint({1, 0, 0}, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(box->Cut(vertical));
    EXPECT_TRUE(box->Pieces().empty());
    EXPECT_EQ(CountNamed("cut obj"), 0);
    Frames(8);
    ASSERT_TRUE(box->Cut(vertical));
    SoftBox* half = box->Pieces()[0].get();
    Frames(1);
    EXPECT_FALSE(half->Cut(LocalPlane(*half, {0, 1, 0}, {0, 0, 0})));
    EXPECT_EQ(CountNamed("cut obj"), 2);
    WaitUntilSliceable();
    // Pieces fall under gravity; the cut goes through the half's own middle.
    const SoftBox::Plane horizontal = LocalPlane(*half, {0, 1, 0}, {0, 0, 0});

    // Slicing a piece again keeps its faces merged and its volume.
    ASSERT_TRUE(half->Cut(horizontal));
    for (const auto& quarter : half->Pieces()) {
        EXPECT_TRUE(IsClosed(MeshOf(*quarter)));
        EXPECT_NEAR(Volume(MeshOf(*quarter)), 0.25, 1e-5);
        EXPECT_EQ(Triangles(MeshOf(*quarter)).size(), 12u);
    }
}

TEST_F(SoftBoxSlice, AFaceThatCannotBeMergedIsRetriedOnceThenLeftAsItIs) {
    // A cube whose top face is split with a T-junction: its three triangles
    // never share the two inner edges a connected face would.
    auto* go = engine::GameObject::Create("Odd");
    go->SetLayer(11);
    std::vector<Vector3> v;
    auto quad = [&v](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 out) {
        for (const Vector3* t : {&a, &b, &c, &a, &c, &d}) v.push_back(*t);
        const DVector3 f = softboxtest::Facing({v[v.size() - 6], v[v.size() - 5], v[v.size() - 4]});
        if (DVector3::Dot(f, DVector3(out)) < 0.0)
            for (size_t i = v.size() - 6; i < v.size(); i += 3) std::swap(v[i + 1], v[i + 2]);
    };
    const float h = 0.5f;
    quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    const Vector3 A{-h, h, -h}, B{-h, h, h}, C{h, h, h}, D{h, h, -h}, M{0, h, 0};
    v.insert(v.end(), {A, B, C, A, M, D, M, C, D});
    std::vector<int32_t> tris;
    for (size_t i = 0; i < v.size(); ++i) tris.push_back(static_cast<int32_t>(i));
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->SetVertices(v);
    mesh->SetTriangles(tris);
    ASSERT_NEAR(Volume(*mesh), 1.0, 1e-6);
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<engine::MeshCollider>();
    go->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* box = go->AddComponent<SoftBox>();
    WaitUntilSliceable();

    ASSERT_TRUE(box->Cut(SoftBox::Plane::FromNormalAndPoint({0, 1, 0}, {0.0f, 0.0f, 0.0f})));
    EXPECT_TRUE(box->returnBool3);
    // One pair of pieces, not one per attempt, still adding up to the cube.
    EXPECT_EQ(CountNamed("cut obj"), 2);
    ASSERT_EQ(box->Pieces().size(), 2u);
    EXPECT_NEAR(Volume(MeshOf(*box->Pieces()[0])) + Volume(MeshOf(*box->Pieces()[1])), 1.0, 1e-5);
    EXPECT_TRUE(IsClosed(MeshOf(*box->Pieces()[1])));
}

TEST(SoftBoxVector, DoublePrecisionHelpers) {
    const DVector3 a(1.0, 2.0, 3.0);
    const DVector3 b(-2.0, 0.5, 4.0);
    const DVector3 c = DVector3::Cross(a, b);
    EXPECT_DOUBLE_EQ(c.x, 2.0 * 4.0 - 3.0 * 0.5);
    EXPECT_DOUBLE_EQ(c.y, 3.0 * -2.0 - 1.0 * 4.0);
    EXPECT_DOUBLE_EQ(c.z, 1.0 * 0.5 - 2.0 * -2.0);
    EXPECT_DOUBLE_EQ(DVector3::Dot(c, a), 0.0);
    EXPECT_EQ(DVector3(0.1, -2.0, 1.0 / 3.0).ToString(), "(0.10000, -2.00000, 0.33333)");
    EXPECT_TRUE(std::isnan(DVector3().normalized().x));
    EXPECT_DOUBLE_EQ(DVector3::Angle({1, 0, 0}, {0, 3, 0}), 90.0);
    EXPECT_EQ(SoftBox::numRep(7), 1);
    EXPECT_DOUBLE_EQ(SoftBox::kDelta, 9.999999717180685e-10);
}
