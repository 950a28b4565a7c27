/*
 * Holds the state subclasses share when they draw: material slots, the property block, shadow
 * flags and sorting order. The slots in materials_ refer to materials, while instances_ owns the
 * private copies made by material() and materials(). A subclass picks a material, then calls
 * FillDraw to put this state into its draw call. Enabling adds the renderer to the render system,
 * and disabling or destroying it takes it out.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer() {
    SetFrameHooks(0);
    // Slot 0 exists from the start, though it stays null until a material is set.
    materials_.resize(1);
}

Renderer::~Renderer() { RenderSystem::RemoveRenderer(this); }

void Renderer::OnEnable() { RenderSystem::Get().AddRenderer(this); }

void Renderer::OnDisable() { RenderSystem::RemoveRenderer(this); }

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }

void Renderer::SetSharedMaterial(Material* m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0].Reset(m);
}

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_) out.push_back(m.get());
    return out;
}

// An empty list leaves no slots at all, which is why the slot 0 accessors test for empty first.
void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    materials_.clear();
    for (Material* m : materials) materials_.emplace_back(m);
}

Material* Renderer::material() {
    if (materials_.empty()) materials_.resize(1);
    Material* current = materials_[0].get();
    // A slot counts as private only if instances_ holds its pointer. After another material is
    // assigned, the next call therefore copies again; the earlier copy stays in instances_, so
    // pointers already handed out stay valid.
    for (const auto& own : instances_)
        if (own.get() == current && current) return current;
    auto copy = std::make_unique<Material>(current ? current : Material::defaultMaterial());
    copy->SetName((current ? current->name() : std::string("Default-Material")) + " (Instance)");
    materials_[0].Reset(copy.get());
    instances_.push_back(std::move(copy));
    return materials_[0].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) {
        Material* current = materials_[i].get();
        bool own = false;
        for (const auto& m : instances_) own |= m.get() == current && current;
        if (!own) {
            // Two slots that refer to the same shared material each get a separate copy.
            auto copy = std::make_unique<Material>(current ? current : Material::defaultMaterial());
            copy->SetName((current ? current->name() : std::string("Default-Material")) + " (Instance)");
            materials_[i].Reset(copy.get());
            instances_.push_back(std::move(copy));
        }
        out.push_back(materials_[i].get());
    }
    return out;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }

Bounds Renderer::bounds() {
    Bounds b;
    if (ComputeWorldBounds(b)) return b;
    return Bounds(transform()->position(), Vector3::zero);
}

// An out-of-range or null slot falls back to the last slot, then to the default material. With two
// materials set, slot 3 draws with slot 1's.
const Material* Renderer::MaterialAt(int slot) const {
    if (slot >= 0 && slot < static_cast<int>(materials_.size()))
        if (const Material* m = materials_[static_cast<size_t>(slot)].get()) return m;
    if (!materials_.empty())
        if (const Material* m = materials_.back().get()) return m;
    return Material::defaultMaterial();
}

// m must not be null. call.block points into this renderer's own block_, so the call must not be
// used after the renderer is gone. Depth is measured along the view direction: a view at z = -10
// facing +z gives a centre at z = 5 a depth of 15.
void Renderer::FillDraw(DrawCall& call, const Material* m, const RenderView& view, const Vector3& center) const {
    call.material = m;
    call.block = block_.isEmpty() ? nullptr : &block_.properties();
    call.queue = m->renderQueue();
    call.sortingOrder = sortingOrder_;
    call.depth = Vector3::Dot(center - view.position, view.forward);
    call.castShadows = shadowCasting_ != ShadowCastingMode::Off;
    call.shadowsOnly = shadowCasting_ == ShadowCastingMode::ShadowsOnly;
    call.receiveShadows = receiveShadows_;
}

void Renderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    // "material" is the one-slot shorthand of "materials".
    Ref<Material> first = materials_.empty() ? Ref<Material>() : materials_[0];
    v("material", first);
    v("materials", materials_);
    v("shadowCastingMode", shadowCasting_);
    v("receiveShadows", receiveShadows_);
    v("sortingOrder", sortingOrder_);
    // The shorthand fills slot 0 only where the list left it null, so "materials" wins when both
    // are given.
    if (v.IsWriting()) {
        if (materials_.empty()) materials_.resize(1);
        if (first && !materials_[0]) materials_[0] = first;
    }
}

void Renderer::CopyStateFrom(const Component& original) {
    Behaviour::CopyStateFrom(original);
    // Fields does not visit the block, so it is copied here by hand; original must be a Renderer.
    block_ = static_cast<const Renderer&>(original).block_;
}

}  // namespace engine
