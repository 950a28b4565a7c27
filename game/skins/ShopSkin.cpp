/*
 * Prepares a skin model for display: BecomeReplica moves its renderers to the display layer,
 * BecomeShadow saves material values and blackens the materials, and BecomeNormal writes saved
 * colours back. Saved values carry no names and belong to a material by position alone. Both walks
 * must therefore visit renderers and MaterialsOf in the same order, and the model's renderers and
 * matCountType must not change in between.
 */
#include "game/skins/ShopSkin.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

void ShopSkin::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("matCountType", matCountType);
    v("matType", matType);
    v("baseScale", baseScale);
}

void ShopSkin::CollectRenderers() {
    renderers.clear();
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) renderers.emplace_back(r);
}

std::vector<Material*> ShopSkin::MaterialsOf(MeshRenderer& renderer) const {
    if (matCountType == MatCountType::Multi) return renderer.materials();
    if (Material* m = renderer.material()) return {m};
    return {};
}

void ShopSkin::BecomeReplica() {
    CollectRenderers();
    const int layer = engine::LayerMask::NameToLayer(kReplicaLayer);
    // A missing layer is not fatal: the objects keep their old layer, and shadow casting is still
    // turned off.
    if (layer < 0) engine::Log::Warning(std::string("ShopSkin: no layer named ") + kReplicaLayer);
    for (const auto& r : renderers) {
        if (!r) continue;
        if (layer >= 0) r->gameObject()->SetLayer(layer);
        r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    }
}

void ShopSkin::BecomeShadow() {
    // Lets the silhouette work on a model that was never made a replica.
    if (renderers.empty()) CollectRenderers();
    colors.clear();
    glossiness.clear();
    textures.clear();
    for (const auto& r : renderers) {
        if (!r) continue;
        const std::vector<Material*> materials = MaterialsOf(*r);
        for (Material* m : materials) {
            // Color mode saves one colour and one glossiness per material, so one index fits both
            // lists: two renderers with two materials each fill indices 0 to 3.
            if (matType == MatType::Color) {
                colors.push_back(m->color());
                glossiness.push_back(m->GetFloat(kGlossiness));
                m->SetColor(Color::black);
                m->SetFloat(kGlossiness, 0.0f);
            } else {
                // Made on first need and shared by the materials, which get a bare pointer, so
                // solidBlack must live as long as they show it.
                if (!solidBlack) solidBlack = GetSolidTexture(Color::black);
                textures.push_back(m->mainTexture());
                m->SetMainTexture(solidBlack.get());
                if (materials.size() == 1 && m->shaderName() == "Standard") {
                    glossiness.push_back(m->GetFloat(kGlossiness));
                    m->SetFloat(kGlossiness, 0.0f);
                }
            }
        }
    }
}

void ShopSkin::BecomeNormal() {
    // Nothing is written back when no colours were saved, for example before the first
    // BecomeShadow.
    if (colors.empty()) return;
    size_t i = 0;
    for (const auto& r : renderers) {
        if (!r) continue;
        for (Material* m : MaterialsOf(*r)) {
            // Ends the walk if the model now has more materials than were saved, so the list is
            // not read past its end.
            if (i >= colors.size()) return;
            m->SetColor(colors[i]);
            if (i < glossiness.size()) m->SetFloat(kGlossiness, glossiness[i]);
            ++i;
        }
    }
}

// The caller owns the texture. Since each pixel has the same colour, 2 by 2 pixels are enough for
// a surface of any size.
std::unique_ptr<engine::Texture2D> ShopSkin::GetSolidTexture(const Color& idealColor) {
    auto texture = std::make_unique<engine::Texture2D>(2, 2, idealColor);
    texture->Apply();
    return texture;
}
