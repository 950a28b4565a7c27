/*
 * Scales a skin model to the ball's radius and, on request, takes its tag away.
 */
#include "game/ropes/BallModel.h"

#include "engine/core/GameObject.h"

void BallModel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("needReSize", needReSize);
}

void BallModel::UpdateSize(float radius, const engine::Vector3& baseScale) {
    transform()->SetLocalScale(baseScale * radius);
}

void BallModel::IgnoreFrameOut() { gameObject()->SetTag("Untagged"); }
