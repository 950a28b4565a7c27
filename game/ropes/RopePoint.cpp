/*
 * Adds the link id to the fields its base class visits.
 */
#include "game/ropes/RopePoint.h"

void RopePoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("pointId", pointId);
}
