#pragma once
// A convex box that a stroke slices in two along a plane. The mesh is split
// triangle by triangle in double precision, each side's flat faces are merged
// back into one fan (repeated slicing would otherwise pile up slivers), the
// cut is closed with a cap on both sides, and two new soft boxes carrying the
// old one's motion replace it. A box can be sliced from 0.2 s after it starts.
//
// A merged face whose triangles do not form one connected piece makes the
// slice start again once, from the untouched mesh, with the plane moved by
// (0.02, 0.02, 0.02); if that fails too, the first slice finishes with that
// face left unmerged. The cap ordering assumes a convex body.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/ropes/DVector3.h"

namespace engine {
class Mesh;
class MeshFilter;
class Rigidbody;
}

class SoftBox : public engine::Behaviour {
public:
    // World-space plane: points p with Dot(normal, p) + distance = 0.
    struct Plane {
        engine::Vector3 normal;  // unit length
        float distance = 0.0f;

        static Plane FromNormalAndPoint(const engine::Vector3& normal, const engine::Vector3& point);
    };

    // One side's working lists: consecutive vertex triples are triangles.
    struct Side {
        std::vector<DVector3> vertices;  // mesh-local
        std::vector<engine::Vector2> uvs;
        std::vector<engine::Vector3> normals;
        std::vector<int> triangles;
    };

    SoftBox() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void BoolOn() { coliBool = true; }
    bool CanSlice() const { return coliBool; }

    // Slices this box by a world-space plane. On success two pieces named
    // "cut obj" replace it (see Pieces()) and this object is destroyed at the
    // end of the frame. False when slicing is not allowed yet or the slice
    // gave up.
    bool Cut(const Plane& cutPlane);
    // Merges the coplanar triangles of one side into fans.
    void reduceMesh(Side& side, const Plane& cutPlane);
    static int numRep(int i) { return ((i % 3) + 3) % 3; }

    // The mass of a piece with `indices` triangle indices beside one with
    // `otherIndices`: the larger keeps the whole mass, the smaller gets
    // Lerp(mass / 2, mass, its share of the other's count), at least 0.1.
    static float PieceMass(float mass, size_t indices, size_t otherIndices);

    // What the last successful slice made: side A (positive) then side B.
    const std::vector<engine::Ref<SoftBox>>& Pieces() const { return pieces_; }
    engine::Rigidbody* MyRb() const { return myRb.get(); }

    // The tolerance for parallel directions (|dot| > 1 - delta) and for
    // coinciding points (squared distance < delta): 1e-9 in single precision.
    static constexpr double kDelta = static_cast<double>(1e-9f);

    engine::Ref<engine::MeshFilter> attachedMeshFilter;
    engine::Ref<engine::Mesh> attachedMesh;
    bool coliBool = false;
    double delta = kDelta;
    // Designer-set; handed on to the pieces.
    float skinWidth = 0.05f;
    bool returnBool = false;
    bool returnBool2 = false;
    bool returnBool3 = false;
    engine::Ref<engine::Rigidbody> myRb;

private:
    void BuildPieces(Side& a, Side& b);
    SoftBox* MakePiece(const Side& side, float mass);

    std::vector<engine::Ref<SoftBox>> pieces_;
};
