#pragma once
// Single-instance scene component of the services layer (the main-thread
// hand-over, the application status events, the SDK bridges). T::Instance()
// answers the stored instance, else one found in the loaded scenes, else a new
// object named after the class. Main thread only.
//
// T is the class itself (class ApplicationStatusDetector : public SingletonComponent<ApplicationStatusDetector>).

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
    static T* Instance() { return CreateInstance(); }

    static T* CreateInstance() {
        if (T* live = instance_.get()) return live;
        const std::string& name = engine::ShortTypeName<T>();
        if (T* found = engine::FindObjectOfType<T>()) {
            // A scene still waking up may hand out an object before its turn.
            engine::Runtime::Get().EnsureAwake(found);
            if (!instance_) instance_.Reset(found);
        }
        if (!instance_) {
            engine::Log::Info("Create singleton object: " + name);
            engine::GameObject* go = engine::GameObject::Create(name);
            if (!go) {
                engine::Log::Error("Can't create singleton object: " + name);
                return nullptr;
            }
            T* made = go->AddComponent<T>();
            if (!instance_ && made) instance_.Reset(made);
            if (!instance_) {
                engine::Log::Warning("Can't find singleton object: " + name);
                return nullptr;
            }
        }
        return instance_.get();
    }

    // Without creating one; null when there is none yet.
    static T* ExistingInstance() { return instance_.get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_.Reset(self);
            AwakeValidly();
        } else if (instance_.get() != self) {
            engine::Object::Destroy(this);
        }
    }

    void DontDestroyOnLoad() { engine::Object::DontDestroyOnLoad(gameObject()); }

protected:
    SingletonComponent() = default;
    // The at-creation hook of the one instance; duplicates never run it.
    virtual void AwakeValidly() {}

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Lumetta
