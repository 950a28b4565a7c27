/*
 * Keeps the body's rope hinges registered by id and answers its collisions with effects, vibration
 * and camera shake. Hang adds a hinge and its entry; ReleaseJoint removes both and reports when
 * the list is empty. ReleaseAll does not edit the list itself: it splits each rope through its
 * renderer, and the splits release the entries. The stop judgement is tracked by a flag next to
 * the component, so the two have to change together.
 */
#include "game/ropes/HangTarget3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "feedback/TavrinVibration.h"
#include "framework/camera/CameraProvider.h"
#include "framework/effects/BaseEffect.h"
#include "framework/pooling/ObjectPutter.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"
#include "game/ropes/StopJudgement.h"

using engine::HingeJoint;
using engine::Transform;
using engine::Vector3;

void HangTarget3D::Fields(engine::FieldVisitor& v) {
    StageObject::Fields(v);
    v("radius", radius);
    v("hasStopJudgement", hasStopJudgement);
}

void HangTarget3D::Awake() {
    StageObject::Awake();
    myRb.Reset(GetComponent<engine::Rigidbody>());
    // Init runs after the body is cached and before the flag is read, so an override can use myRb
    // and can still set hasStopJudgement.
    Init();
    if (hasStopJudgement) AttachStopJudgement();
}

void HangTarget3D::Start() {
    if (engine::Rigidbody* rb = myRb.get()) {
        rb->SetUseGravity(false);
        rb->SetUseGravity(true);
    }
}

void HangTarget3D::Hang(Transform* node, int32_t id, bool isStop) {
    auto* joint = gameObject()->AddComponent<HingeJoint>();
    joint->SetConnectedBody(node ? node->gameObject()->GetComponent<engine::Rigidbody>() : nullptr);
    joint->SetAxis(Vector3::forward);
    if (isStop)
        if (engine::Rigidbody* rb = myRb.get()) {
            rb->SetVelocity(Vector3::zero);
            rb->SetAngularVelocity(Vector3::zero);
        }
    // The limits are edited in a local copy, so they count only once SetLimits hands them back.
    // The range allows half a turn either way.
    engine::JointLimits limits = joint->limits();
    limits.min = -180.0f;
    limits.max = 180.0f;
    joint->SetLimits(limits);
    joint->SetUseLimits(true);
    // Ids are not checked for duplicates. Two joints under one id need two ReleaseJoint calls.
    jointList.emplace_back(id, joint);
}

void HangTarget3D::ReleaseJoint(int32_t id) {
    for (auto it = jointList.begin(); it != jointList.end(); ++it) {
        if (it->id != id) continue;
        if (HingeJoint* joint = it->joint.get()) {
            // Off at once: the body falls from this frame's step, not the next.
            joint->SetEnabled(false);
            engine::Object::Destroy(joint);
        }
        // Erasing invalidates the iterator, so the loop has to end here.
        jointList.erase(it);
        break;
    }
    // This test follows every call, whether or not an entry matched, so ReleasedAll can run again
    // if a release comes while the list is already empty.
    if (jointList.empty()) ReleasedAll();
}

void HangTarget3D::ReleaseAll() {
    // Each split releases one entry, so walk a copy from the back.
    const std::vector<JointInfo> joints = jointList;
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        HingeJoint* joint = it->joint.get();
        // The hinge's connected body is the rope's last link, and from it the walk climbs to the
        // renderer and the rope object. An entry whose joint or link has gone is skipped and gets
        // no split.
        engine::Rigidbody* linkBody = joint ? joint->connectedBody() : nullptr;
        if (!linkBody) continue;
        engine::GameObject* link = linkBody->gameObject();
        Transform* holder = link->transform()->parent();
        RopeRenderer* renderer = holder ? holder->gameObject()->GetComponent<RopeRenderer>() : nullptr;
        if (!renderer) continue;
        const RopePoint* point = link->GetComponent<RopePoint>();
        Transform* ropeObject = renderer->transform()->parent();
        if (!point || !ropeObject) continue;
        renderer->Split(point->MyId(), ropeObject->gameObject()->GetInstanceID());
    }
}

// Looks at the hinge components themselves, not at jointList. A joint that was just released is
// still attached until its destruction goes through, so pending, disabled and broken ones are
// passed over.
bool HangTarget3D::IsHang() const {
    for (const auto& c : gameObject()->components()) {
        const auto* joint = dynamic_cast<const HingeJoint*>(c.get());
        if (!joint || joint->IsPendingDestroy() || !joint->enabled() || joint->isBroken()) continue;
        if (joint->connectedBody()) return true;
    }
    return false;
}

bool HangTarget3D::IsLand() const {
    const Vector3 p = transform()->position();
    const uint32_t mask = engine::LayerMask::GetMask({"Block"});
    // The rays start at the body's centre height, 0.1 to either side, and reach 0.1 past the
    // radius: 1.9 for a radius of 1.8. Both must hit, so a block under one side only does not
    // count as landing.
    const float length = radius + 0.1f;
    return engine::Physics::Raycast(p + Vector3(0.1f, 0, 0), Vector3::down, length, mask) &&
           engine::Physics::Raycast(p - Vector3(0.1f, 0, 0), Vector3::down, length, mask);
}

void HangTarget3D::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    // Block is tested first and other tags are ignored. The two handlers are virtual, so a
    // subclass can change the reaction without repeating the tag test.
    if (other->CompareTag("Block")) OnCollideToBlock(collision);
    else if (other->CompareTag("Target")) OnCollideToTarget(collision);
}

void HangTarget3D::OnCollideToBlock(const engine::Collision& collision) {
    PlayHitEffect(Tavrin::ObjectType::NormalCollisionEffect, collision, 1.0f, true);
    HeavyVibrate();
    if (auto* camera = Tavrin::CameraProvider::Instance()) camera->PlayAction(CameraFunctionType::SHAKE, {0.2f, 0.05f});
}

void HangTarget3D::OnCollideToTarget(const engine::Collision& collision) {
    PlayHitEffect(Tavrin::ObjectType::CollisionEffect, collision, 1.0f, true);
    HeavyVibrate();
}

void HangTarget3D::PlayHitEffect(Tavrin::ObjectType type, const engine::Collision& collision, float scale,
                                 bool initialise) {
    auto* putter = Tavrin::ObjectPutter::Instance();
    Transform* effect = putter ? putter->PutObject(Tavrin::SpawnerType::Effect, type, false) : nullptr;
    if (!effect) return;
    const Vector3 at = collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position();
    auto* base = effect->gameObject()->GetComponent<Tavrin::BaseEffect>();
    if (base && initialise) base->Init();
    if (scale != 1.0f) effect->SetLocalScale(Vector3::one * scale);
    if (!base) {
        effect->SetPosition(at);
        return;
    }
    // The Ref lets the finish callback notice that the pooled object has been destroyed in the
    // meantime.
    engine::Ref<engine::GameObject> pooled(effect->gameObject());
    base->Play([pooled] {
        if (engine::GameObject* go = pooled.get()) go->SetActive(false);
    }, at);
}

void HangTarget3D::Push(const Vector3& direction, float power, bool addStopJudgement, bool eraseStopJudgement) {
    // VelocityChange adds direction * power straight to the velocity whatever the mass: direction
    // (1, 0, 0) with power 3 adds 3 along x.
    if (engine::Rigidbody* rb = myRb.get()) rb->AddForce(direction * power, engine::ForceMode::VelocityChange);
    // Erasing comes before adding, so passing both flags replaces the old judgement. In the other
    // order the new one would be deleted too.
    if (eraseStopJudgement) EraseStopJudgement();
    if (addStopJudgement) AddStopJudgement();
}

void HangTarget3D::AddStopJudgement() {
    AttachStopJudgement();
    hasStopJudgement = true;
}

void HangTarget3D::EraseStopJudgement() {
    // Goes by the flag, not the components: after ReleasedStopJudgement has cleared it, this does
    // nothing.
    if (!hasStopJudgement) return;
    DetachStopJudgement();
    hasStopJudgement = false;
}

void HangTarget3D::AttachStopJudgement() { StopJudgement::AttachTo(*this); }

void HangTarget3D::DetachStopJudgement() {
    for (StopJudgement* judgement : GetComponents<StopJudgement>()) judgement->Delete();
}

void HangTarget3D::HeavyVibrate() {
    if (auto* vibration = TavrinVibration::Instance()) vibration->HeavyVibrate();
}
