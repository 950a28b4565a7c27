#pragma once
// Part of the actor family; does nothing until a game derives from it.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "framework/input/TouchInfo.h"

namespace Tavrin {

class ActorMover : public engine::Behaviour {
public:
    virtual void Init() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}
    virtual void UpdateUpdateOperationState(TouchInfo /*touchInfo*/,
                                            const engine::Vector2& /*normalizedDistanceToDrag*/,
                                            const engine::Vector2& /*normalizedDistanceToPrevTapPos*/,
                                            float /*touchTime*/) {}
};

}  // namespace Tavrin
