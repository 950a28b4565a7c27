/*
 * Keeps a list of the balloon bodies inside the trigger and pushes them on each physics step. The
 * enter and exit callbacks add and remove entries by instance id, and FixedUpdate reads the list.
 * Only the push depends on isActive, so a balloon that came in during a lull is blown as soon as
 * the wind starts.
 */
#include "game/gimmicks/WindEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ropes/BalloonModel.h"

void WindEffect::Fields(engine::FieldVisitor& v) {
    BaseEffect::Fields(v);
    v("targetList", targetList);
    v("windPower", windPower);
    v("isActive", isActive);
}

void WindEffect::Awake() {
    BaseEffect::Awake();
    // Clears whatever was listed beforehand, so the push acts on bodies reported by
    // OnTriggerEnter.
    targetList.clear();
}

engine::Rigidbody* WindEffect::BalloonBody(engine::Collider& collider) {
    engine::Transform* parent = collider.transform()->parent();
    if (!parent) return nullptr;
    auto* model = parent->gameObject()->GetComponent<BalloonModel>();
    if (!model) return nullptr;
    // The body sits two levels above the collider: collider, then balloon model, then the holder
    // that carries the Rigidbody.
    engine::Transform* holder = model->transform()->parent();
    return holder ? holder->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

bool WindEffect::IsListed(int32_t id) const {
    return std::any_of(targetList.begin(), targetList.end(), [id](const TargetInfo& t) { return t.id == id; });
}

void WindEffect::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* body = BalloonBody(other);
    if (!body) return;
    const std::string& tag = other.gameObject()->tag();
    if (tag == "Target" || tag == "rope2D") return;
    const int32_t id = body->gameObject()->GetInstanceID();
    // One entry per body; a balloon with several colliders would otherwise be pushed several times
    // in a step.
    if (IsListed(id)) return;
    targetList.emplace_back(id, body);
}

void WindEffect::OnTriggerExit(engine::Collider& other) {
    // Looked up the way entry found it, so a balloon that leaves stops being
    // blown; a plain body on the collider's parent is accepted too.
    engine::Rigidbody* body = BalloonBody(other);
    if (!body)
        if (engine::Transform* parent = other.transform()->parent())
            body = parent->gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    const int32_t id = body->gameObject()->GetInstanceID();
    std::erase_if(targetList, [id](const TargetInfo& t) { return t.id == id; });
}

void WindEffect::FixedUpdate() {
    if (!isActive) return;
    // With windPower 500 and a step of 0.02 s the force is 10 along the right axis.
    const engine::Vector3 force = transform()->right() * (static_cast<float>(windPower) * engine::Time::fixedDeltaTime());
    for (const TargetInfo& target : targetList)
        if (engine::Rigidbody* rb = target.rb.get()) rb->AddForce(force, engine::ForceMode::Force);
}
