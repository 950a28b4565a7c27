/*
 * Turns parsed JSON into trees of game objects in two passes. The first builds each object with
 * its components and children, notes ids and queues the JSON of each listed component; the second
 * reads the queued fields, when an id from anywhere in the document can be found. Both passes add
 * problems to the caller's error list and carry on where they can, so one run reports many. The
 * public readers then compare the size of that list with its size at the start: if it grew, the
 * built roots are destroyed, otherwise they are moved to the scene or returned as a template.
 */
#include "engine/core/ObjectReader.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonFields.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Keys an object entry may have; BuildObject reports others as misspelled, so a new object key
// must be added here too. "components" is listed although a template instance refuses it, which
// gives that case its own message.
const std::set<std::string, std::less<>> kObjectKeys = {"name",  "id",    "tag",        "layer",    "active",
                                                        "position", "rotation", "scale", "components", "children",
                                                        "template"};
// Keys BuildObject handles itself. ReadFields passes them to CheckUnknown so they are not taken
// for misspelled component fields.
const std::set<std::string, std::less<>> kComponentKeys = {"type", "id", "enabled"};

// A component whose fields wait for the second pass.
struct PendingFields {
    // Points into the caller's document, which must therefore stay alive and unchanged until
    // ReadFields is done.
    const Json* json;
    // Not owned; the component belongs to its game object.
    Component* component;
    std::string path;
};

// State for reading one document: all its roots must go through the same Builder, since ids are
// shared between them. Call BuildObject for each root, then ReadFields once; the queue is not
// emptied, so a second call would read everything again.
class Builder final : public RefResolver {
public:
    Builder(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    GameObject* BuildObject(const Json& j, const std::string& path, Transform* parent);
    void ReadFields();
    bool Resolve(const Json& value, RefAccess& ref, std::string& error) override;
    void Error(const std::string& path, const std::string& text) { errors_.push_back(file_ + ": " + path + ": " + text); }
    size_t errorCount() const { return errors_.size(); }

private:
    void ApplyPose(const Json& j, const std::string& path, GameObject* go);
    std::string file_;
    std::vector<std::string>& errors_;
    // Objects and components share one set of ids, so an object and a component cannot both be
    // "ball". On a duplicate the first entry stays and an error is added.
    std::map<std::string, Object*, std::less<>> ids_;
    std::vector<PendingFields> pending_;
};

// Applies the object's own values, as opposed to component fields. Each local starts from the
// object's present value, so a key left out of the JSON writes back what was there; for a template
// instance that is the template's value.
void Builder::ApplyPose(const Json& j, const std::string& path, GameObject* go) {
    std::vector<std::string> errs;
    JsonFieldReader reader(j, "", errs);
    Transform* t = go->transform();
    Vector3 position = t->localPosition(), scale = t->localScale();
    Quaternion rotation = t->localRotation();
    reader("position", position);
    reader("rotation", rotation);
    reader("scale", scale);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    t->SetLocalScale(scale);
    std::string name = go->name(), tag = go->tag();
    bool active = go->activeSelf();
    reader("name", name);
    reader("tag", tag);
    reader("active", active);
    go->SetName(name);
    go->SetTag(tag);
    // A number must be 0 to 31: 31 is set as it is, while 32 fails the range test, is no string
    // either, and ends in the error. A name counts only if NameToLayer gives a non-negative index.
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
            go->SetLayer(it->get<int>());
        } else if (it->is_string() && LayerMask::NameToLayer(it->get<std::string>()) >= 0) {
            go->SetLayer(LayerMask::NameToLayer(it->get<std::string>()));
        } else {
            errs.push_back("layer: expected a layer name of the project settings or a number 0..31");
        }
    }
    // The reader was given an empty path, so the object's path is added here, as in "objects[0]:
    // layer: expected ...".
    for (const auto& e : errs) Error(path, e);
    go->SetActive(active);
}

// Builds one object and, by recursion, its children. Returns null only if the entry is no object
// or its template cannot be used; other problems are recorded and the object is still returned, so
// the caller can go on and later destroy it.
GameObject* Builder::BuildObject(const Json& j, const std::string& path, Transform* parent) {
    if (!j.is_object()) {
        Error(path, "expected an object");
        return nullptr;
    }
    Runtime& r = Runtime::Get();
    GameObject* go = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            Error(path + ".template", "expected a template path");
            return nullptr;
        }
        GameObject* original = Resources::LoadTemplate(t->get<std::string>());
        if (!original) {
            Error(path + ".template", "no usable template '" + t->get<std::string>() + "'");
            return nullptr;
        }
        // The JSON changes a copy, never the loaded template itself. Ids come only from the
        // document being read, so parts of the copy are reached through the instance's own id plus
        // a component type.
        Cloner cloner;
        go = cloner.Copy(original);
        if (j.contains("components")) Error(path + ".components", "a template instance takes no components");
    } else {
        // Built in the template store, where nothing runs before its fields are read.
        go = r.CreateGameObject("GameObject", &r.templateStore());
        if (auto cs = j.find("components"); cs != j.end()) {
            if (!cs->is_array()) Error(path + ".components", "expected a list");
            else {
                bool transformListed = false;
                for (size_t i = 0; i < cs->size(); ++i) {
                    const Json& cj = (*cs)[i];
                    const std::string cpath = path + ".components[" + std::to_string(i) + "]";
                    // A bad entry is skipped, not fatal, so the remaining components are still
                    // checked.
                    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                        Error(cpath, "expected an object with a \"type\"");
                        continue;
                    }
                    const std::string type = cj["type"].get<std::string>();
                    const TypeRegistry::Entry* e = TypeRegistry::Find(type);
                    if (!e || !e->isComponent) {
                        Error(cpath + ".type", "unknown component type '" + type + "'");
                        continue;
                    }
                    std::unique_ptr<Object> made = e->create();
                    // A second transform would replace, and so free, the one
                    // whose fields are still to be read.
                    if (dynamic_cast<Transform*>(made.get())) {
                        if (transformListed) {
                            Error(cpath + ".type", "an object has one transform; '" + type + "' is a second");
                            continue;
                        }
                        transformListed = true;
                    }
                    // The cast relies on the isComponent test above. From here the raw pointer has
                    // no owner until it is deleted or attached below.
                    auto* component = static_cast<Component*>(made.release());
                    // typeid asks for exactly Transform. A class derived from it goes to the other
                    // branch and replaces the object's transform, so the pointer is then read back
                    // from the object.
                    if (dynamic_cast<Transform*>(component) && typeid(*component) == typeid(Transform)) {
                        delete component;  // every object has its transform already
                        component = go->transform();
                    } else {
                        go->AttachComponent(std::unique_ptr<Component>(component));
                        component = dynamic_cast<Transform*>(component) ? go->transform() : component;
                    }
                    if (auto en = cj.find("enabled"); en != cj.end()) {
                        // Only a Behaviour can be switched; for other components the value is
                        // checked for its type and has no further effect.
                        auto* b = dynamic_cast<Behaviour*>(component);
                        if (!en->is_boolean()) Error(cpath + ".enabled", "expected true or false");
                        else if (b) b->SetEnabled(en->get<bool>());
                    }
                    if (auto id = cj.find("id"); id != cj.end() && id->is_string()) {
                        if (!ids_.emplace(id->get<std::string>(), component).second)
                            Error(cpath + ".id", "id '" + id->get<std::string>() + "' is used twice");
                    }
                    // The path becomes, for example, "objects[0].components[1](Rigidbody)", so
                    // errors of the second pass still name the place.
                    pending_.push_back({&cj, component, cpath + "(" + type + ")"});
                }
            }
        }
    }
    // Unknown object keys are misspellings.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) Error(path + "." + it.key(), "unknown field");

    // Comes after the components because a listed transform may have replaced the first one; the
    // pose must go to the transform the object keeps.
    ApplyPose(j, path, go);
    if (auto id = j.find("id"); id != j.end()) {
        if (!id->is_string()) Error(path + ".id", "expected a text");
        else if (!ids_.emplace(id->get<std::string>(), go).second)
            Error(path + ".id", "id '" + id->get<std::string>() + "' is used twice");
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) Error(path + ".children", "expected a list");
        else
            for (size_t i = 0; i < ch->size(); ++i)
                BuildObject((*ch)[i], path + ".children[" + std::to_string(i) + "]", go->transform());
    }
    // With false the local pose just read is kept, so a child's position in the file is relative
    // to its parent.
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

// Second pass, in the order the components were queued. Passing this as the resolver sends
// references found by the reader to Resolve, which needs the ids of the whole document.
void Builder::ReadFields() {
    for (const PendingFields& p : pending_) {
        std::vector<std::string> errs;
        JsonFieldReader reader(*p.json, "", errs, this);
        p.component->Fields(reader);
        reader.CheckUnknown(kComponentKeys);
        for (const auto& e : errs) Error(p.path, e);
    }
}

// The parts of a reference value: "#id", "template:path", "resource:path",
// or {"object": .., "component": .., "template": .., "resource": ..}.
struct RefText {
    std::string id, component, templ, resource;
};

// Splits a reference into its parts without looking anything up. "#ball" gives id "ball";
// "template:stages/Pin" gives templ "stages/Pin", both prefixes being nine characters long.
bool ParseRef(const Json& value, RefText& out) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        if (s.rfind("#", 0) == 0) out.id = s.substr(1);
        else if (s.rfind("template:", 0) == 0) out.templ = s.substr(9);
        else if (s.rfind("resource:", 0) == 0) out.resource = s.substr(9);
        else return false;
        return true;
    }
    if (!value.is_object()) return false;
    auto text = [&](const char* key, std::string& to) {
        // A part that is not a string counts as absent.
        if (auto it = value.find(key); it != value.end() && it->is_string()) to = it->get<std::string>();
    };
    text("object", out.id);
    text("component", out.component);
    text("template", out.templ);
    text("resource", out.resource);
    // A component name alone is not enough, as it does not say where to look.
    return !out.id.empty() || !out.templ.empty() || !out.resource.empty();
}

const char* kRefForms = "expected a reference (\"#id\", \"template:path\", \"resource:path\" or null)";

// Expects a template or a resource path; if both are given, the template wins.
bool ResolveByPath(const RefText& r, RefAccess& ref, std::string& error) {
    if (!r.templ.empty()) {
        GameObject* t = Resources::LoadTemplate(r.templ);
        if (!t) {
            error = "no usable template '" + r.templ + "'";
            return false;
        }
        // Set refuses a target of the wrong type. A field for a game object takes the template's
        // root here; a field for a component falls through to the first component that fits.
        if (ref.Set(t)) return true;
        const TypeRegistry::Entry* want = r.component.empty() ? nullptr : TypeRegistry::Find(r.component);
        for (const auto& c : t->components())
            if ((!want || want->isInstance(c.get())) && ref.Set(c.get())) return true;
        error = "template '" + r.templ + "' has no " + ref.TargetName();
        return false;
    }
    // Several readers may share an extension (a PNG is a sprite or a texture):
    // the field's type picks.
    Object* o = Resources::Load(r.resource, ref.TargetType(), [&ref](const Object* made) { return ref.Accepts(made); });
    if (!o || !ref.Set(o)) {
        error = "no " + ref.TargetName() + " resource '" + r.resource + "'";
        return false;
    }
    return true;
}

// Paths go to ResolveByPath, the rest is looked up among the ids. The target itself is tried
// first, then the game object it belongs to, then that object's components in order.
bool Builder::Resolve(const Json& value, RefAccess& ref, std::string& error) {
    RefText r;
    if (!ParseRef(value, r)) {
        error = kRefForms;
        return false;
    }
    if (!r.templ.empty() || !r.resource.empty()) return ResolveByPath(r, ref, error);
    auto it = ids_.find(r.id);
    if (it == ids_.end()) {
        error = "no object or component with id '" + r.id + "' in this file";
        return false;
    }
    Object* target = it->second;
    if (r.component.empty() && ref.Set(target)) return true;
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go) {
        // A component's id also leads to its owner, so "#body" can fill a field for the game
        // object or for a neighbouring component.
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    }
    if (go) {
        const TypeRegistry::Entry* want = r.component.empty() ? nullptr : TypeRegistry::Find(r.component);
        if (!r.component.empty() && !want) {
            error = "unknown component type '" + r.component + "'";
            return false;
        }
        if (!want && ref.Set(go)) return true;
        for (const auto& c : go->components())
            if ((!want || want->isInstance(c.get())) && ref.Set(c.get())) return true;
    }
    error = "'" + r.id + "' has no " + (r.component.empty() ? ref.TargetName() : r.component);
    return false;
}

// Leaves out untouched and adds one error if the file cannot be opened or parsed.
bool ParseFile(const std::filesystem::path& file, Json& out, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot be read");
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        out = Json::parse(buffer.str());
    } catch (const Json::exception& e) {
        errors.push_back(file.string() + ": not valid JSON: " + e.what());
        return false;
    }
    return true;
}

// Short name for messages, relative to the folder above the assets root: with root /game/assets,
// /game/assets/scenes/Main.json becomes "assets/scenes/Main.json". A file outside that folder, or
// a failed lookup, gives just the file name.
std::string Label(const std::filesystem::path& file) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, Resources::AssetsRoot().parent_path(), ec);
    return ec || rel.empty() || rel.native().rfind("..", 0) == 0 ? file.filename().string() : rel.generic_string();
}

}  // namespace

bool ObjectReader::ResolvePathReference(const Json& value, RefAccess& ref, std::string& error) {
    RefText r;
    // An id is refused because there is no Builder here to look it up in.
    if (!ParseRef(value, r) || (r.templ.empty() && r.resource.empty())) {
        error = "expected a reference by path (\"template:path\", \"resource:path\" or null)";
        return false;
    }
    return ResolveByPath(r, ref, error);
}

bool ObjectReader::ReadScene(const Json& scene, const std::string& label, std::vector<std::string>& errors) {
    Runtime& r = Runtime::Get();
    Scene* target = r.loadingScene() ? r.loadingScene() : &r.activeScene();
    // The caller's list may already hold errors, so only growth counts as failure.
    const size_t before = errors.size();
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        errors.push_back(label + ": expected {\"objects\": [...]}");
        return false;
    }
    Builder builder(label, errors);
    const Json& objects = scene["objects"];
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* go = builder.BuildObject(objects[i], "objects[" + std::to_string(i) + "]", nullptr))
            roots.push_back(go);
    // Must wait for the last root, as a field in the first may refer to it.
    builder.ReadFields();
    if (errors.size() != before) {
        // All or nothing: one error anywhere discards every root before any of them reaches the
        // scene.
        for (GameObject* go : roots) Object::DestroyImmediate(go);
        return false;
    }
    // Hooks run as the roots land in the scene (at once in a live scene,
    // after the load in one being loaded).
    for (GameObject* go : roots) r.MoveToScene(go, target);
    return true;
}

bool ObjectReader::ReadScene(const std::filesystem::path& file, std::vector<std::string>& errors) {
    Json j;
    if (!ParseFile(file, j, errors)) return false;
    // j lives until this call returns, which covers the pointers the Builder keeps into it.
    return ReadScene(j, Label(file), errors);
}

GameObject* ObjectReader::ReadTemplate(const Json& object, const std::string& label, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    Builder builder(label, errors);
    GameObject* root = builder.BuildObject(object, "root", nullptr);
    // If root is null nothing was queued, and this does nothing.
    builder.ReadFields();
    if (errors.size() != before) {
        if (root) Object::DestroyImmediate(root);
        return nullptr;
    }
    return root;
}

GameObject* ObjectReader::ReadTemplate(const std::filesystem::path& file, std::vector<std::string>& errors) {
    Json j;
    if (!ParseFile(file, j, errors)) return nullptr;
    return ReadTemplate(j, Label(file), errors);
}

// Here the errors end in the log, and the caller learns only whether the load worked. "Main" reads
// scenes/Main.json under the assets root.
bool ObjectReader::LoadSceneByName(const std::string& name) {
    std::vector<std::string> errors;
    const auto file = Resources::AssetsRoot() / "scenes" / (name + ".json");
    const bool ok = ReadScene(file, errors);
    for (const auto& e : errors) Log::Error(e);
    return ok;
}

}  // namespace engine
