/*
 * Turns resource paths into objects and caches them in the one Cache behind C(). Load tries the
 * registered loaders in order of registration, then a .json file through ReadAssetFile, which
 * picks a class from the TypeRegistry and lets the asset's Fields take their values from the JSON.
 * Game objects go through ObjectReader instead and are cached as weak Refs. Assets belong to the
 * cache, so a pointer handed out by Load lives only until UnloadAll.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// An asset path comes from a designer file: one too long for the file system
// (or otherwise unusable) is simply not there, never an exception.
bool ExistsQuietly(const std::filesystem::path& file) {
    // With an error_code the call returns false on failure instead of throwing, so ec needs no
    // look.
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}
}  // namespace
namespace {

struct LoaderEntry {
    std::string extension;
    const std::type_info* produced;
    Resources::Loader loader;
};

struct Cache {
    std::filesystem::path root;
    // Keyed by path and type name: one path loaded as two types gives two separate objects.
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    // Weak: once a template is destroyed its entry reads as empty, and the next load reads the
    // file again.
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::vector<std::string> loadingTemplates;  // to catch templates that contain themselves
    std::vector<LoaderEntry> loaders;
};

Cache& C() {
    static Cache cache;
    return cache;
}

std::filesystem::path DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("DROPSTRIKE_ASSETS"); env && *env) return env;
    return std::filesystem::path(DS_SOURCE_DIR) / "assets";
}

// Data assets name other assets and templates by path.
class PathResolver final : public RefResolver {
public:
    bool Resolve(const Json& value, RefAccess& ref, std::string& error) override {
        return ObjectReader::ResolvePathReference(value, ref, error);
    }
};

void ReportAll(const std::vector<std::string>& errors) {
    for (const auto& e : errors) Log::Error(e);
}

}  // namespace

void Asset::Fields(FieldVisitor&) {}

// The cache keys don't contain the root, so entries from the old folder would answer for the new
// one unless unloaded. An empty root brings back the default at the next AssetsRoot call.
void Resources::SetAssetsRoot(std::filesystem::path root) {
    C().root = std::move(root);
    UnloadAll();
}

const std::filesystem::path& Resources::AssetsRoot() {
    Cache& c = C();
    if (c.root.empty()) c.root = DefaultRoot();
    return c.root;
}

void Resources::RegisterLoader(std::string extension, const std::type_info& producedBase, Loader loader) {
    C().loaders.push_back({std::move(extension), &producedBase, std::move(loader)});
}

// Frees the assets but only forgets the templates. The root and the loaders stay.
void Resources::UnloadAll() {
    Cache& c = C();
    c.assets.clear();
    c.templates.clear();
}

// Every failure adds a message to errors and returns null. An empty accepts means that being an
// Asset is enough.
std::unique_ptr<Object> Resources::ReadAssetFile(const std::filesystem::path& file, const std::type_info& requested,
                                                 const std::function<bool(const Object*)>& accepts, std::vector<std::string>& errors) {
    const std::string label = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json j;
    try {
        j = Json::parse(text.str());
    } catch (const Json::exception& e) {
        errors.push_back(file.string() + ": not valid JSON: " + e.what());
        return nullptr;
    }
    if (!j.is_object()) {
        errors.push_back(file.string() + ": expected an object");
        return nullptr;
    }
    const TypeRegistry::Entry* entry = nullptr;
    // A "type" in the file wins over the requested class, so a file can name a derived class;
    // accepts checks the result further down.
    if (auto t = j.find("type"); t != j.end()) {
        if (!t->is_string() || !(entry = TypeRegistry::Find(t->get<std::string>()))) {
            errors.push_back(file.string() + ": type: unknown asset class " + t->dump());
            return nullptr;
        }
    } else {
        entry = TypeRegistry::Find(requested);
        if (!entry) {
            errors.push_back(file.string() + ": no \"type\" given and " + QualifiedTypeName(requested) +
                             " is not a registered asset class");
            return nullptr;
        }
    }
    if (entry->isComponent) {
        errors.push_back(file.string() + ": type: " + entry->name + " is a component, not an asset");
        return nullptr;
    }
    std::unique_ptr<Object> made = entry->create();
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset || (accepts && !accepts(made.get()))) {
        errors.push_back(file.string() + ": type: " + entry->name + " is not a " + QualifiedTypeName(requested));
        return nullptr;
    }
    // A separate list, so errors the caller already holds don't make this file fail, and each new
    // one gets the file's name in front.
    std::vector<std::string> fieldErrors;
    PathResolver resolver;
    JsonFieldReader reader(j, "", fieldErrors, &resolver);
    asset->Fields(reader);
    reader.CheckUnknown({"type"});
    for (const auto& e : fieldErrors) errors.push_back(file.string() + ": " + e);
    if (!fieldErrors.empty()) return nullptr;
    // The name is set before OnLoaded so the hook can use it: "Spawner/Table.json" becomes
    // "Table". A file with field errors never gets this far.
    asset->SetName(file.stem().string());
    asset->OnLoaded();
    return made;
}

Object* Resources::Load(std::string_view path, const std::type_info& type, const std::function<bool(const Object*)>& accepts) {
    if (type == typeid(GameObject)) {
        Cache& c = C();
        auto it = c.templates.find(path);
        if (it != c.templates.end() && it->second) return it->second.get();
        const auto file = AssetsRoot() / "resources" / (std::string(path) + ".json");
        if (!ExistsQuietly(file)) return nullptr;
        std::vector<std::string> errors;
        GameObject* t = ObjectReader::ReadTemplate(file, errors);
        ReportAll(errors);
        if (t) c.templates[std::string(path)] = Ref<GameObject>(t);
        return t;
    }
    Cache& c = C();
    const std::string key = std::string(path) + "|" + type.name();
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second.get();

    const auto base = AssetsRoot() / "resources" / std::string(path);
    for (const LoaderEntry& l : c.loaders) {
        auto file = base;
        // Appends the text as it is: "v1.2" becomes "v1.2.png", where replace_extension would make
        // "v1.png".
        file += l.extension;
        if (!ExistsQuietly(file)) continue;
        std::string error;
        std::unique_ptr<Object> made = l.loader(file, error);
        if (!made) {
            Log::Error(file.string() + ": " + (error.empty() ? "cannot be read" : error));
            // A broken file ends the search, so no other extension is tried. Nothing is cached,
            // and the next load tries and reports again.
            return nullptr;
        }
        // The file was readable but gave the wrong type: the object is freed and the next loader
        // gets its turn.
        if (accepts && !accepts(made.get())) continue;
        made->SetName(file.stem().string());
        Object* raw = made.get();
        c.assets[key] = std::move(made);
        return raw;
    }
    auto file = base;
    file += ".json";
    if (!ExistsQuietly(file)) return nullptr;
    std::vector<std::string> errors;
    std::unique_ptr<Object> made = ReadAssetFile(file, type, accepts, errors);
    ReportAll(errors);
    if (!made) return nullptr;
    Object* raw = made.get();
    c.assets[key] = std::move(made);
    return raw;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    Cache& c = C();
    const std::string key = "templates/" + std::string(path);
    if (auto it = c.templates.find(key); it != c.templates.end() && it->second) return it->second.get();
    // If A contains B and B contains A, the list holds A and B when A is asked for again, and the
    // inner load is refused.
    for (const auto& loading : c.loadingTemplates) {
        if (loading == key) {
            Log::Error("Template '" + std::string(path) + "' contains itself");
            return nullptr;
        }
    }
    const auto file = AssetsRoot() / "templates" / (std::string(path) + ".json");
    if (!ExistsQuietly(file)) {
        Log::Error("Template '" + std::string(path) + "' not found (" + file.filename().string() + ")");
        return nullptr;
    }
    c.loadingTemplates.push_back(key);
    std::vector<std::string> errors;
    GameObject* t = ObjectReader::ReadTemplate(file, errors);
    // Must pair with the push on every path, or later loads of this template would be refused as
    // containing itself.
    c.loadingTemplates.pop_back();
    ReportAll(errors);
    if (t) {
        t->SetName(file.stem().string());
        c.templates[key] = Ref<GameObject>(t);
    }
    return t;
}

}  // namespace engine
