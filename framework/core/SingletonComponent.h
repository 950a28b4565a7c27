#pragma once
// The framework's managers: the one singleton base of the services layer,
// plus their place in the scene structure (SetParent).
//
// T is the class itself (class GameManager : public SingletonComponent<GameManager>).
// A game subclass of T (ThisGameManager) shares T's slot.

#include "framework/core/GameStructureType.h"
#include "services/app/SingletonComponent.h"

namespace engine {
class Transform;
}

namespace Tavrin {

// Moves a manager's object under the group node of `type` (the scene root
// for a value without a group). Defined with GameStructure.
void SetParentToGroup(engine::Transform* transform, GameStructureType type);

template <class T>
class SingletonComponent : public Lumetta::SingletonComponent<T> {
public:
    void SetParent(GameStructureType type) { SetParentToGroup(this->transform(), type); }

protected:
    SingletonComponent() = default;
};

}  // namespace Tavrin
