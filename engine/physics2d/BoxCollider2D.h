/*
 * Declares a box-shaped Collider2D that adds just a size to the inherited state.
 */
#pragma once
// A rectangle of full `size` around `offset`.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size);
    void Fields(FieldVisitor& v) override;

protected:
    // Each corner must pass through `toBody`, which includes the object's scale; multiplying by
    // `scale` as well would apply it twice.
    void BuildShapes(const std::function<Vector2(const Vector2&)>& toBody, const Vector3& scale,
                     ShapeSink2D& sink) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
