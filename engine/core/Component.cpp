/*
 * Forwards a component's identity calls to its owning object, and a behaviour's enabling and
 * routines to Runtime and RoutineScheduler. The forwards dereference gameObject_ directly, so they
 * need a component that is already attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
void Component::SetName(std::string name) { gameObject_->SetName(std::move(name)); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
void Component::Fields(FieldVisitor&) {}
void Component::CopyStateFrom(const Component&) {}

void Behaviour::Fields(FieldVisitor& visitor) { Component::Fields(visitor); }

void Behaviour::SetEnabled(bool enabled) { Runtime::Get().SetBehaviourEnabled(this, enabled); }

// Both must hold: a behaviour with enabled_ true still reports false while its object is inactive
// in the hierarchy.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }

void Behaviour::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    handle = {};
}

void Behaviour::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
