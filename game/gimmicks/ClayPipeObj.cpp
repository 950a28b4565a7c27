/*
 * Moves a body from this pipe to exitObj. OnTriggerEnter resolves the collider to its body and
 * starts Warp, which puts the body's id on the partner's permission list before moving it there.
 * The partner's own OnTriggerEnter finds the id and leaves the body alone, and its OnTriggerExit
 * drops the id, so a later entry warps again.
 */
#include "game/gimmicks/ClayPipeObj.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/StageObject.h"

using engine::Vector3;

void ClayPipeObj::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("permissionList", permissionList);
    v("exitObj", exitObj);
    v("pushRate", pushRate);
}

void ClayPipeObj::Awake() { pipeAnimator.Reset(GetComponentInChildren<PipeAnimator>(true)); }

engine::Transform* ClayPipeObj::GetTarget(engine::Collider& coll) {
    engine::GameObject* go = coll.gameObject();
    engine::Transform* parent = coll.transform()->parent();
    if (go->CompareTag("StageObject")) {
        if (auto* body = go->GetComponent<StageObject>()) return body->transform();
        if (auto* body = parent ? parent->gameObject()->GetComponent<StageObject>() : nullptr)
            return body->transform();
        return nullptr;
    }
    if (go->CompareTag("Target")) return parent;
    return nullptr;
}

bool ClayPipeObj::IsPermission(int32_t id) const {
    return std::find(permissionList.begin(), permissionList.end(), id) != permissionList.end();
}

void ClayPipeObj::PermitToExit(int32_t id) {
    // Each id is listed once because OnTriggerExit erases a single entry; a duplicate would keep
    // the pipe closed to a body that had already left.
    if (!IsPermission(id)) permissionList.push_back(id);
}

void ClayPipeObj::Push() {
    if (PipeAnimator* animator = pipeAnimator.get()) animator->SetTrigger(PipeAnimator::PushTrigger);
}

void ClayPipeObj::OnTriggerEnter(engine::Collider& other) {
    engine::Transform* target = GetTarget(other);
    if (!target) return;
    const int32_t id = target->gameObject()->GetInstanceID();
    if (IsPermission(id)) return;
    engine::Log::Info("enter permission :" + std::to_string(id));
    StartRoutine(Warp(target));
}

void ClayPipeObj::OnTriggerExit(engine::Collider& other) {
    engine::Transform* target = GetTarget(other);
    if (!target) return;
    const int32_t id = target->gameObject()->GetInstanceID();
    const auto it = std::find(permissionList.begin(), permissionList.end(), id);
    const bool had = it != permissionList.end();
    if (had) permissionList.erase(it);
    engine::Log::Info(std::string("remove permission :") + (had ? "True" : "False"));
}

engine::Routine ClayPipeObj::Warp(engine::Transform* target) {
    ClayPipeObj* partner = exitObj.get();
    if (!target || !partner) co_return;
    // Refs, because the body may be destroyed during the frame wait below, which would leave plain
    // pointers dangling.
    engine::Ref<engine::Transform> moving(target);
    engine::Ref<engine::Rigidbody> body(target->gameObject()->GetComponent<engine::Rigidbody>());
    // Read before the wait, so nothing that slows the body in that frame changes its exit speed.
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    const Vector3 direction = partner->transform()->right();
    const Vector3 exit = partner->transform()->position() + direction * ExitDistance;
    partner->PermitToExit(target->gameObject()->GetInstanceID());
    partner->Push();
    co_await engine::NextFrame{};
    engine::Transform* t = moving.get();
    if (!t) co_return;
    t->SetPosition(exit);
    // Only the speed is carried over; the heading becomes the partner's right axis. A body that
    // came in at (3, -4, 0) has speed 5, and with a pushRate of 1.2 it leaves at 6.
    if (engine::Rigidbody* rb = body.get()) rb->SetVelocity(direction * speed * pushRate);
}

engine::Routine ClayPipeObj::Warp() { co_return; }
