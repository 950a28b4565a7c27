/*
 * Throws a flat target on the first tagged body that enters its trigger. Start has FlatTargetThrow
 * set up the model, and a hit sets the isCollided latch before handing both transforms and a
 * strength rate to the throw. A body with another tag leaves the latch open for a later hit.
 */
#include "game/stages/Target.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "game/stages/FlatTargetThrow.h"

void Target::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("modelTrans", modelTrans);
}

void Target::Start() { FlatTargetThrow::MakeModelTrigger(modelTrans.get()); }

void Target::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isCollided) return;
    engine::GameObject* go = other.gameObject();
    if (go->CompareTag("CollideObj")) {
        engine::Log::Info("CollideObj :" + go->name());
        OnCollide(go->transform(), 0.8f);
    } else if (go->CompareTag("StageObject")) {
        OnCollide(go->transform(), 1.0f);
    }
}

void Target::OnCollide(engine::Transform* other, float rate) {
    isCollided = true;
    FlatTargetThrow::Throw(transform(), other, rate);
}
