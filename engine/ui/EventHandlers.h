#pragma once
// Pointer events of the UI and the interfaces components implement to get
// them. A component anywhere on the hit object or above it receives the event:
// the first object up the parent chain that has a handler of that kind.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 delta;          // since the last event
    Vector2 pressPosition;  // where the press began
    int button = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;       // the object under the pointer (raycast hit)
    Ref<GameObject> pointerPress;       // the object that took the press
    Ref<GameObject> rawPointerPress;    // the raycast hit at press time
    Ref<GameObject> pointerDrag;        // the object that takes drags
    Ref<GameObject> pointerCurrentRaycast;
    // True when a handler asked to keep the event from going further up.
    bool used = false;
    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
