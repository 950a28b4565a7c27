// Contacts of a step and the messages they make: joint breaks, then
// collision and trigger messages in the order of the colliders' instance ids.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bt::FromBt;

// After each sub-step's solve: one raw entry per manifold and collider pair.
void PhysicsWorld::CollectContacts() {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // A manifold stays alive while the bounding boxes of its pair overlap, so an empty one
        // means near but not touching.
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // One side without contact response is enough to turn the whole pair into a trigger pair.
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        // Triggers need real overlap, while solids also count across a small gap. With a
        // contactOffset of 0.01, a point at distance 0.005 is kept for solids and skipped for a
        // trigger.
        const float threshold = trigger ? 0.0f : settings().contactOffset;
        RawContact* entry = nullptr;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > threshold) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1) continue;
            // The collider with the lower instance id becomes a, whichever body Bullet put first,
            // so a pair has one key and one orientation in every sub-step.
            const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const uint64_t key = Contacts::Key(a, b);
            // A body made of several colliders can mix pairs in one manifold. A new entry starts
            // when the key differs from the previous point's, so a key may occur more than once;
            // Deliver adds those entries up.
            if (!entry || entry->key != key) {
                RawContact& r = contacts_.contacts().emplace_back();
                r.key = key;
                r.a = a;
                r.b = b;
                // The solver has already changed the live velocities, so the approach speed comes
                // from those saved before it.
                const Vector3 va = a->body_ ? a->body_->preSolveVelocity_ : Vector3::zero;
                const Vector3 vb = b->body_ ? b->body_->preSolveVelocity_ : Vector3::zero;
                r.relativeVelocity = vb - va;
                r.impulse = Vector3::zero;
                r.count = 0;
                r.trigger = trigger;
                entry = &r;
            }
            // Bullet's normal points from its second object to its first. After the swap it points
            // from b towards a, so the summed impulse is the one that acts on a.
            const Vector3 normal = swap ? -FromBt(pt.m_normalWorldOnB) : FromBt(pt.m_normalWorldOnB);
            // Points past the fourth are dropped, but their impulse is still added below.
            if (entry->count < 4) {
                ContactPoint& cp = entry->points[entry->count++];
                cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
                cp.normal = normal;
                cp.separation = pt.getDistance();
            }
            entry->impulse += normal * pt.getAppliedImpulse();
        }
    }
}

void PhysicsWorld::Deliver() {
    for (const JointBreak& jb : breaks_) {
        // The joint may have been destroyed between its break and this message.
        Joint* j = jb.joint.get();
        if (!j) continue;
        const float force = jb.force;
        contacts_.SendTo(j->gameObject(), "OnJointBreak", [force](Behaviour& b) { b.OnJointBreak(force); });
        // A handler may itself have destroyed the joint, so the reference is resolved again.
        if (Joint* still = jb.joint.get()) Object::Destroy(still);
    }
    breaks_.clear();

    using Phase = Contacts::Phase;
    // Indexed by the integer value of the phase, so the order must match the enum.
    static const char* const kCollisionHooks[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    static const char* const kTriggerHooks[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    auto trigger = [](Behaviour& bh, Phase phase, Collider& other) {
        if (phase == Phase::Enter) bh.OnTriggerEnter(other);
        else if (phase == Phase::Stay) bh.OnTriggerStay(other);
        else bh.OnTriggerExit(other);
    };
    auto collide = [this](const Contacts::Event& e, Collider* a, Collider* b) {
        const int phase = static_cast<int>(e.phase);
        ContactPoint forA[4], forB[4];
        int count = 0;
        Vector3 relative;
        Vector3 impulse;
        if (e.phase != Phase::Exit) {
            const std::span<const uint32_t> sorted = contacts_.sorted();
            // Sums over all raw entries of the pair in this step, across manifolds and sub-steps.
            for (size_t i = e.begin; i < e.end; ++i) impulse += contacts_.contacts()[sorted[i]].impulse;
            // Enter reports the first touch, with the speed at which the pair met; Stay reports
            // the latest state.
            const RawContact& r = e.phase == Phase::Enter ? contacts_.First(e) : contacts_.Last(e);
            count = r.count;
            relative = r.relativeVelocity;
            for (int i = 0; i < count; ++i) {
                forA[i] = r.points[i];
                forA[i].thisCollider = a;
                forA[i].otherCollider = b;
                forB[i] = r.points[i];
                forB[i].normal = -forB[i].normal;
                forB[i].thisCollider = b;
                forB[i].otherCollider = a;
            }
        }
        auto send = [&](Collider* self, Collider* other, const Vector3& rel, const Vector3& total,
                        std::span<const ContactPoint> points) {
            // If a handler destroys the other collider, the behaviours still waiting on this side
            // are skipped.
            Ref<Collider> otherAlive(other);
            contacts_.SendToSides(self, kCollisionHooks[phase], [&](Behaviour& bh) {
                if (!otherAlive) return;
                const Collision collision(other, other->attachedRigidbody(), rel, total, points);
                if (e.phase == Phase::Enter) bh.OnCollisionEnter(collision);
                else if (e.phase == Phase::Stay) bh.OnCollisionStay(collision);
                else bh.OnCollisionExit(collision);
            });
        };
        send(a, b, relative, impulse, std::span<const ContactPoint>(forA, static_cast<size_t>(count)));
        // The handlers of a have run by now and may have destroyed either collider, hence the test
        // before b gets the mirrored values.
        if (e.a && e.b) send(b, a, -relative, -impulse, std::span<const ContactPoint>(forB, static_cast<size_t>(count)));
    };
    contacts_.Deliver(kTriggerHooks, trigger, collide);
}

}  // namespace engine
