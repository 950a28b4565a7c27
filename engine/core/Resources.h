#pragma once
// Things code loads by path. Resources::Load<T>("Spawner/SpawnerTable_Effect")
// reads assets/resources/Spawner/SpawnerTable_Effect.json (or the file of
// another extension whose loader is registered), once: later loads answer
// from the cache. A missing resource is empty without a message (callers say
// what is missing in their own words); a broken one is an error naming the
// file and the field.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Resources {
public:
    // The "assets" folder. Defaults to DROPSTRIKE_ASSETS, else the source tree's.
    static void SetAssetsRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetsRoot();

    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, typeid(T), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }));
    }
    static Object* Load(std::string_view path, const std::type_info& type, const std::function<bool(const Object*)>& accepts);

    // Object templates under assets/templates/ ("stages/Stage_1_1"); they sit
    // in the template store, never run, and are copied by Instantiate.
    static GameObject* LoadTemplate(std::string_view path);

    // Readers for non-JSON files, by extension (".png", ".wav"). A loader
    // returns null and sets error for a broken file.
    using Loader = std::function<std::unique_ptr<Object>(const std::filesystem::path& file, std::string& error)>;
    static void RegisterLoader(std::string extension, const std::type_info& producedBase, Loader loader);

    // Reads an asset's JSON fields into a new object of a registered class
    // (the "type" member, or the requested class). Errors name the file.
    static std::unique_ptr<Object> ReadAssetFile(const std::filesystem::path& file, const std::type_info& requested,
                                                 const std::function<bool(const Object*)>& accepts, std::vector<std::string>& errors);

    static void UnloadAll();
};

}  // namespace engine
