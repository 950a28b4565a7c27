/*
 * Forwards component calls to the owning GameObject, the Runtime and the RoutineScheduler, none of
 * which it checks for an owner first. WalkOwner is the one tree walk behind the header's lookup
 * templates: it hands components to a step until the step returns false, so a single lookup ends
 * at its first match while a list lookup sees them all.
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

void Component::WalkOwner(Walk walk, bool includeInactive, Step step) const {
    const auto own = [&step](const GameObject* go) {
        for (const auto& c : go->components())
            if (!step.call(step.context, c.get())) return false;
        return true;
    };
    switch (walk) {
        case Walk::Self:
            own(gameObject_);
            return;
        case Walk::Children: {
            // Self first, then children depth first, as GameObject::GetComponentInChildren.
            const auto down = [&](const auto& self, const GameObject* go) -> bool {
                // Returning true skips this object with its whole subtree, yet lets the walk go on
                // to its siblings.
                if (!includeInactive && !go->activeInHierarchy()) return true;
                if (!own(go)) return false;
                for (Transform* child : go->transform()->children())
                    if (!self(self, child->gameObject())) return false;
                return true;
            };
            // The lambda takes itself as an argument because it cannot name itself inside its own
            // body.
            down(down, gameObject_);
            return;
        }
        case Walk::Parents:
            for (const Transform* t = gameObject_->transform(); t; t = t->parent()) {
                const GameObject* go = t->gameObject();
                // Skips without stopping, since an inactive object can have an active parent: from
                // a switched-off child, the parent is still searched.
                if (!includeInactive && !go->activeInHierarchy()) continue;
                if (!own(go)) return;
            }
            return;
    }
}

void Behaviour::Fields(FieldVisitor& visitor) { Component::Fields(visitor); }

void Behaviour::SetEnabled(bool enabled) { Runtime::Get().SetBehaviourEnabled(this, enabled); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return RoutineScheduler::Start(this, std::move(routine)); }

void Behaviour::StopRoutine(RoutineHandle& handle) {
    RoutineScheduler::Stop(handle);
    // Emptied so the caller does not keep a handle to a stopped routine.
    handle = {};
}

void Behaviour::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
