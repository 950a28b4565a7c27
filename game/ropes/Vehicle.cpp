/*
 * Makes a stage object a child of this carrier while it is in the trigger, and hands it to
 * oyaParent on exit. The two callbacks share rideObjDic, keyed by instance id, so the repeated
 * stay calls for a rider already aboard change nothing.
 */
#include "game/ropes/Vehicle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/ropes/StageObject.h"

namespace {

StageObject* RiderOf(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    // The tag is tested on the collider's own object, while the StageObject may sit there or on
    // its direct parent.
    if (!go->CompareTag("StageObject")) return nullptr;
    if (auto* own = go->GetComponent<StageObject>()) return own;
    engine::Transform* parent = go->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<StageObject>() : nullptr;
}

}  // namespace

void Vehicle::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("oyaParent", oyaParent);
}

void Vehicle::OnTriggerStay(engine::Collider& other) {
    StageObject* rider = RiderOf(other);
    if (!rider) return;
    const int id = rider->GetInstanceID();
    if (rideObjDic.count(id)) return;
    rider->transform()->SetParent(transform(), true);
    rideObjDic.emplace(id, rider->transform());
}

void Vehicle::OnTriggerExit(engine::Collider& other) {
    StageObject* rider = RiderOf(other);
    if (!rider) return;
    auto it = rideObjDic.find(rider->GetInstanceID());
    if (it == rideObjDic.end()) return;
    rider->transform()->SetParent(oyaParent.get(), true);
    rideObjDic.erase(it);
}
