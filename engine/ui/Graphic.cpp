/*
 * Turns rectangles into indexed triangles and holds the state that drawable UI components share.
 * AddRect goes through AddVertex, whose returned index ties the triangles to the vertices just
 * appended, so one mesh can take several shapes in a row. Graphic looks up its rectangle and
 * canvas on demand instead of keeping pointers to them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

uint32_t UIMesh::AddVertex(const Vector2& p, const Vector2& uv, const Color& c) {
    Vertex v;
    v.position = Vector3(p.x, p.y, 0.0f);
    v.normal = Vector3::back;
    v.uv = uv;
    v.color = PackColor(c);
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UIMesh::AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, const Color& c) {
    const uint32_t a = AddVertex(min, uvMin, c);
    const uint32_t b = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, c);
    const uint32_t d = AddVertex(max, uvMax, c);
    const uint32_t e = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, c);
    // Both triangles run clockwise from the lower left corner and share the diagonal a to d: four
    // vertices, six indices.
    indices.insert(indices.end(), {a, b, d, a, d, e});
}

Graphic::Graphic() {
    SetFrameHooks(0);
    MarkKind(ComponentKind::Graphic);
}

void Graphic::OnEnable() { UISystem::Get(); }

RectTransform* Graphic::rectTransform() const {
    Transform* t = transform();
    // Null on a plain Transform, so callers must check.
    return t && t->IsKind(ComponentKind::RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color_);
    v("raycastTarget", raycastTarget_);
    v("material", material_);
}

}  // namespace engine
