#pragma once
// The 2D world behind the components: one Box2D world kept in step with the
// scene. Internal to the 2D physics library; game code uses the components
// and the Physics2D facade.
//
// Each fixed step: colliders are (re)attached to their nearest body and
// their fixtures rebuilt when their shape or place changed, transforms moved
// by game code are pushed into the bodies, joints built; joints with a
// negative break force break; one Box2D step; transforms take the bodies'
// poses; joint breaks, then collision and trigger messages in the order of
// the colliders' instance ids. Static colliders share one fixed body and
// carry world coordinates. The Box2D world is made afresh whenever it has
// emptied. The runtime owns one world; the settings are the project's and
// outlive it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ContactTracker.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Collision2D.h"

class b2Body;
class b2ContactFilter;
class b2Fixture;
class b2World;
struct b2AABB;

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld2D final : public System {
public:
    struct Settings {
        Vector2 gravity{0.0f, -9.81f};
        int velocityIterations = 8;
        int positionIterations = 3;
        bool queriesHitTriggers = true;
        bool queriesStartInColliders = true;
        uint32_t layerMasks[32];
        Settings();
    };

    // The current runtime's world, made on first use.
    static PhysicsWorld2D& Get();
    // The project's settings, kept across runtimes.
    static Settings& settings();
    void SettingsChanged();
    void LayerMatrixChanged();
    static bool LayersCollide(int a, int b);

    void Join(Collider2D* c);
    void Leave(Collider2D* c);
    void ShapeChanged(Collider2D* c);
    void TriggerChanged(Collider2D* c);
    void Join(Rigidbody2D* b);
    void Leave(Rigidbody2D* b);
    void MassChanged(Rigidbody2D* b);
    void Join(Joint2D* j);
    void Leave(Joint2D* j);

    void Sync();
    static Rigidbody2D* FindBody(const Collider2D* c);

    // ---- for queries -----------------------------------------------------------
    b2World* world();
    static Collider2D* ColliderOf(const b2Fixture* fixture);
    bool Sees(const Collider2D* c, uint32_t layerMask, bool hitTriggers) const;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;

    int SystemOrder() const override { return 110; }
    void FixedStep(float dt) override;

    // Made by the runtime through Get(); one per runtime.
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

private:
    void BeforeJoin();
    void CreateWorld();
    bool Empty() const { return colliders_.empty() && bodies_.empty() && joints_.empty(); }

    void ResolveTopology();
    void CreateBody(Rigidbody2D* b);
    void DestroyFixtures(Collider2D* c);
    void BuildFixtures(Collider2D* c);
    void CheckCollider(Collider2D* c);
    void ApplyMass(Rigidbody2D* b);
    void RecordPoses(Rigidbody2D* b);
    void BuildJoint(Joint2D* j);
    void DropJoint(Joint2D* j);
    void DropJointsOf(Rigidbody2D* b);
    void BreakJoint(Joint2D* j);
    void WakeAround(const b2AABB& box);
    void WriteBack();
    void CollectContacts();
    void Deliver();

    bool used_ = false;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2ContactFilter> filter_;
    b2Body* ground_ = nullptr;

    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Joint2D*> joints_;
    std::vector<Rigidbody2D*> massDirty_;
    bool topologyDirty_ = false;
    bool syncing_ = false;
    float lastStep_ = 0.02f;

    struct RawContact {
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
        Vector2 relativeVelocity;
        ContactPoint2D points[2];
        int count;
        bool trigger;
    };
    using Contacts = ContactTracker<Collider2D, RawContact>;
    Contacts contacts_;
    std::vector<Ref<Joint2D>> breaks_;
    std::vector<Rigidbody2D*> writeOrder_;
};

}  // namespace engine
