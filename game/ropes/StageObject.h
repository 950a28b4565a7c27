#pragma once
// Base of the stage's pushable bodies (hanging bodies, boxes): explosions and
// other gimmicks push them through Push, which does nothing here.

#include "engine/core/Vector3.h"
#include "framework/world/MapObject.h"

class StageObject : public Tavrin::MapObject {
public:
    virtual void Push(const engine::Vector3& /*direction*/, float /*power*/, bool /*addStopJudgement*/,
                      bool /*eraseStopJudgement*/) {}
};
