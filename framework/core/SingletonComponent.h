#pragma once
// Base of the framework's managers: one live instance per concrete class,
// reachable through T::Instance(). The instance is found in the scene or, when
// the scene has none, made on the spot, so callers never wire managers by hand.
//
// T is the class itself (class GameManager : public SingletonComponent<GameManager>).
// A game subclass of T (ThisGameManager) shares T's slot.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "framework/core/GameStructureType.h"

namespace Tavrin {

class GameStructure;

// Moves a manager's object under the group node of `type` (the scene root
// for a value without a group). Defined with GameStructure.
void SetParentToGroup(engine::Transform* transform, GameStructureType type);

template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    // The live instance: the slot, else a scene search, else a new object
    // named after the class. Null only when even creation failed.
    static T* Instance() {
        if (T* live = instance_.get()) return live;
        const std::string& name = engine::ShortTypeName<T>();
        T* found = engine::FindObjectOfType<T>();
        instance_.Reset(found);
        // A scene still waking up may hand out an object before its turn.
        if (found) engine::Runtime::Get().EnsureAwake(found);
        if (!instance_) {
            engine::Log::Info("Create singleton object: " + name);
            engine::GameObject* go = engine::GameObject::Create(name);
            T* made = go->AddComponent<T>();
            if (!instance_) instance_.Reset(made);
        }
        if (!instance_) {
            engine::Log::Warning("Can't find singleton object: " + name);
            engine::Log::Error("Can't create singleton object: " + name);
            return nullptr;
        }
        return instance_.get();
    }

    // True when this component is (now) the instance; a duplicate schedules
    // itself (not its object) for removal and answers false.
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_.Reset(self);
            return true;
        }
        if (Instance() != self) {
            engine::Object::Destroy(this);
            return false;
        }
        return true;
    }

    void SetParent(GameStructureType type) { SetParentToGroup(transform(), type); }

    void DontDestroyOnLoad() { engine::Object::DontDestroyOnLoad(gameObject()); }

    void Awake() override { CheckInstance(); }

protected:
    SingletonComponent() = default;

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Tavrin
