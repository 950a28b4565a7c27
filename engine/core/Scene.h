#pragma once
// Scenes and scene loading. One scene is active; objects marked to survive
// loads live in a persistent scene beside it; templates sit in a store that
// never runs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Normal, Persistent, Templates };

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool isLoaded() const { return kind_ != Kind::Templates; }
    const std::vector<GameObject*>& GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }
    // Objects in a live scene run; a scene under construction and the
    // template store do not.
    bool isLive() const { return live_; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);

    void Compact() const;

    std::string name_;
    Kind kind_;
    bool live_ = true;
    // Removed roots leave holes that are closed on the next read, so a
    // batch of destroys costs one pass.
    mutable std::vector<GameObject*> roots_;
    mutable size_t holes_ = 0;
};

class SceneManager {
public:
    static Scene& GetActiveScene();
    // Performed at the end of the frame: every object of the active scene
    // that is not marked to survive is destroyed, then the named scene loads.
    static void LoadScene(std::string name);
    // Loads at once; for start-up, tools and tests. Returns false (and logs)
    // when the loader fails.
    static bool LoadSceneImmediate(const std::string& name);
    static bool IsLoadPending();

    // Reads a scene by name into the scene being created; set by whoever
    // knows the file format. Returns false on a broken scene.
    using Loader = std::function<bool(const std::string& name)>;
    static void SetLoader(Loader loader);

    // Calls fn on each root of the active and the persistent scene, in order,
    // until fn returns false.
    static void ForEachLoadedRoot(const std::function<bool(GameObject*)>& fn);

    // Listeners told after each load.
    static void AddLoadedListener(std::function<void(Scene&)> listener);
};

}  // namespace engine
