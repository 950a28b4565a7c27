/*
 * Links a pin's visible model to the pin that owns it. Awake finds the owner on the parent node,
 * ChangeModel swaps the displayed skin copy and attaches a watcher to it, and that watcher calls
 * back into OnFrameOut, which passes the event to the owner and switches the pin off. OnCollide is
 * the path the other way, from pin to model.
 */
#include "game/stages/TargetModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/ShopPin.h"
#include "game/stages/TargetParent.h"
#include "game/stages/TargetPinRenderer.h"

namespace {

// Looks at the direct parent alone; without a target there, me stays empty and OnFrameOut does
// nothing.
BaseTarget* TargetOnParent(const engine::Transform* t) {
    const engine::Transform* parent = t->parent();
    return parent ? parent->gameObject()->GetComponent<BaseTarget>() : nullptr;
}

}  // namespace

void TargetModel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("onCollideMat", onCollideMat);
    v("isReplica", isReplica);
}

void TargetModel::Awake() {
    if (isReplica) return;
    me.Reset(TargetOnParent(transform()));
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void GoldPinModel::Awake() {
    if (isReplica) return;
    me.Reset(TargetOnParent(transform()));
}

// Adds a new capsule on each call, so it relies on the caller to call once per hit; Target3d does
// so behind its isCollided latch.
void TargetModel::OnCollide() {
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    auto* capsule = gameObject()->AddComponent<engine::CapsuleCollider>();
    if (engine::PhysicMaterial* mat = onCollideMat.get()) capsule->SetSharedMaterial(mat);
}

void TargetModel::OnFrameOut() {
    BaseTarget* target = me.get();
    if (isReplica || !target || !target->gameObject()->activeInHierarchy()) return;
    // A stage that stopped judging (cleared, replaced or retried) no longer
    // counts its pins: their models leave the view because the stage goes.
    if (auto* parent = target->GetComponentInParent<TargetParent>(true))
        if (parent->IsStopped()) return;
    // The pin is told before it is switched off. A Target3d that was already hit ignores the call
    // through its latch and is just deactivated, and the inactive check above then stops repeated
    // events.
    target->OnFrameOut();
    target->gameObject()->SetActive(false);
}

void TargetModel::ChangeModel() {
    if (isReplica) return;
    auto* skins = PinSkinDataManager::Instance();
    engine::GameObject* skin = skins ? skins->GetCurrentSkin() : nullptr;
    if (engine::Transform* old = modelTrans.get()) {
        // Muted before the destroy, because the old copy vanishing would otherwise reach
        // OnFrameOut and count as a knock.
        if (auto* watcher = old->gameObject()->GetComponent<TargetPinRenderer>()) watcher->SetIsIgnore(true);
        engine::Object::Destroy(old->gameObject());
        modelTrans.Reset();
    }
    // The old copy is already gone here, so without a current skin the model shows no copy and
    // ModelTrans returns null.
    if (!skin) return;
    // One of the skin's pin variants, at the skin's height and scale; a
    // model without variants is shown whole.
    const ShopPin* shop = skin->GetComponent<ShopPin>();
    engine::Transform* variant = shop ? shop->GetPin() : nullptr;
    engine::GameObject* copy =
        engine::Object::Instantiate(variant ? variant->gameObject() : skin, transform(), false);
    copy->SetActive(true);
    copy->transform()->SetLocalPosition(engine::Vector3::up * (shop ? shop->diffHeight : 0.0f));
    copy->transform()->SetLocalScale(shop ? shop->BaseScale() : engine::Vector3::one);
    copy->transform()->SetLocalRotation(engine::Quaternion::identity);
    modelTrans.Reset(copy->transform());
    // The callback holds a Ref instead of a raw this, and checks it, since the copy's event may
    // arrive when this model no longer exists.
    engine::Ref<TargetModel> self(this);
    copy->AddComponent<TargetPinRenderer>()->Init([self] {
        if (self) self->OnFrameOut();
    });
}
