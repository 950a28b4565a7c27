/*
 * Narrows trigger entries down to tagged bodies and hands them to OnSwitch, which plays the
 * targets first and the switch itself last. Nothing here clears isSwitch, so it tells that the
 * switch has fired, not that it is pressed now.
 */
#include "game/gimmicks/BaseSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

bool IsPresser(const engine::GameObject* go) {
    return go && (go->CompareTag("StageObject") || go->CompareTag("Target"));
}

}  // namespace

void BaseSwitcher::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("switchTargetList", switchTargetList);
    v("isOneOnly", isOneOnly);
    v("isSwitch", isSwitch);
}

void BaseSwitcher::OnTriggerEnter(engine::Collider& other) {
    // A pin's collider may sit on a child of its tagged body.
    const engine::Rigidbody* body = other.attachedRigidbody();
    if (!IsPresser(other.gameObject()) && !(body && IsPresser(body->gameObject()))) return;
    // A second collider can still arrive after a one-shot switch has fired; a repeating switch
    // goes on to fire again.
    if (isOneOnly && isSwitch) return;
    OnSwitch();
}

void BaseSwitcher::OnSwitch() {
    isSwitch = true;
    for (const auto& entry : switchTargetList)
        if (BaseSwitchTarget* target = entry.get()) target->PlayAnimation();
    if (isOneOnly)
        if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    PlayAnimation();
}
