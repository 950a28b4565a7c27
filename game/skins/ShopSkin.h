#pragma once
// Lives on every skin model template and turns a copy of the model into a
// display piece for the shop's screens: a replica on the UI model layer
// without shadows, and a black silhouette for skins not owned yet (undone by
// BecomeNormal for colour models; texture models are rebuilt instead).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

class ShopSkin : public engine::Behaviour {
public:
    enum class MatCountType : int32_t { Single = 0, Multi = 1 };
    enum class MatType : int32_t { Color = 0, Texture = 1 };

    static constexpr const char* kReplicaLayer = "UIObj";
    static constexpr const char* kGlossiness = "_Glossiness";

    ShopSkin() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    // The model's mesh renderers (its own first, then every descendant,
    // depth first) go to the UI model layer without shadows.
    void BecomeReplica();
    void BecomeShadow();
    void BecomeNormal();

    // A new 2 × 2 texture of one colour.
    static std::unique_ptr<engine::Texture2D> GetSolidTexture(const engine::Color& idealColor);

    MatType MyMatType() const { return matType; }
    const engine::Vector3& BaseScale() const { return baseScale; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& Renderers() const { return renderers; }

    // Designer-set.
    MatCountType matCountType = MatCountType::Single;
    MatType matType = MatType::Color;
    engine::Vector3 baseScale = engine::Vector3::one;

private:
    void CollectRenderers();
    std::vector<engine::Material*> MaterialsOf(engine::MeshRenderer& renderer) const;

    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::vector<engine::Color> colors;
    std::vector<float> glossiness;
    std::vector<engine::Texture*> textures;
    std::unique_ptr<engine::Texture2D> solidBlack;
};

ENGINE_ENUM_NAMES(ShopSkin::MatCountType, {"Single", 0}, {"Multi", 1})
ENGINE_ENUM_NAMES(ShopSkin::MatType, {"Color", 0}, {"Texture", 1})
