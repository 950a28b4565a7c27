/*
 * Runs a skin's idle pulse and turns its materials black and back. Activation and reactivation
 * both restart the pulse, and deactivation stops it. BecomeShadow stores the colours by position
 * in the list from Materials, and BecomeNormal puts them back by the same position, so both depend
 * on the cached renderers keeping their order.
 */
#include "game/skins/CarSkin.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/skins/ShopSkin.h"

void CarSkin::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("traceTrailWidth", traceTrailWidth);
    v("distanceOfTire", distanceOfTire);
    v("isShowTailLump", isShowTailLump);
    v("tailLumpPos", tailLumpPos);
    v("themaColor", themaColor);
    v("matType", matType);
    v("onActivateAction", onActivateAction);
    v("onDeactivateAction", onDeactivateAction);
    v("onReactivateAction", onReactivateAction);
}

engine::Color CarSkin::ThemeColor() const {
    // The first key of the gradient stands for the whole theme; a gradient without keys gives
    // white.
    const auto& keys = themaColor.colorKeys();
    return keys.empty() ? engine::Color::white : keys.front().color;
}

void CarSkin::OnActivate() {
    StartIdling();
    onActivateAction.Invoke();
}

void CarSkin::Reactivate() {
    StartIdling();
    onReactivateAction.Invoke();
}

void CarSkin::OnDeactivate() {
    StopRoutine(idlingCor);
    onDeactivateAction.Invoke();
}

void CarSkin::StartIdling() {
    // Ending the old routine first keeps a single pulse running. An inactive object gets none.
    StopRoutine(idlingCor);
    if (gameObject()->activeInHierarchy()) idlingCor = StartRoutine(Idling());
}

engine::Routine CarSkin::Idling() {
    // The loop has no exit of its own and is ended through idlingCor. The scale change is not
    // awaited, so kPulseEvery counts from the start of one pulse to the start of the next.
    for (;;) {
        ChangeScale(engine::Vector3::one, {1.0f, kPulseHeight, 1.0f}, kPulseDuration);
        co_await engine::Seconds{kPulseEvery};
    }
}

void CarSkin::BecomeReplica() {
    renderers.clear();
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true)) renderers.emplace_back(r);
    const int layer = engine::LayerMask::NameToLayer(ShopSkin::kReplicaLayer);
    // A missing layer is only logged: the renderers keep their layer but still lose their shadows.
    if (layer < 0) engine::Log::Warning(std::string("CarSkin: no layer named ") + ShopSkin::kReplicaLayer);
    for (const auto& r : renderers) {
        if (!r) continue;
        if (layer >= 0) r->gameObject()->SetLayer(layer);
        r->SetShadowCastingMode(engine::ShadowCastingMode::Off);
    }
}

std::vector<engine::Material*> CarSkin::Materials() {
    // The list is gathered once, so renderers added later are not seen until BecomeReplica
    // rebuilds it.
    if (renderers.empty())
        for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true)) renderers.emplace_back(r);
    std::vector<engine::Material*> out;
    for (const auto& r : renderers) {
        if (!r) continue;
        // Multi takes every material of a renderer, other types just the one from material().
        if (matType == MatType::Multi) {
            for (engine::Material* m : r->materials()) out.push_back(m);
        } else if (engine::Material* m = r->material()) {
            out.push_back(m);
        }
    }
    return out;
}

void CarSkin::BecomeShadow() {
    const std::vector<engine::Material*> materials = Materials();
    // A second call keeps the colours of the first.
    if (colors.empty())
        for (engine::Material* m : materials) colors.push_back(m->color());
    for (engine::Material* m : materials) m->SetColor(engine::Color::black);
}

void CarSkin::BecomeNormal() {
    const std::vector<engine::Material*> materials = Materials();
    // Without an earlier BecomeShadow colors is empty and nothing changes. Clearing it afterwards
    // lets the next BecomeShadow record the current colours.
    for (size_t i = 0; i < materials.size() && i < colors.size(); ++i) materials[i]->SetColor(colors[i]);
    colors.clear();
}
