#pragma once
// Reads object trees from JSON: the scene file and object templates.
//
//   { "objects": [ OBJECT, ... ] }                      a scene
//   OBJECT                                               a template
//   OBJECT = { "name": "Ball", "id": "ball", "tag": "Player", "layer": "StageObject",
//              "active": true, "position": [0, 3, 0], "rotation": [0, 0, 30], "scale": [1, 1, 1],
//              "components": [ { "type": "Rigidbody", "id": "body", "enabled": true, FIELDS... } ],
//              "children": [ OBJECT, ... ] }
//            | { "template": "stages/Pin", "name": ..., pose and "active" overrides, "children": [...] }
//
// References inside fields: "#id" (an object or component of the same file;
// an object id gives its first component of the field's class), or
// {"object": "id", "component": "Rigidbody"}; "template:path" for a
// template; "resource:path" for a resource; null for none.
//
// The whole file is built before any field is read, so references may point
// forwards; hooks run only after the whole file has been read.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class RefAccess;
class Scene;

class ObjectReader {
public:
    // Reads a scene file into the scene being loaded. False when anything
    // in it is broken; every error is in `errors` (file: path: problem).
    static bool ReadScene(const std::filesystem::path& file, std::vector<std::string>& errors);
    static bool ReadScene(const nlohmann::json& scene, const std::string& fileLabel, std::vector<std::string>& errors);

    // Reads a template into the template store; null when broken.
    static GameObject* ReadTemplate(const std::filesystem::path& file, std::vector<std::string>& errors);
    static GameObject* ReadTemplate(const nlohmann::json& object, const std::string& fileLabel,
                                    std::vector<std::string>& errors);

    // Sets ref from a reference by path ("template:path", "resource:path"
    // or the object forms); data assets use it, having no ids of their own.
    static bool ResolvePathReference(const nlohmann::json& value, RefAccess& ref, std::string& error);

    // Scene loading by name from assets/scenes/<name>.json, for SceneManager.
    static bool LoadSceneByName(const std::string& name);
};

}  // namespace engine
