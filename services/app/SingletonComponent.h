#pragma once
// Single-instance scene component: the services layer's bridges and the
// framework's managers alike. T::Instance() answers the stored instance, else
// one found in the loaded scenes, else a new object named after the class, so
// callers never wire managers by hand. Main thread only.
//
// T is the class itself (class ApplicationStatusDetector : public SingletonComponent<ApplicationStatusDetector>).
// A subclass of T shares T's slot.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace Lumetta {

template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    // Null only when even creation failed.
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
            if (!go) {
                engine::Log::Error("Can't create singleton object: " + name);
                return nullptr;
            }
            T* made = go->AddComponent<T>();
            if (!instance_ && made) instance_.Reset(made);
        }
        if (!instance_) {
            engine::Log::Warning("Can't find singleton object: " + name);
            return nullptr;
        }
        return instance_.get();
    }

    static T* CreateInstance() { return Instance(); }

    // Without creating one; null when there is none yet.
    static T* ExistingInstance() { return instance_.get(); }

    // True when this component is (now) the instance, whose AwakeValidly then
    // runs once; a duplicate schedules itself (not its object) for removal
    // and answers false.
    bool CheckInstance() {
        T* self = static_cast<T*>(this);
        if (!instance_) instance_.Reset(self);
        if (instance_.get() != self) {
            engine::Object::Destroy(this);
            return false;
        }
        if (!awokeValidly_) {
            awokeValidly_ = true;
            AwakeValidly();
        }
        return true;
    }

    void Awake() override { CheckInstance(); }

    void DontDestroyOnLoad() { engine::Object::DontDestroyOnLoad(gameObject()); }

protected:
    SingletonComponent() = default;
    // The at-creation hook of the one instance; duplicates never run it.
    virtual void AwakeValidly() {}

private:
    static inline engine::Ref<T> instance_;
    bool awokeValidly_ = false;
};

}  // namespace Lumetta
