#pragma once
// Base of the services layer's designer-set settings assets, which double as
// its managers (class AdManager : public SettingsObject<AdManager>).
//
// T::Instance() loads the asset "Settings/<class name>" on first use, or makes
// one with default values when there is none, and initialises it; the order of
// first uses is therefore the order of initialisation. T must be registered
// (ENGINE_REGISTER_TYPE) so the resource loader can build it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeName.h"
#include "services/app/IInitializable.h"

namespace Lumetta {

template <class T>
class SettingsObject : public engine::Asset, public IInitializable {
public:
    static constexpr const char* SettingsDirectory = "Settings";

    // Loaded and initialised on first use, and again after the asset was
    // destroyed (resources unloaded); never null.
    static T* Instance() {
        if (T* live = instance_.get()) return live;
        T* loaded = Load();
        instance_.Reset(loaded);
        loaded->Init();
        return loaded;
    }

    // The asset, or a fresh object with default values when there is none.
    static T* Load() {
        if (T* found = LoadFromResources()) return found;
        return Create();
    }
    static T* LoadFromResources() { return engine::Resources::Load<T>(GetResourcesPath()); }
    // "Settings/AdManager" for AdManager.
    static std::string GetResourcesPath() {
        return std::string(SettingsDirectory) + "/" + engine::ShortTypeName<T>();
    }
    // Kept for the whole run, as loaded assets are.
    static T* Create() {
        created_.push_back(std::make_unique<T>());
        return created_.back().get();
    }
    // Lets callers skip optional managers.
    static bool Exists() { return LoadFromResources() != nullptr; }

    // Forgets the instance so the next Instance() loads and initialises again
    // (tests and tools that change the assets or the saved data).
    static void ForgetInstance() { instance_.Reset(); }

    bool IsInitialized() const override { return isInitialized; }
    // Managers override it, set up their state and mark themselves initialised.
    void Init() override { isInitialized = true; }

protected:
    SettingsObject() = default;

    bool isInitialized = false;  // not saved

private:
    static inline engine::Ref<T> instance_;
    static inline std::vector<std::unique_ptr<T>> created_;
};

}  // namespace Lumetta
