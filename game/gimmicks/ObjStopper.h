#pragma once
// Holds the bodies below it frozen in the air until the stage has slid in;
// then they fall or tumble.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/ropes/IBaseGimmick.h"

class ObjStopper : public engine::Behaviour, public IBaseGimmick {
public:
    ObjStopper() { SetFrameHooks(0); }

    void Awake() override;
    void Active() override;
    void FinishGimmick() override {}

    const std::vector<engine::Ref<engine::Rigidbody>>& RbList() const { return rbList; }

private:
    std::vector<engine::Ref<engine::Rigidbody>> rbList;
};
