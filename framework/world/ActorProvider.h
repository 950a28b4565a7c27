#pragma once
// The actor's entry point for touches and contacts.

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "framework/input/TouchInfo.h"
#include "framework/world/ActorState.h"

namespace Tavrin {

class ActorProvider : public engine::Behaviour {
public:
    // The state of the ActorState on this object; Ignore without one.
    virtual ActorState::State MyState() const;
    virtual void Init() {}
    virtual void OnCollideEnter(const engine::Collision& /*coll*/) {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}
    virtual void UpdateOperationState(TouchInfo /*touchInfo*/, const engine::Vector2& /*normalizedDistanceToDrag*/,
                                      const engine::Vector2& /*normalizedDistanceToPrevTapPos*/, float /*touchTime*/) {}
};

}  // namespace Tavrin
