/*
 * Adds myState to the fields a visitor goes through, after the base's.
 */
#include "framework/world/ActorState.h"

namespace Tavrin {

void ActorState::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("myState", myState);
}

}  // namespace Tavrin
