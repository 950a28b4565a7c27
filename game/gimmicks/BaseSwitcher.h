#pragma once
// A pressure switch: a ball or a pin entering its trigger fires it, which
// acts on every target in list order and then animates the switch itself.
// A one-shot switch fires once and then turns its collider off.

#include <vector>

#include "engine/core/Ref.h"
#include "framework/world/MapObject.h"
#include "game/gimmicks/BaseSwitchTarget.h"

class BaseSwitcher : public Tavrin::MapObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

    virtual void OnSwitch();
    virtual void PlayAnimation() {}

    bool IsSwitch() const { return isSwitch; }

    // Designer-set.
    std::vector<engine::Ref<BaseSwitchTarget>> switchTargetList;
    bool isOneOnly = false;

protected:
    bool isSwitch = false;
};
