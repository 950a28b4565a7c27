#pragma once
// The flat ropes' hanging body: a 2D body held to each rope's last link by a
// distance joint that only limits the maximum distance.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "framework/world/MapObject.h"

namespace engine {
class Collision2D;
}

class HangTarget : public Tavrin::MapObject {
public:
    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void Hang(engine::Transform* node, bool isStop);

    engine::Rigidbody2D* MyRb() const { return myRb.get(); }

    // Hits on a "Block" at least this fast show the collision effect.
    static constexpr float kEffectSpeed = 4.0f;

private:
    engine::Ref<engine::Rigidbody2D> myRb;
};
