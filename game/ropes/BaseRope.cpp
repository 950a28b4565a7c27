/*
 * Holds the chain building and bookkeeping that ropes share. Awake makes the rope object itself
 * the first lastNode, and SpawnLink then joins each new link to lastNode, takes its place and
 * appends it to nodeList. Once the chain is complete, Hang or HangBody3D ties the body to whatever
 * lastNode is by then, so hanging has to come after the last link. Reset returns to the state
 * before the build.
 */
#include "game/ropes/BaseRope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pooling/ObjectPutter.h"
#include "framework/pooling/Spawner.h"
#include "game/ropes/HangTarget.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/RopeGeometry.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"

using engine::Ref;
using engine::Transform;

void BaseRope::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("nodePrefab", nodePrefab);
    v("done", done);
    v("ropePointSpawner", ropePointSpawner);
    v("ropeRenderer", ropeRenderer);
    v("hangTargetTrans", hangTargetTrans);
    v("myInfo", myInfo);
    v("isShowRope", isShowRope);
    v("addNodePoint", addNodePoint);
    v("curve", curve);
    v("isSpawnHook", isSpawnHook);
}

void BaseRope::Awake() {
    // The chain starts from the rope object and not from the hook model, so a rope without a hook
    // still has something to hang from.
    lastNode.Reset(transform());
    if (isSpawnHook) SpawnHook();
}

void BaseRope::SpawnHook() {
    Transform* hook =
        Tavrin::ObjectPutter::Instance()->PutObject(Tavrin::SpawnerType::MapObject, Tavrin::ObjectType::BaseHook, true);
    if (!hook) return;
    hook->SetParent(transform(), false);
    // For a camera on the negative z side and an unrotated rope, this sets the hook 1.5 units
    // behind the links.
    hook->SetLocalPosition({0.0f, 0.0f, 1.5f});
    hook->SetLocalScale(engine::Vector3::one * 1.6f);
}

void BaseRope::CreateNode(Transform* hangTarget) {
    hangTargetTrans.Reset(hangTarget);
    // The target is stored first because the virtual build reads hangTargetTrans; the subclass's
    // version runs here.
    CreateNode();
}

void BaseRope::Hang() {
    Transform* target = hangTargetTrans.get();
    if (!target) return;
    if (auto* body = target->gameObject()->GetComponent<HangTarget>()) body->Hang(lastNode.get(), true);
}

Transform* BaseRope::SpawnLink(float rate, const engine::Vector2& startPos, const engine::Vector2& endPos,
                               float depth) {
    Tavrin::Spawner* spawner = ropePointSpawner.get();
    if (!spawner) return nullptr;
    const engine::Vector2 p = RopeGeometry::LinkPosition(rate, startPos, endPos, depth);
    Transform* link = spawner->Spawn();
    if (!link) return nullptr;
    link->SetPositionAndRotation({p.x, p.y, 0.0f}, engine::Quaternion::identity);
    // The id is the list size before this link is appended, so ids follow list positions: the
    // first link gets 0, the next 1.
    if (auto* point = link->gameObject()->GetComponent<RopePoint>()) point->Init(static_cast<int>(nodeList.size()));
    // The joint has to be connected before lastNode moves on, or the link would be tied to itself.
    if (Transform* above = lastNode.get())
        if (auto* joint = link->gameObject()->GetComponent<engine::HingeJoint>())
            joint->SetConnectedBody(above->gameObject()->GetComponent<engine::Rigidbody>());
    lastNode.Reset(link);
    nodeList.emplace_back(link);
    return link;
}

void BaseRope::HangBody3D() {
    Transform* body = hangTargetTrans.get();
    if (!body) return;
    // The rope's id goes along with the joint, so a body held by several ropes can tell their
    // joints apart.
    if (auto* target = body->gameObject()->GetComponent<HangTarget3D>()) target->Hang(lastNode.get(), RopeId(), true);
}

// Keeps hangTargetTrans, so a later CreateNode() can build again for the same body.
void BaseRope::Reset() {
    if (Tavrin::Spawner* spawner = ropePointSpawner.get()) spawner->DeleteAll();
    if (RopeRenderer* r = ropeRenderer.get()) r->Reset();
    // The renderer's list is the rope's own after a build; empty both so a
    // rebuild numbers its links from 0 and hangs from the hook again.
    nodeList.clear();
    lastNode.Reset(transform());
}

void BaseRope::UpdateNodeList(const std::vector<Ref<Transform>>& list) {
    nodeList = list;
    if (RopeRenderer* r = ropeRenderer.get()) r->UpdatePos(nodeList);
}

engine::Vector2 BaseRope::HookPos() const {
    const engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

void BaseRope::ShowRope(const std::vector<Ref<Transform>>& list) {
    // A rope with no renderer still works physically; it is just not drawn by one.
    RopeRenderer* r = ropeRenderer.get();
    if (!r) return;
    r->Init(transform());
    r->UpdatePos(list);
}
