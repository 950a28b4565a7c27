/*
 * Collects the renderers, the first collider and the parent's map object in Awake, then lets
 * callers switch, scale and retexture the model. UpdateState and UpdateCollisionEnable write the
 * same collider flag, so the later call wins.
 */
#include "framework/world/MapModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tavrin {

void MapModel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("size", size);
}

void MapModel::Awake() {
    rendererList.clear();
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) rendererList.emplace_back(r);
    collider.Reset(GetComponentInChildren<engine::Collider>(true));
    // Looks on the direct parent and no further up; mapObj is null when the component is not
    // there.
    engine::Transform* parent = transform()->parent();
    mapObj.Reset(parent ? parent->gameObject()->GetComponent<MapObject>() : nullptr);
}

void MapModel::UpdateState(bool isShow) {
    for (const auto& r : rendererList)
        if (r) r->SetEnabled(isShow);
    if (collider) collider->SetEnabled(isShow);
}

void MapModel::UpdateScale(const engine::Vector3& scale) { transform()->SetLocalScale(scale); }

void MapModel::UpdateTriggerState(bool isTrigger) {
    if (collider) collider->SetIsTrigger(isTrigger);
}

void MapModel::UpdateCollisionEnable(bool isActive) {
    if (collider) collider->SetEnabled(isActive);
}

void MapModel::UpdateMaterialTexture(engine::Texture* texture) {
    if (rendererList.empty() || !rendererList.front()) return;
    engine::Renderer* first = rendererList.front().get();
    // Read back first, so that properties already set on the renderer survive the texture change.
    first->GetPropertyBlock(block);
    block.SetTexture("_MainTex", texture);
    first->SetPropertyBlock(block);
}

}  // namespace Tavrin
