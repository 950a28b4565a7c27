#pragma once
// Base of everything a canvas draws: a colour, an optional material, whether
// it catches pointer rays, and its quads in the rectangle's own space. The UI
// layer walks canvases in hierarchy order (later siblings draw on top) and
// batches neighbours that share a texture.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// A graphic's geometry in its rectangle's space, before the UI layer carries
// it to the screen and applies group alpha.
struct UIMesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(const Vector2& p, const Vector2& uv, const Color& c);
    // Corners min–max with UVs uvMin–uvMax.
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, const Color& c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

class Graphic : public Behaviour {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    // A multiplier kept apart from color(), for button state tints.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    Material* material() const { return material_.get(); }
    void SetMaterial(Material* m) { material_.Reset(m); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The texture the quads sample; null draws untextured.
    virtual const Texture* mainTexture() const { return nullptr; }
    virtual void PopulateMesh(UIMesh& mesh) = 0;
    // A finer test than the rectangle (filled images, say).
    virtual bool IsRaycastLocationValid(const Vector2& /*screenPoint*/) const { return true; }

    void Fields(FieldVisitor& v) override;

protected:
    Graphic();
    void OnEnable() override;

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    bool raycastTarget_ = true;
    Ref<Material> material_;
};

}  // namespace engine
