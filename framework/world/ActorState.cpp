#include "framework/world/ActorState.h"

#include "engine/core/TypeRegistry.h"

namespace Tavrin {

void ActorState::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("myState", myState);
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::ActorState)
