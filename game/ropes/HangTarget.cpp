/*
 * Hangs a flat body from ropes and shows an effect when it hits a block hard. Awake caches the
 * rigidbody that Start and Hang use. Each Hang call adds another distance joint, so several ropes
 * can hold one body.
 */
#include "game/ropes/HangTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "framework/effects/BaseEffect.h"
#include "framework/pooling/ObjectPutter.h"

void HangTarget::Awake() {
    MapObject::Awake();
    myRb.Reset(GetComponent<engine::Rigidbody2D>());
}

void HangTarget::Start() {
    if (engine::Rigidbody2D* rb = myRb.get()) {
        rb->SetAngularVelocity(0.0f);
        rb->SetAngularDrag(10.0f);
    }
}

void HangTarget::Hang(engine::Transform* node, bool isStop) {
    auto* joint = gameObject()->AddComponent<engine::DistanceJoint2D>();
    joint->SetConnectedBody(node ? node->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr);
    joint->SetMaxDistanceOnly(true);
    // The joint is made either way; isStop only decides whether the body keeps the motion it had.
    if (!isStop) return;
    if (engine::Rigidbody2D* rb = myRb.get()) {
        rb->SetVelocity(engine::Vector2::zero);
        rb->SetAngularVelocity(0.0f);
    }
}

void HangTarget::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Block")) return;
    // The speed is that of the two bodies relative to each other: (3, 3) is about 4.24 and shows
    // the effect, (2, 3) is about 3.61 and does not.
    if (collision.relativeVelocity().magnitude() < kEffectSpeed) return;
    auto* putter = Tavrin::ObjectPutter::Instance();
    engine::Transform* effect =
        putter ? putter->PutObject(Tavrin::SpawnerType::Effect, Tavrin::ObjectType::CollisionEffect, false) : nullptr;
    if (!effect) return;
    // A collision without contact points falls back to the body's own position.
    const engine::Vector2 p = collision.contactCount() > 0 ? collision.contacts()[0].point
                                                           : engine::Vector2(transform()->position());
    const engine::Vector3 at(p.x, p.y, 0.0f);
    auto* base = effect->gameObject()->GetComponent<Tavrin::BaseEffect>();
    if (!base) {
        effect->SetPosition(at);
        return;
    }
    engine::Ref<engine::GameObject> pooled(effect->gameObject());
    base->Play([pooled] {
        if (engine::GameObject* go = pooled.get()) go->SetActive(false);
    }, at);
}
