#pragma once
// A circle of `radius` around `offset`; the larger of the x and y scales
// scales the radius.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void Fields(FieldVisitor& v) override;

protected:
    void BuildShapes(const std::function<Vector2(const Vector2&)>& toBody, const Vector3& scale,
                     ShapeSink2D& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
