#pragma once
// Base of every counted target: it remembers whether it has counted as
// knocked. The ways a target can fall are virtual and do nothing here.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class BaseTarget : public engine::Behaviour {
public:
    bool IsCollided() const { return isCollided; }

    // other: the hitting body's node; power: the hit's strength.
    virtual void OnCollide(engine::Transform* /*other*/, float /*power*/) {}
    virtual void Knock(const engine::Vector3& /*direction*/, float /*power*/) {}
    virtual void OnFrameOut() {}
    virtual void OnLyingDown() {}
    virtual void OnRetry() {}

    // Counts as standing again.
    void OnRefrash() { isCollided = false; }

protected:
    bool isCollided = false;
};
