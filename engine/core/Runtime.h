#pragma once
// The frame loop and the bookkeeping behind the object model: which
// behaviours get per-frame hooks in what order, which wait for Start, what is
// to be destroyed, and the systems (physics, rendering, audio, input) that
// other engine libraries plug into the loop.
//
// One frame:
//   1. systems' BeginFrame (input is sampled here)
//   2. fixed steps while accumulated game time allows: FixedUpdate, systems'
//      FixedStep (the physics step and its contact callbacks), routines
//      waiting for the step
//   3. Start of behaviours that have not started, Update, routines, LateUpdate
//   4. systems' Render (visibility notices come from here)
//   5. routines waiting for the end of the frame, systems' EndFrame
//   6. deferred destroys, then a scene load that was asked for

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;

class System {
public:
    virtual ~System() = default;
    // Lower first within each phase.
    virtual int SystemOrder() const { return 0; }
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Before the objects of a scene are destroyed by a scene load.
    virtual void SceneUnloading() {}
    virtual void SceneLoaded() {}

private:
    friend class Runtime;
    uint64_t joinedWalk_ = 0;  // the walk during which it joined; it sits that walk out
};

class Runtime {
public:
    static Runtime& Get();
    // Destroys every object, scene, routine and system registration and
    // resets time: a clean process state for tests and tools.
    static void Reset();
    // Grows at every Reset; systems that register themselves lazily compare
    // it to know whether the runtime they joined is still the current one.
    static uint64_t Generation();

    void Frame(float unscaledDeltaTime);
    // Runs pending Start hooks at once (after a scene load, before frame 1).
    void FlushStarts();

    void AddSystem(System* system);
    void RemoveSystem(System* system);
    // A system this runtime owns (a physics world): made on first use and
    // joined to the loop, destroyed by Reset once every object has gone.
    template <class T>
    T& OwnedSystem();

    Scene& activeScene();
    Scene& persistentScene();
    Scene& templateStore();
    Scene* loadingScene() { return loading_; }

    // Object-model plumbing, called by GameObject, Component and Object.
    GameObject* CreateGameObject(std::string name, Scene* scene);
    void RefreshActive(GameObject* go);
    // Runs a component's Awake now when it is due but has not run yet: a
    // scene being activated in order may hand out an object further on
    // before its turn (a singleton found by search), and its state must
    // be ready when it is used.
    void EnsureAwake(Component* component);
    void OnComponentAdded(Component* component);
    void SetBehaviourEnabled(Behaviour* behaviour, bool enabled);
    void QueueDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void MoveToScene(GameObject* root, Scene* scene);
    void RequestSceneLoad(std::string name) { pendingScene_ = std::move(name); hasPendingScene_ = true; }
    bool IsSceneLoadPending() const { return hasPendingScene_; }
    bool LoadSceneNow(const std::string& name);

    size_t objectCount() const { return objects_.size(); }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    // The next fixed step comes a whole step after this frame: what starts
    // now sees the same steps at the same frames whatever ran before it.
    void RestartFixedSteps();

    // Runs fn, logging (not propagating) what it throws; hooks never let an
    // exception escape into the loop.
    template <class Fn>
    static void Guarded(const Object* target, const char* hook, Fn&& fn);

    ~Runtime();

private:
    Runtime();
    struct Lists;

    void Enable(Behaviour* b);
    void Disable(Behaviour* b);
    void Awake(Component* c);
    bool ShouldBeActive(const GameObject* go) const;
    void ActivateTrees(const std::vector<GameObject*>& roots);
    void DeactivateTree(GameObject* go);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RunDestroyHooks(GameObject* go);
    void FreeGameObject(GameObject* go);
    void ProcessDestroys();
    void TickDelayedDestroys();
    void UnloadActiveScene();
    template <class Fn>
    void ForEachSystem(Fn&& fn);
    static void ReportException(const Object* target, const char* hook, const char* what);
    System* FindOwned(const void* key) const;
    void Adopt(const void* key, std::unique_ptr<System> system);
    void ReleaseOwned();

    std::unique_ptr<Lists> lists_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    Scene* loading_ = nullptr;
    std::vector<System*> systems_;
    // Cursors of the walks over systems_ in progress (phases may nest).
    struct SystemWalk { size_t next; size_t end; uint64_t serial; };
    std::vector<SystemWalk*> walks_;
    uint64_t walkSerial_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed { Ref<Object> target; double at; };
    std::vector<Delayed> delayed_;
    double fixedAccumulator_ = 0.0;
    int fixedStepsLastFrame_ = 0;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    bool destroying_ = false;
    struct Owned {
        const void* key;
        std::unique_ptr<System> system;
    };
    std::vector<Owned> owned_;  // in the order they were made
};

template <class T>
T& Runtime::OwnedSystem() {
    static const char key = 0;  // one address per system type
    if (System* found = FindOwned(&key)) return static_cast<T&>(*found);
    auto made = std::make_unique<T>();
    T& system = *made;
    Adopt(&key, std::move(made));
    return system;
}

template <class Fn>
void Runtime::Guarded(const Object* target, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportException(target, hook, e.what());
    } catch (...) {
        ReportException(target, hook, "unknown exception");
    }
}

}  // namespace engine
