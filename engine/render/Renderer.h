#pragma once
// Base of everything drawn in the world. A renderer draws while it is enabled
// and its object is active; its materials are shared assets unless game code
// asks for its own copy through material()/materials().
//
// Visibility: after each frame's update the render system tests every
// renderer's world bounds against every camera that sees its layer. When a
// renderer comes into some camera's view, every behaviour of its object gets
// OnBecameVisible; when it leaves the view of all cameras — or is disabled or
// destroyed while visible — they get OnBecameInvisible. This runs headless too.

#include "engine/core/FieldVisitor.h"
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
struct FrameData;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// What a renderer needs to know about the view it is drawn for.
struct RenderView {
    const Camera* camera = nullptr;
    Vector3 position;
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
    Vector3 right{1, 0, 0};
    bool orthographic = false;
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* m);
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // The renderer's own copy of slot 0, made from the shared material on
    // first use; from then on it is also what sharedMaterial() answers.
    Material* material();
    // Own copies of every slot.
    std::vector<Material*> materials();
    // Uses m as the renderer's material without copying it.
    void SetMaterial(Material* m) { SetSharedMaterial(m); }

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

    ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
    void SetShadowCastingMode(ShadowCastingMode m) { shadowCasting_ = m; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool r) { receiveShadows_ = r; }
    // Within transparent drawing, higher orders draw later (on top).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Seen by at least one camera at the last render.
    bool isVisible() const { return visible_; }
    // World-space bounds as of the last render (or computed now).
    Bounds bounds();

    void Fields(FieldVisitor& v) override;
    void CopyStateFrom(const Component& original) override;

    // For the render system. False when there is nothing to draw.
    virtual bool ComputeWorldBounds(Bounds& out) = 0;
    virtual void Submit(FrameData& frame, const RenderView& view) = 0;

protected:
    Renderer();
    void OnEnable() override;
    void OnDisable() override;

    // Helpers for subclasses.
    const Material* MaterialAt(int slot) const;
    // Fills the common parts of a draw call.
    void FillDraw(struct DrawCall& call, const Material* m, const RenderView& view, const Vector3& center) const;

private:
    friend class RenderSystem;
    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> instances_;
    MaterialPropertyBlock block_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    int sortingOrder_ = 0;

    // Render system state.
    int systemIndex_ = -1;
    uint32_t visibleMask_ = 0;
    bool visible_ = false;
    bool hasBounds_ = false;
    Bounds worldBounds_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShadowCastingMode, {"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3})
