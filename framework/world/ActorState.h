#pragma once
// The actor family: bases whose operations do nothing until a game derives
// from them. The operation observer forwards touches to a provider whose
// state is Operational.

#include <cstdint>

#include "engine/core/Component.h"

namespace Tavrin {

class ActorState : public engine::Behaviour {
public:
    enum class State : int32_t { Ignore = 0, Operational = 1, Goal = 2 };

    ActorState() { SetFrameHooks(0); }
    void Fields(engine::FieldVisitor& v) override;

    State MyState() const { return myState; }
    void SetMyState(State state) { myState = state; }

    virtual void Init() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Reactivate() {}

    State myState = State::Ignore;
};

}  // namespace Tavrin

ENGINE_ENUM_NAMES(Tavrin::ActorState::State, {"Ignore", 0}, {"Operational", 1}, {"Goal", 2})
