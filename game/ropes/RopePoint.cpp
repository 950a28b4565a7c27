/*
 * Exposes the link's id as a field and registers the type.
 */
#include "game/ropes/RopePoint.h"

#include "engine/core/TypeRegistry.h"

void RopePoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("pointId", pointId);
}

ENGINE_REGISTER_TYPE(RopePoint)
