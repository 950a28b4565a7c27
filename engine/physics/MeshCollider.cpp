/*
 * Collides as the convex hull of a point set. New vertices, set or loaded, go through UpdateCenter
 * before ShapeChanged, because MakeShape places the points relative to center_ and LocalCenter
 * reports that same point as the shape's position.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>
#include <LinearMath/btConvexHullComputer.h>

#include <array>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void MeshCollider::SetConvex(bool convex) {
    if (!convex) Log::Warning("MeshCollider on '" + name() + "': concave meshes are not supported; using the hull");
    // MakeShape does not read the flag, so the shape needs no rebuild here.
    convex_ = convex;
}

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    UpdateCenter();
    ShapeChanged();
}

void MeshCollider::UpdateCenter() {
    center_ = Vector3::zero;
    if (vertices_.empty()) return;
    double mean[3] = {0.0, 0.0, 0.0};
    for (const Vector3& v : vertices_) {
        mean[0] += v.x;
        mean[1] += v.y;
        mean[2] += v.z;
    }
    for (double& m : mean) m /= static_cast<double>(vertices_.size());
    // The mean stands as the result if either check below returns early.
    center_ = Vector3(static_cast<float>(mean[0]), static_cast<float>(mean[1]), static_cast<float>(mean[2]));
    if (vertices_.size() < 4) return;

    std::vector<double> coords;
    coords.reserve(vertices_.size() * 3);
    for (const Vector3& v : vertices_) {
        coords.push_back(v.x);
        coords.push_back(v.y);
        coords.push_back(v.z);
    }
    btConvexHullComputer hull;
    // The stride is in bytes, three packed doubles a point; the two zeros ask for no shrinking.
    hull.compute(coords.data(), static_cast<int>(3 * sizeof(double)), static_cast<int>(vertices_.size()), 0, 0);
    // Tetrahedra from the mean point to every face triangle: the mean lies
    // inside a convex hull, so each adds its volume.
    double volume = 0.0;
    double sum[3] = {0.0, 0.0, 0.0};
    auto at = [&hull](int i) {
        const btVector3& p = hull.vertices[i];
        return std::array<double, 3>{p.x(), p.y(), p.z()};
    };
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const auto a = at(first->getSourceVertex());
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        // Fans the face out from a, the first edge's source, so a quad yields two triangles. The
        // edge leading back to a ends the loop, and guard bounds it if the ring never closes.
        for (int guard = 0; edge != first && guard < hull.edges.size(); ++guard) {
            const auto b = at(edge->getSourceVertex());
            const auto c = at(edge->getTargetVertex());
            if (edge->getTargetVertex() == first->getSourceVertex()) break;
            double u[3], w[3], z[3];
            for (int k = 0; k < 3; ++k) {
                u[k] = a[k] - mean[k];
                w[k] = b[k] - mean[k];
                z[k] = c[k] - mean[k];
            }
            // A sixth of the triple product of the edges from the mean; fabs makes the winding
            // irrelevant.
            const double v = std::fabs(u[0] * (w[1] * z[2] - w[2] * z[1]) - u[1] * (w[0] * z[2] - w[2] * z[0]) +
                                       u[2] * (w[0] * z[1] - w[1] * z[0])) / 6.0;
            volume += v;
            // A tetrahedron's centroid is the average of its four corners, weighted here by its
            // volume.
            for (int k = 0; k < 3; ++k) sum[k] += v * (mean[k] + a[k] + b[k] + c[k]) / 4.0;
            edge = edge->getNextEdgeOfFace();
        }
    }
    // Written as a negation so that a NaN volume also keeps the mean.
    if (!(volume > 1e-12)) return;
    center_ = Vector3(static_cast<float>(sum[0] / volume), static_cast<float>(sum[1] / volume),
                      static_cast<float>(sum[2] / volume));
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
    if (vertices_.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    // A thin margin: hulls are drawn exactly, so the gap must not show.
    hull->setMargin(0.005f);
    // Centred before scaling, as center_ is unscaled. Passing false skips the bounds update for
    // each point; recalcLocalAabb does it once at the end.
    for (const Vector3& v : vertices_) hull->addPoint(bt::ToBt(Vector3::Scale(v - center_, scale)), false);
    hull->optimizeConvexHull();
    // Counted after optimizeConvexHull, which can drop points inside the hull.
    if (hull->getNumPoints() >= 4) hull->initializePolyhedralFeatures();
    hull->recalcLocalAabb();
    return hull;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("convex", convex_);
    v("vertices", vertices_);
    if (v.IsWriting()) {
        UpdateCenter();
        ShapeChanged();
    }
}

}  // namespace engine
