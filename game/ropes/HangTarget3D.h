#pragma once
// The heavy body that ropes hold: one hinge joint per rope, registered under
// that rope's id so a cut releases exactly that rope's joint. It also answers
// the stage's questions (still hanging? landed? judged?) and shows a hit
// effect when it strikes a block or a pin.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pooling/SpawnerTypes.h"
#include "game/ropes/StageObject.h"

class HangTarget3D : public StageObject {
public:
    struct JointInfo {
        int32_t id = 0;  // the rope object that made the joint
        engine::Ref<engine::HingeJoint> joint;

        JointInfo() = default;
        JointInfo(int32_t id_, engine::HingeJoint* joint_) : id(id_), joint(joint_) {}
    };

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void Init() {}
    // Runs when the last rope joint has gone.
    virtual void ReleasedAll() {}
    virtual void OnCollideToBlock(const engine::Collision& collision);
    virtual void OnCollideToTarget(const engine::Collision& collision);

    // A new joint to the rope's last link `node`; isStop zeroes the body's motion.
    void Hang(engine::Transform* node, int32_t id, bool isStop);
    // Destroys the first joint registered under id; when none is left, ReleasedAll().
    void ReleaseJoint(int32_t id);
    // Every rope lets go at once, each cut at its last link.
    void ReleaseAll();

    bool IsHang() const;
    bool IsLand() const;
    bool HasStopJudgement() const { return hasStopJudgement; }

    void Push(const engine::Vector3& direction, float power, bool addStopJudgement, bool eraseStopJudgement) override;
    void AddStopJudgement();
    void EraseStopJudgement();
    void ReleasedStopJudgement() { hasStopJudgement = false; }

    const std::vector<JointInfo>& JointList() const { return jointList; }
    engine::Rigidbody* MyRb() const { return myRb.get(); }

    // Designer-set.
    float radius = 1.8f;
    bool hasStopJudgement = false;

protected:
    // A pooled effect of `type` at the first contact point, scaled by `scale`.
    void PlayHitEffect(Tavrin::ObjectType type, const engine::Collision& collision, float scale, bool initialise);
    static void HeavyVibrate();
    // The judgement component of the stage layer watching this body.
    void AttachStopJudgement();
    void DetachStopJudgement();

    engine::Ref<engine::Rigidbody> myRb;
    std::vector<JointInfo> jointList;
};
