/*
 * Reads the actor's state from its ActorState component, looked up anew on each call.
 */
#include "framework/world/ActorProvider.h"

#include "engine/core/GameObject.h"

namespace Tavrin {

ActorState::State ActorProvider::MyState() const {
    const ActorState* state = GetComponent<ActorState>();
    return state ? state->MyState() : ActorState::State::Ignore;
}

}  // namespace Tavrin
