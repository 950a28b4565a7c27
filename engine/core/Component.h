#pragma once
// Components live on a GameObject, which owns them. Behaviour adds the enabled
// flag and the lifecycle hooks the frame loop calls.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collision;
class Collider;
class Collision2D;
class Collider2D;
class Joint2D;

// Engine types the per-frame walks look for. Each marks itself when it is
// made, so a walk tests a bit instead of calling dynamic_cast.
enum class ComponentKind : uint32_t {
    Rigidbody = 1u << 0,
    CanvasGroup = 1u << 1,
    RectMask2D = 1u << 2,
    Graphic = 1u << 3,
    Shadow = 1u << 4,
    RectTransform = 1u << 5,
    Behaviour = 1u << 6,
};

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    bool IsKind(ComponentKind kind) const { return (kinds_ & static_cast<uint32_t>(kind)) != 0; }
    Transform* transform() const;

    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Designer-set fields, each declared once by name; loaders, copies and the
    // validator all walk this. Overrides call their base class first.
    virtual void Fields(FieldVisitor& visitor);

    // Engine components with state beyond their fields copy it here when a
    // template is instantiated (after fields are copied).
    virtual void CopyStateFrom(const Component& original);

    // Lookups on the owning object, as game code expects them on components.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    void MarkKind(ComponentKind kind) { kinds_ |= static_cast<uint32_t>(kind); }

private:
    friend class GameObject;
    friend class Runtime;

    // The lookups walk the owner's tree through these, so this header needs
    // GameObject and Transform only declared. Same order and activity rules
    // as GameObject's own lookups; the step returns false to stop the walk.
    enum class Walk { Self, Children, Parents };
    struct Step {
        bool (*call)(void* context, Component* component);
        void* context;
    };
    template <class Fn>
    static Step StepOf(Fn& fn) {
        return {[](void* context, Component* c) { return (*static_cast<Fn*>(context))(c); }, &fn};
    }
    void WalkOwner(Walk walk, bool includeInactive, Step step) const;

    GameObject* gameObject_ = nullptr;
    uint32_t kinds_ = 0;
    bool awoken_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Orders hooks between classes: lower values first, equal values by the
    // order the behaviours were enabled.
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Timed routines (see Routine.h). Starting one on an inactive object fails
    // with an error and an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Physics messages; they reach every behaviour of the body's object,
    // enabled or not, as the physics layer reports them.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // A joint on this object broke under the given force (it is destroyed at
    // the end of the frame).
    virtual void OnJointBreak(float /*breakForce*/) {}
    virtual void OnJointBreak2D(Joint2D&) {}

    // Renderer visibility (sent by the render layer) and application state.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    void Fields(FieldVisitor& visitor) override;

protected:
    Behaviour() { MarkKind(ComponentKind::Behaviour); }

    // Engine components that need no per-frame calls opt out, which keeps
    // them off the frame loop's lists.
    enum Hook : unsigned { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4, HookAll = 7 };
    void SetFrameHooks(unsigned hooks) { frameHooks_ = hooks; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class RoutineScheduler;
    bool enabled_ = true;
    int routineCount_ = 0;
    bool isOn_ = false;       // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    unsigned frameHooks_ = HookAll;
    int order_ = 0;           // cached ExecutionOrder() while on the frame lists
    uint64_t sequence_ = 0;   // when it joined the frame lists
};

template <class T>
T* Component::GetComponent() const {
    T* found = nullptr;
    auto step = [&found](Component* c) { return (found = dynamic_cast<T*>(c)) == nullptr; };
    WalkOwner(Walk::Self, true, StepOf(step));
    return found;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    auto step = [&found](Component* c) { return (found = dynamic_cast<T*>(c)) == nullptr; };
    WalkOwner(Walk::Children, includeInactive, StepOf(step));
    return found;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    T* found = nullptr;
    auto step = [&found](Component* c) { return (found = dynamic_cast<T*>(c)) == nullptr; };
    WalkOwner(Walk::Parents, includeInactive, StepOf(step));
    return found;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    std::vector<T*> out;
    auto step = [&out](Component* c) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return true;
    };
    WalkOwner(Walk::Self, true, StepOf(step));
    return out;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto step = [&out](Component* c) {
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return true;
    };
    WalkOwner(Walk::Children, includeInactive, StepOf(step));
    return out;
}

}  // namespace engine
