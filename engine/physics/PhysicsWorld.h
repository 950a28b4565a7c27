#pragma once
// The 3D world behind the components: one Bullet dynamics world, kept in
// step with the scene. Internal to the physics library; game code uses the
// components and the Physics facade.
//
// Each fixed step:
//   1. Sync: colliders are (re)attached to their nearest body, moved or
//      resized shapes rebuilt, transforms moved by game code pushed into
//      the bodies (teleports), joints built;
//   2. joints with a negative break force or torque break;
//   3. sub-steps: pending forces, drag and the angular speed cap are applied
//      before each solve, contacts collected after it;
//   4. transforms take the bodies' poses (parents before children);
//   5. joint breaks, then collision and trigger messages, in the order of
//      the colliders' instance ids.
//
// Nothing here depends on addresses or wall time, so equal inputs step to
// equal results. The Bullet world is made afresh whenever it has emptied,
// and on Restart().
//
// Members are kept in the order they joined (a leave closes the gap), and
// the solver takes each island's contacts and joints in that order, not in
// the order Bullet's pair cache and island sort leave them: those follow
// everything that ever was in the world, so a body far away or long gone
// would change the order and with it the last bits of a stage's play.
//
// The stages live in their own sources: PhysicsWorld.cpp (the world, its
// members joining and leaving, the step), PhysicsWorldSync.cpp (body sync
// and topology, joints), PhysicsWorldEvents.cpp (contacts and messages),
// PhysicsWorldQueries.cpp (what the Physics facade asks). The runtime owns
// one world; the settings are the project's and outlive it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ContactTracker.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btTransform;
class btTypedConstraint;
class btVector3;
struct btBroadphaseProxy;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld final : public System {
public:
    struct Settings {
        Vector3 gravity{0.0f, -9.81f, 0.0f};
        int solverIterations = 10;
        int substeps = 8;
        float bounceThreshold = 2.0f;
        bool queriesHitTriggers = true;
        // Pairs closer than this count as touching (m).
        float contactOffset = 0.01f;
        // Contacts farther apart than this are not solved (m). Zero: no
        // speculative contacts, which would bounce a body before it touches
        // and so lose restitution and the pre-impact speed.
        float contactProcessingThreshold = 0.0f;
        float sleepLinear = 0.1f;   // m/s
        float sleepAngular = 0.1f;  // rad/s
        uint32_t layerMasks[32];
        Settings();
    };

    // The current runtime's world, made on first use.
    static PhysicsWorld& Get();
    // The project's settings: kept across runtimes, like the layer matrix
    // read once at start-up.
    static Settings& settings();
    void SettingsChanged();
    void LayerMatrixChanged();
    static bool LayersCollide(int a, int b);

    // ---- components ---------------------------------------------------------
    void Join(Collider* c);
    void Leave(Collider* c);
    void ShapeChanged(Collider* c);
    void TriggerChanged(Collider* c);
    void Join(Rigidbody* b);
    void Leave(Rigidbody* b);
    void BodyTypeChanged(Rigidbody* b);  // kinematic, detectCollisions
    void MassChanged(Rigidbody* b);
    void Join(Joint* j);
    void Leave(Joint* j);
    void JointChanged(Joint* j);
    void LimitsChanged(Joint* j);

    // Brings the Bullet world up to date with the scene.
    void Sync();
    // The next step begins with Restart().
    void RequestRestart() { restartPending_ = true; }
    // A fresh Bullet world (broadphase, pair cache, manifolds, solver) with
    // every member re-added in join order. Poses, speeds, sleep and joints
    // carry over (a body asleep on a slope stays so); contact messages go
    // on as before.
    void Restart();

    // Where a member stands in the join order (the solver sorts by it).
    static uint64_t OrderKey(const btCollisionObject* object);
    static uint64_t OrderKey(const btTypedConstraint* constraint);
    // The joined body a collider belongs to, found by walking up the tree
    // once and kept by the collider until a parent or a body changes.
    static Rigidbody* FindBody(const Collider* c);
    // Wall time of every fixed step so far (s).
    static double stepSeconds() { return stepSeconds_; }

    // ---- for queries ------------------------------------------------------------
    btCollisionWorld* collisionWorld();
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    bool Sees(const Collider* c, uint32_t layerMask, bool hitTriggers) const;
    bool HitTriggers(int rule) const;  // QueryTriggerInteraction as int
    static const btCollisionShape* ShapeOf(const Collider* c);
    // World pose of a collider's shape.
    void ShapePose(const Collider* c, btTransform& out) const;
    void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);

    // ---- System ------------------------------------------------------------------
    int SystemOrder() const override { return 100; }
    void FixedStep(float dt) override;

    // Callbacks of the Bullet world.
    void PreTick(float h);
    void PostTick(float h);
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

    // Made by the runtime through Get(); one per runtime.
    PhysicsWorld();
    ~PhysicsWorld() override;

private:
    static constexpr int kBodyObject = 1;
    static constexpr int kColliderObject = 2;
    static constexpr uint8_t kInCompound = 1;
    static constexpr uint8_t kOwnObject = 2;

    void BeforeJoin();
    void CreateWorld();
    void MakeBulletWorld();
    bool Empty() const { return colliders_.empty() && bodies_.empty() && joints_.empty(); }

    static Rigidbody* BodyOfObject(const btCollisionObject* object);
    void ApplyBodyState(Rigidbody* b);
    void ResolveTopology();
    void Detach(Collider* c);
    void Attach(Collider* c, Rigidbody* body);
    void CheckCollider(Collider* c);
    void RebuildBody(Rigidbody* b);
    void RebuildOwn(Collider* c);
    void PlaceOwn(Collider* c);
    void Teleport(Rigidbody* b);
    void BuildJoint(Joint* j);
    void DropConstraint(Joint* j);
    void DropJointsOf(Rigidbody* b);
    void BreakJoint(Joint* j, float force);
    void UpdateBodyFilter(Rigidbody* b);
    void RecordPoses(Rigidbody* b);
    void WakeAround(const btCollisionObject* object);
    void WriteBack();
    void CollectContacts();
    void Deliver();

    bool used_ = false;  // the Bullet world has held objects since it was made

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard_;  // shapes freed after the next rebuild
    // Grows whenever a body joins or leaves; kept across worlds so no cache
    // of an earlier world can match.
    static inline uint64_t bodyVersion_ = 0;
    static inline double stepSeconds_ = 0.0;
    bool restartPending_ = false;
    bool topologyDirty_ = false;
    bool syncing_ = false;
    bool stepping_ = false;
    int substep_ = 0;
    int substepCount_ = 1;

    // Contacts of the current step, one entry per touching collider pair and
    // sub-step; `a` is the collider with the lower instance id and the points
    // are seen from it.
    struct RawContact {
        uint64_t key;
        Collider* a;
        Collider* b;
        Vector3 relativeVelocity;
        Vector3 impulse;
        ContactPoint points[4];
        int count;
        bool trigger;
    };
    using Contacts = ContactTracker<Collider, RawContact>;
    struct JointBreak {
        Ref<Joint> joint;
        float force;
    };
    Contacts contacts_;
    std::vector<JointBreak> breaks_;
    std::vector<Rigidbody*> writeOrder_;
};

}  // namespace engine
