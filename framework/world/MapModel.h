#pragma once
// The model below a map object: its renderers and first collider, switched
// together, and a texture set through a property block on the first renderer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/world/MapObject.h"

namespace Tavrin {

class MapModel : public engine::Behaviour {
public:
    MapModel() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Finds its renderers, its first collider and the map object on its parent.
    void Awake() override;

    virtual void Show() { UpdateState(true); }
    virtual void UpdateTriggerState(bool isTrigger);
    virtual void UpdateCollisionEnable(bool isActive);
    void Hide() { UpdateState(false); }
    void UpdateState(bool isShow);
    void UpdateScale(const engine::Vector3& scale);
    // "_MainTex" through the property block, first renderer only.
    void UpdateMaterialTexture(engine::Texture* texture);

    const std::vector<engine::Ref<engine::Renderer>>& MyRendererList() const { return rendererList; }
    engine::Collider* MyCollider() const { return collider.get(); }
    MapObject* MapObj() const { return mapObj.get(); }
    const engine::Vector3& ModelSize() const { return size; }

    engine::Vector3 size = engine::Vector3::one;

private:
    std::vector<engine::Ref<engine::Renderer>> rendererList;
    engine::Ref<engine::Collider> collider;
    engine::Ref<MapObject> mapObj;
    engine::MaterialPropertyBlock block;
};

}  // namespace Tavrin
