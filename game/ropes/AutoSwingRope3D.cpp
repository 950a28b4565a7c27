/*
 * Hands swingPower to each swing driver as it is added to the rope.
 */
#include "game/ropes/AutoSwingRope3D.h"

#include "game/ropes/LastRopePoint.h"

void AutoSwingRope3D::Fields(engine::FieldVisitor& v) {
    Rope3D::Fields(v);
    v("swingPower", swingPower);
}

void AutoSwingRope3D::OnSwingDriverAdded(LastRopePoint& driver) { driver.ChangePower(swingPower); }
