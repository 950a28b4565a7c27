#pragma once
// Base of everything the engine owns and game code refers to: scene objects,
// components and loaded assets. Each has a unique instance id and a slot in a
// generation table, so a Ref<T> can tell that its target is gone.
//
// Threads: main thread only. Creating, destroying and resolving objects (and
// so every Ref) touch the generation table without a lock; work from other
// threads is handed over through the services layer's main-thread queue.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
struct Quaternion;
struct Vector3;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Still alive but asked to go at the end of this frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // Deferred to the end of the frame (or after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    // At once; for the engine's own use (tests, loaders, shutdown).
    static void DestroyImmediate(Object* object);

    // Copies of templates or live objects (see Instantiate.h for the rules).
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    static void DontDestroyOnLoad(Object* object);

    // Generation-table access for Ref<T>.
    uint32_t SlotIndex() const { return slot_; }
    static uint32_t SlotGeneration(uint32_t slot);
    static Object* SlotTarget(uint32_t slot, uint32_t generation);

protected:
    // Lets the destroy machinery mark objects; only the engine calls it.
    void MarkPendingDestroy() { pendingDestroy_ = true; }
    friend class Runtime;

private:
    std::string name_;
    int instanceId_;
    uint32_t slot_;
    bool pendingDestroy_ = false;
};

}  // namespace engine
