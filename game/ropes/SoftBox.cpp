/*
 * Cuts a mesh object in two along a world-space plane. Cut sorts the triangles into side a, where
 * the normal points, and side b, splitting those that cross; reduceMesh then merges the triangles
 * of each flat face, the cut is closed with a cap on both sides, and BuildPieces makes two new
 * objects and destroys this one. The plane is tested in world space, but vertices are kept in
 * local space. Cut and reduceMesh call each other for one retry with a moved plane and signal
 * through returnBool, returnBool2 and returnBool3.
 */
#include "game/ropes/SoftBox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A point of a cut outline or a face outline, with what its vertex carries.
struct OutlinePoint {
    // Double precision, because corners computed separately are matched by closeness.
    DVector3 p;
    Vector3 normal;
    Vector2 uv;
};
using Outline = std::vector<OutlinePoint>;

// Callers compare this squared value with delta directly, so a delta of 0.0001 would treat points
// less than 0.01 apart as one.
double SqrDistance(const DVector3& a, const DVector3& b) { return (a - b).sqrMagnitude(); }

// Segments are consecutive pairs. Two parallel segments that share an end
// become one running from the far end of the first to the far end of the
// second; the result goes to the back and the same slot is looked at again.
void JoinCollinear(Outline& points, double delta) {
    size_t k = 0;
    while (k + 1 < points.size()) {
        bool joined = false;
        // Recomputed on each pass, since after a join another segment sits in slot k.
        const DVector3 dk = (points[k + 1].p - points[k].p).normalized();
        for (size_t m = k + 2; m + 1 < points.size(); m += 2) {
            const DVector3 dm = (points[m + 1].p - points[m].p).normalized();
            // The absolute value accepts segments that run opposite ways. Written as a negation,
            // the test also skips a result that is not a number.
            if (!(std::fabs(DVector3::Dot(dk, dm)) > 1.0 - delta)) continue;
            const bool share = SqrDistance(points[k].p, points[m].p) < delta ||
                               SqrDistance(points[k].p, points[m + 1].p) < delta ||
                               SqrDistance(points[k + 1].p, points[m].p) < delta ||
                               SqrDistance(points[k + 1].p, points[m + 1].p) < delta;
            if (!share) continue;
            // The far end of the first segment is the one further from the second. For 0-1 and 1-3
            // on a line, the far ends are 0 and 3, so the joined segment is 0-3 and the corner at
            // 1 is gone.
            const bool firstFar = SqrDistance(points[k].p, points[m].p) > SqrDistance(points[k + 1].p, points[m].p);
            const OutlinePoint kFar = firstFar ? points[k] : points[k + 1];
            const OutlinePoint kNear = firstFar ? points[k + 1] : points[k];
            const OutlinePoint mFar =
                SqrDistance(points[m].p, kNear.p) > SqrDistance(points[m + 1].p, kNear.p) ? points[m] : points[m + 1];
            points.push_back(kFar);
            points.push_back(mFar);
            // The iterators are taken after the push_backs, which may move the storage. The pair
            // at m goes first because it lies behind k; the other way round, m would point two
            // places too far.
            const auto mAt = points.begin() + static_cast<std::ptrdiff_t>(m);
            points.erase(mAt, mAt + 2);
            const auto kAt = points.begin() + static_cast<std::ptrdiff_t>(k);
            points.erase(kAt, kAt + 2);
            joined = true;
            break;
        }
        if (!joined) k += 2;
    }
}

// Keeps the first of each group of close points. Afterwards the list holds single corners and no
// longer segment pairs, so JoinCollinear has to run before this. The ends of the first segment
// stay at 0 and 1 if they are further apart than the threshold, which OrderForFan builds on.
void RemoveRepeated(Outline& points, double delta) {
    size_t i = 0;
    while (i < points.size()) {
        bool removed = false;
        for (size_t j = i + 1; j < points.size(); ++j)
            if (SqrDistance(points[i].p, points[j].p) < delta) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(j));
                removed = true;
                break;
            }
        if (!removed) ++i;
    }
}

// Sorts the points by their angle at point 0 measured from point 1, so a fan
// around point 0 covers the outline. Point 1 is an end of an outline edge,
// which keeps every other corner on one side of it for a convex outline.
void OrderForFan(Outline& points) {
    if (points.size() < 3) return;
    auto angle = [&points](size_t k) {
        return DVector3::Angle(points[1].p - points[0].p, points[k].p - points[0].p);
    };
    // Positions 0 and 1 set the reference direction, so sorting starts at 2. Angles of 80, 30, 50
    // become 30, 80, 50 and then 30, 50, 80.
    size_t pos = 2;
    while (pos < points.size()) {
        const double current = angle(pos);
        // Zero can mean "none found" because the search starts at index 3 or later.
        size_t found = 0;
        double foundAngle = 0.0;
        for (size_t j = pos + 1; j < points.size(); ++j) {
            const double a = angle(j);
            if (a <= current) {
                found = j;
                foundAngle = a;
                break;
            }
        }
        if (found == 0) {
            ++pos;
            continue;
        }
        if (foundAngle < current) {
            const OutlinePoint moved = points[found];
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(found));
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(pos), moved);
        } else {
            // Same direction from point 0: the nearer one becomes point 0.
            const size_t nearer =
                SqrDistance(points[found].p, points[0].p) < SqrDistance(points[pos].p, points[0].p) ? found : pos;
            const OutlinePoint moved = points[nearer];
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(nearer));
            points.insert(points.begin(), moved);
        }
        // Starts over after each change, since a new point 0 alters all the angles.
        pos = 2;
    }
}

// Every corner gets a vertex of its own, so three vertices in a row are one triangle. reduceMesh
// and FaceNormal rely on this layout.
void Append(SoftBox::Side& side, const DVector3& p, const Vector2& uv, const Vector3& normal) {
    side.vertices.push_back(p);
    side.uvs.push_back(uv);
    side.normals.push_back(normal);
    side.triangles.push_back(static_cast<int>(side.triangles.size()));
}

DVector3 FaceNormal(const SoftBox::Side& side, size_t t) {
    const DVector3& a = side.vertices[t];
    const DVector3& b = side.vertices[t + 1];
    const DVector3& c = side.vertices[t + 2];
    // The edges are normalized first, so a triangle's size doesn't weigh on the result. The
    // direction follows the winding, so opposite faces of a box get opposite normals.
    return DVector3::Cross((b - a).normalized(), (c - b).normalized()).normalized();
}

engine::Routine EnableSlicingLater(SoftBox* box) {
    co_await engine::Seconds{0.2f};
    box->BoolOn();
}

}  // namespace

// The plane holds the points where Dot(normal, p) + distance is 0. Normal (0, 2, 0) through (5, 3,
// 0) gives (0, 1, 0) and distance -3.
SoftBox::Plane SoftBox::Plane::FromNormalAndPoint(const Vector3& normal, const Vector3& point) {
    const Vector3 n = normal.normalized();
    return {n, -Vector3::Dot(n, point)};
}

void SoftBox::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("attachedMeshFilter", attachedMeshFilter);
    v("attachedMesh", attachedMesh);
    v("coliBool", coliBool);
    v("skinWidth", skinWidth);
    v("myRb", myRb);
}

void SoftBox::Start() {
    attachedMeshFilter.Reset(GetComponent<engine::MeshFilter>());
    if (engine::MeshFilter* filter = attachedMeshFilter.get()) attachedMesh.Reset(filter->sharedMesh());
    // A body set beforehand is kept; MakePiece sets one on each new piece.
    if (!myRb) myRb.Reset(GetComponent<engine::Rigidbody>());
    // The engine's mesh collider holds points, not a mesh: a designer box
    // whose collider was left empty collides by its drawn mesh.
    if (auto* collider = GetComponent<engine::MeshCollider>(); collider && collider->vertices().empty())
        if (const engine::Mesh* mesh = attachedMesh.get()) collider->SetVertices(mesh->vertices());
    // Starts the 0.2 second wait that ends in BoolOn; Cut refuses to work as long as coliBool is
    // false.
    StartRoutine(EnableSlicingLater(this));
}

bool SoftBox::Cut(const Plane& cutPlane) {
    if (!coliBool) return false;
    // Cleared on every call, including the nested one from reduceMesh, which therefore sets its
    // own answer after that call returns.
    returnBool = false;
    pieces_.clear();
    const engine::Mesh* mesh = attachedMesh.get();
    if (!mesh) return false;

    const std::vector<Vector3>& vertices = mesh->vertices();
    const std::vector<Vector2>& uvs = mesh->uv();
    const std::vector<Vector3>& normals = mesh->normals();
    const std::vector<int32_t> triangles = mesh->triangles();
    // Meshes may come without texture coordinates or normals; missing entries read as zero instead
    // of past the end.
    auto uvAt = [&uvs](int i) { return static_cast<size_t>(i) < uvs.size() ? uvs[static_cast<size_t>(i)] : Vector2(); };
    auto normalAt = [&normals](int i) {
        return static_cast<size_t>(i) < normals.size() ? normals[static_cast<size_t>(i)] : Vector3::zero;
    };

    const engine::Transform* t = transform();
    const DVector3 n(cutPlane.normal);
    const double d = cutPlane.distance;
    Side a, b;
    std::vector<DVector3> capPoints;

    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int index[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
        DVector3 world[3];
        double s[3];
        bool positive[3];
        int positiveCount = 0;
        for (int k = 0; k < 3; ++k) {
            world[k] = DVector3(t->TransformPoint(vertices[static_cast<size_t>(index[k])]));
            s[k] = DVector3::Dot(n, world[k]) + d;
            positive[k] = s[k] > 0.0;  // on the plane counts as not positive
            positiveCount += positive[k] ? 1 : 0;
        }
        // A triangle wholly on one side is copied unchanged. One lying in the plane has no
        // positive corner and goes to b.
        if (positiveCount == 3 || positiveCount == 0) {
            Side& side = positiveCount == 3 ? a : b;
            for (int k = 0; k < 3; ++k)
                Append(side, DVector3(vertices[static_cast<size_t>(index[k])]), uvAt(index[k]), normalAt(index[k]));
            continue;
        }

        // The corner alone on its side goes first; the cyclic turn keeps the winding.
        int e = 0;
        // With one positive corner this finds that one, with two it finds the corner that is not
        // positive. For positive, not, positive, e is 1, c is 2 and dd is 0.
        for (int k = 0; k < 3; ++k)
            if (positive[k] == (positiveCount == 1)) e = k;
        const int c = (e + 1) % 3;
        const int dd = (e + 2) % 3;
        const DVector3& f = world[e];
        const DVector3& g = world[c];
        const DVector3& h = world[dd];
        const double sf = s[e];
        // The divisor is the difference of the two signed distances. It can't vanish, as the
        // corners lie on different sides. With 3 at f and -1 at g the factor is 3 / 4, so p1 lies
        // three quarters of the way to g.
        const DVector3 p1 = f + (g - f) * (sf / DVector3::Dot(n, f - g));
        const DVector3 p2 = f + (h - f) * (sf / DVector3::Dot(n, f - h));
        // The same fraction, recovered from lengths, blends the texture coordinates so the picture
        // doesn't shift at the cut.
        const float t1 = static_cast<float>(std::sqrt((p1 - f).sqrMagnitude() / (f - g).sqrMagnitude()));
        const float t2 = static_cast<float>(std::sqrt((p2 - f).sqrMagnitude() / (f - h).sqrMagnitude()));
        const Vector2 uv1 = Vector2::Lerp(uvAt(index[e]), uvAt(index[c]), t1);
        const Vector2 uv2 = Vector2::Lerp(uvAt(index[e]), uvAt(index[dd]), t2);
        const Vector3 loneNormal = normalAt(index[e]);
        const DVector3 local1(t->InverseTransformPoint(p1.ToVector3()));
        const DVector3 local2(t->InverseTransformPoint(p2.ToVector3()));
        // Each split triangle adds one segment of the cap's outline; the two ends must stay next
        // to each other for JoinCollinear.
        capPoints.push_back(local1);
        capPoints.push_back(local2);

        const DVector3 localF(vertices[static_cast<size_t>(index[e])]);
        const DVector3 localG(vertices[static_cast<size_t>(index[c])]);
        const DVector3 localH(vertices[static_cast<size_t>(index[dd])]);
        Side& lone = positive[e] ? a : b;
        Side& other = positive[e] ? b : a;
        // One triangle for the lone corner and two for the four-cornered rest, all wound like the
        // original. The cut points carry the lone corner's normal on both sides.
        Append(lone, local1, uv1, loneNormal);
        Append(lone, local2, uv2, loneNormal);
        Append(lone, localF, uvAt(index[e]), loneNormal);
        Append(other, local2, uv2, loneNormal);
        Append(other, localG, uvAt(index[c]), normalAt(index[c]));
        Append(other, localH, uvAt(index[dd]), normalAt(index[dd]));
        Append(other, local2, uv2, loneNormal);
        Append(other, local1, uv1, loneNormal);
        Append(other, localG, uvAt(index[c]), normalAt(index[c]));
    }

    reduceMesh(a, cutPlane);
    // Set when reduceMesh has handed the work to a nested cut or when a nested cut gave up. The
    // pieces tell which: they exist only if a cut went through.
    if (returnBool) return !pieces_.empty();
    reduceMesh(b, cutPlane);
    if (returnBool) return !pieces_.empty();

    // The cap comes after reduceMesh, so its triangles take no part in the merging.
    if (!capPoints.empty()) {
        Outline cap;
        cap.reserve(capPoints.size());
        for (const DVector3& p : capPoints) cap.push_back({p, Vector3::zero, Vector2()});
        JoinCollinear(cap, delta);
        RemoveRepeated(cap, delta);
        OrderForFan(cap);
        const Vector3 towardsB = -cutPlane.normal;
        for (size_t k = 1; k + 1 < cap.size(); ++k) {
            const DVector3& p0 = cap[0].p;
            const DVector3& pc = cap[k].p;
            const DVector3& pn = cap[k + 1].p;
            const DVector3 v(t->TransformDirection(DVector3::Cross(pc - p0, pn - p0).ToVector3()));
            // Side a lies where the normal points, so its cap must face against the normal, and
            // b's the other way. The two corner orders are mirror images, and swapping them
            // corrects a fan that turned out reversed.
            const bool facesAway = DVector3::Dot(v, n) < delta;
            const DVector3* ta[3] = {&p0, &pc, &pn};
            const DVector3* tb[3] = {&pc, &p0, &pn};
            if (!facesAway) std::swap(ta, tb);
            for (int m = 0; m < 3; ++m) Append(a, *ta[m], Vector2(), towardsB);
            for (int m = 0; m < 3; ++m) Append(b, *tb[m], Vector2(), cutPlane.normal);
        }
    }

    BuildPieces(a, b);
    return true;
}

// Replaces the triangles of each flat face by a fan over the face's corners. A square face of two
// triangles cut down the middle leaves three triangles on a side; they share two edges, four
// corners remain, and the fan needs two triangles.
void SoftBox::reduceMesh(Side& side, const Plane& cutPlane) {
    std::vector<DVector3>& vertices = side.vertices;
    size_t t = 0;
    while (t + 2 < vertices.size()) {
        const DVector3 facing = FaceNormal(side, t);
        std::vector<size_t> set{t};
        // Only later triangles are searched, as those before t are already done. Facing alone is
        // compared, which means one face on a convex shape.
        for (size_t u = t + 3; u + 2 < vertices.size(); u += 3)
            if (DVector3::Dot(facing, FaceNormal(side, u)) > 1.0 - delta) set.push_back(u);
        if (set.size() < 2) {
            t += 3;
            continue;
        }

        Outline edges;
        edges.reserve(set.size() * 6);
        for (size_t start : set)
            for (size_t k = 0; k < 3; ++k) {
                const size_t from = start + k;
                // Edges keep the winding of their triangle, so two neighbours run along their
                // common edge in opposite directions.
                const size_t to = start + (k + 1) % 3;
                edges.push_back({vertices[from], side.normals[from], side.uvs[from]});
                edges.push_back({vertices[to], side.normals[to], side.uvs[to]});
            }

        // An edge met once each way lies inside the face.
        size_t internal = 0;
        size_t i = 0;
        while (i + 1 < edges.size()) {
            bool removed = false;
            for (size_t j = i + 2; j + 1 < edges.size(); j += 2)
                if (SqrDistance(edges[j].p, edges[i + 1].p) < delta && SqrDistance(edges[j + 1].p, edges[i].p) < delta) {
                    const auto jAt = edges.begin() + static_cast<std::ptrdiff_t>(j);
                    // The later pair is erased first so that i still points at its own.
                    edges.erase(jAt, jAt + 2);
                    const auto iAt = edges.begin() + static_cast<std::ptrdiff_t>(i);
                    edges.erase(iAt, iAt + 2);
                    ++internal;
                    removed = true;
                    break;
                }
            if (!removed) i += 2;
        }

        // A face of n triangles whose corners all lie on its outline has n - 1 inner edges: two
        // triangles share one, three share two. With another count the edges don't form one plain
        // outline.
        if (internal != set.size() - 1) {
            if (!returnBool2) {
                // Marks the retry as running, so that a failure inside the nested cut gives up
                // instead of trying a third plane.
                returnBool2 = true;
                const DVector3 n(cutPlane.normal);
                // Normal times minus distance is a point on the plane, given a unit normal. For
                // normal (0, 1, 0) and distance -1 the moved point is (0.02, 1.02, 0.02), which
                // makes the new distance -1.02.
                const DVector3 moved = n * -static_cast<double>(cutPlane.distance) + DVector3(0.02, 0.02, 0.02);
                Cut(Plane::FromNormalAndPoint(cutPlane.normal, moved.ToVector3()));
                // After a failed retry the outer cut carries on with its own plane, and the
                // triangles not yet merged stay as they are. Otherwise the nested cut has already
                // built the pieces, and returnBool stops the outer one from building them again.
                if (returnBool3) {
                    returnBool = false;
                    returnBool2 = false;
                } else {
                    returnBool = true;
                }
            } else {
                returnBool = true;
                returnBool3 = true;
            }
            return;
        }

        // The order matters: joining needs segment pairs, removing repeats turns them into
        // corners, and the sort needs each corner once.
        JoinCollinear(edges, delta);
        RemoveRepeated(edges, delta);
        OrderForFan(edges);
        // Too few corners for a fan, so the triangles stay as they were.
        if (edges.size() < 3) {
            t += 3;
            continue;
        }

        // The outline may have come out in either turning direction; the fan
        // keeps the face's own facing.
        DVector3 turn;
        // The summed cross products point along the fan's overall facing, so one sliver triangle
        // can't decide the direction.
        for (size_t k = 1; k + 1 < edges.size(); ++k)
            turn = turn + DVector3::Cross(edges[k].p - edges[0].p, edges[k + 1].p - edges[0].p);
        const bool flip = DVector3::Dot(turn, facing) < 0.0;

        Side fan;
        for (size_t k = 1; k + 1 < edges.size(); ++k) {
            const OutlinePoint* corner[3] = {&edges[0], &edges[k], &edges[k + 1]};
            if (flip) std::swap(corner[1], corner[2]);
            for (const OutlinePoint* p : corner) {
                fan.vertices.push_back(p->p);
                fan.normals.push_back(p->normal);
                fan.uvs.push_back(p->uv);
            }
        }
        const size_t inserted = fan.vertices.size();
        // Goes from the back, as the starts are in rising order and erasing a later triangle
        // leaves the earlier offsets valid. The three arrays must change together to stay
        // parallel.
        for (auto it = set.rbegin(); it != set.rend(); ++it) {
            const auto at = static_cast<std::ptrdiff_t>(*it);
            vertices.erase(vertices.begin() + at, vertices.begin() + at + 3);
            side.normals.erase(side.normals.begin() + at, side.normals.begin() + at + 3);
            side.uvs.erase(side.uvs.begin() + at, side.uvs.begin() + at + 3);
        }
        vertices.insert(vertices.begin(), fan.vertices.begin(), fan.vertices.end());
        side.normals.insert(side.normals.begin(), fan.normals.begin(), fan.normals.end());
        side.uvs.insert(side.uvs.begin(), fan.uvs.begin(), fan.uvs.end());
        // The fan went in at the front and pushed the finished triangles back, so t moves by its
        // size. With t = 0, starts 0 and 6 and a fan of 6 vertices, t becomes 6, the first one not
        // yet looked at.
        t += inserted;
    }
}

float SoftBox::PieceMass(float mass, size_t indices, size_t otherIndices) {
    // The side with more indices keeps the full mass. This return also covers a count of zero on
    // the other side, so the division below never meets it.
    if (indices >= otherIndices) return mass;
    const float share = static_cast<float>(indices) / static_cast<float>(otherIndices);
    // The smaller side gets between half and all of the mass: for mass 2 and 12 indices against
    // 24, the share is 0.5 and the result 1.5.
    return std::max(engine::Mathf::Lerp(mass * 0.5f, mass, engine::Mathf::Clamp01(share)), 0.1f);
}

void SoftBox::BuildPieces(Side& a, Side& b) {
    for (Side* side : {&a, &b}) {
        // reduceMesh changes the vertices but not this list, so the indices are numbered afresh as
        // 0, 1, 2 and so on.
        side->triangles.resize(side->vertices.size());
        for (size_t i = 0; i < side->triangles.size(); ++i) side->triangles[i] = static_cast<int>(i);
    }
    engine::Log::Info("tri1:" + std::to_string(a.triangles.size()) + " tri2:" + std::to_string(b.triangles.size()));

    engine::Rigidbody* rb = myRb ? myRb.get() : GetComponent<engine::Rigidbody>();
    const float mass = rb ? rb->mass() : 1.0f;
    SoftBox* pieceA = MakePiece(a, PieceMass(mass, a.triangles.size(), b.triangles.size()));
    SoftBox* pieceB = MakePiece(b, PieceMass(mass, b.triangles.size(), a.triangles.size()));
    pieces_ = {engine::Ref<SoftBox>(pieceA), engine::Ref<SoftBox>(pieceB)};

    // Destroyed only now, because MakePiece reads the body's constraints and velocities for both
    // pieces.
    if (rb) engine::Object::Destroy(rb);
    engine::Object::Destroy(gameObject());
}

SoftBox* SoftBox::MakePiece(const Side& side, float mass) {
    engine::GameObject* go = engine::GameObject::Create("cut obj");
    // A negative number means no such layer is defined; the object then keeps the layer it was
    // created with.
    if (const int layer = engine::LayerMask::NameToLayer("SoftBox"); layer >= 0) go->SetLayer(layer);
    go->SetTag("StageObject");
    engine::Transform* from = transform();
    engine::Transform* to = go->transform();
    // The piece takes over parent, position, rotation and scale, so the local vertices land where
    // they were in the original.
    to->SetParent(from->parent(), false);
    to->SetPositionAndRotation(from->position(), from->rotation());
    to->SetLocalScale(from->localScale());

    std::vector<Vector3> points;
    points.reserve(side.vertices.size());
    for (const DVector3& p : side.vertices) points.push_back(p.ToVector3());
    auto mesh = std::make_unique<engine::Mesh>();
    // The mesh takes the points first, since they are moved into the collider further down.
    mesh->SetVertices(points);
    mesh->SetNormals(side.normals);
    mesh->SetUVs(side.uvs);
    mesh->SetTriangles(side.triangles);
    mesh->RecalculateBounds();
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));

    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    if (auto* own = GetComponent<engine::Renderer>()) renderer->SetSharedMaterials(own->sharedMaterials());

    auto* collider = go->AddComponent<engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetVertices(std::move(points));
    if (auto* own = GetComponent<engine::Collider>()) collider->SetSharedMaterial(own->sharedMaterial());

    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    if (engine::Rigidbody* rb = myRb ? myRb.get() : GetComponent<engine::Rigidbody>()) {
        body->SetConstraints(rb->constraints());
        // The piece goes on moving and turning as the whole did.
        body->SetVelocity(rb->velocity());
        body->SetAngularVelocity(rb->angularVelocity());
    }

    auto* piece = go->AddComponent<SoftBox>();
    // Set here so that Start finds a body and doesn't look for one. The skin width and delta are
    // carried over, so cutting a piece again works with the same tolerance.
    piece->myRb.Reset(body);
    piece->skinWidth = skinWidth;
    piece->delta = delta;
    return piece;
}
