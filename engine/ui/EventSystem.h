#pragma once
// Routes the first finger (the mouse on the desktop) to the UI. While an
// enabled EventSystem exists, each frame after input is read the pointer is
// cast through the canvases in drawing order; the topmost graphic that is a
// raycast target (and not under a group that lets rays through) is hit, so
// a full-screen target blocks everything behind it.
//
// Press: pointer down on the hit's handler chain. Release: pointer up on the
// pressed object, then a click when the release hits the same object and no
// drag took the press. Drags start after the pointer moves dragThreshold
// pixels. Enter and exit follow the hovered object.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

class EventSystem : public Behaviour {
public:
    EventSystem();
    static EventSystem* current();

    int pixelDragThreshold = 10;

    // The topmost raycast target at a screen point (null when none), and all
    // hits from the top down.
    static Graphic* RaycastTop(const Vector2& screenPoint);
    static void RaycastAll(const Vector2& screenPoint, std::vector<Graphic*>& hits);
    // Whether the pointer is over a UI raycast target now.
    static bool IsPointerOverGameObject();

    // The handler of kind H on the object or its nearest ancestor that has one.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g;) {
            if (HasHandler<H>(g)) return g;
            Transform* p = g->transform()->parent();
            g = p ? p->gameObject() : nullptr;
        }
        return nullptr;
    }
    template <class H>
    static bool HasHandler(GameObject* go) {
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        }
        return false;
    }
    // Calls fn on every enabled handler of kind H on go; true when there was one.
    template <class H, class Fn>
    static bool Execute(GameObject* go, const char* hook, Fn&& fn) {
        if (!go) return false;
        bool any = false;
        std::vector<H*> handlers;
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled())
                if (H* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
        }
        for (H* h : handlers) {
            any = true;
            Runtime::Guarded(dynamic_cast<Object*>(h), hook, [&] { fn(*h); });
        }
        return any;
    }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
