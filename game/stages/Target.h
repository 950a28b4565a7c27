#pragma once
// The oldest flat target: thrown like Target2d when a body passes through its
// trigger, but it tells no stage.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Target : public engine::Behaviour {
public:
    Target() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool IsCollided() const { return isCollided; }

    // Designer-set.
    engine::Ref<engine::Transform> modelTrans;

private:
    void OnCollide(engine::Transform* other, float rate);

    bool isCollided = false;
};
