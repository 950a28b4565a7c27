#pragma once
// Closed outlines (paths) in the object's local space, offset by `offset`.
// Outlines may be concave; they are cut into triangles for the solver.
// Paths may be replaced at run time.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    // Path 0.
    const std::vector<Vector2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    void Fields(FieldVisitor& v) override;

    // Triangles (index triples into `outline`) covering a simple polygon of
    // either winding; degenerate corners are skipped.
    static std::vector<int> Triangulate(const std::vector<Vector2>& outline);

protected:
    void BuildShapes(const std::function<Vector2(const Vector2&)>& toBody, const Vector3& scale,
                     ShapeSink2D& sink) const override;

private:
    struct Path {
        std::vector<Vector2> points;
        void Fields(FieldVisitor& v) { v("points", points); }
    };
    std::vector<Path> paths_;
};

}  // namespace engine
