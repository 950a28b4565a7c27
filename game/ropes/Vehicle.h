#pragma once
// A carrier: stage objects inside its trigger ride along as its children and
// go back under oyaParent when they leave.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Vehicle : public engine::Behaviour {
public:
    Vehicle() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool IsRiding(int id) const { return rideObjDic.count(id) != 0; }

    engine::Ref<engine::Transform> oyaParent;

private:
    std::map<int, engine::Ref<engine::Transform>> rideObjDic;
};
