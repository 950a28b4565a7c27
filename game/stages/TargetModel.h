#pragma once
// The model node below a pin. In play its own mesh is hidden and a copy of
// the current pin skin is shown instead; a hit swaps its collider for a
// capsule with the hit material, and leaving the view knocks the pin out.
// A replica (a display copy in the shop) takes no part in play.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/stages/BaseTarget.h"

class TargetModel : public engine::Behaviour {
public:
    TargetModel() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnBecameInvisible() override { OnFrameOut(); }

    void OnCollide();
    void OnFrameOut();
    // Replaces the skin copy by one of the current pin skin.
    void ChangeModel();

    BaseTarget* Me() const { return me.get(); }
    engine::Transform* ModelTrans() const { return modelTrans.get(); }

    // Designer-set.
    engine::Ref<engine::PhysicMaterial> onCollideMat;
    bool isReplica = false;

protected:
    engine::Ref<BaseTarget> me;
    engine::Ref<engine::Transform> modelTrans;
};

// A gold pin's model keeps its own gold mesh.
class GoldPinModel : public TargetModel {
public:
    void Awake() override;
};
