#pragma once
// The UI layer's part of the frame: canvases follow the screen, layout
// groups and safe areas place their rectangles, graphics are collected in
// drawing order (for drawing and for pointer rays, headless too), and the
// pointer is routed to UI handlers right after input is read.

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class EventSystem;
class LayoutGroup;
class SafeArea;

class UISystem final : public System, public CanvasLayer {
public:
    static UISystem& Get();

    void AddCanvas(Canvas* c);
    static void RemoveCanvas(Canvas* c);
    void AddEventSystem(EventSystem* e);
    static void RemoveEventSystem(EventSystem* e);
    static EventSystem* currentEventSystem();
    void AddLayoutGroup(LayoutGroup* g);
    static void RemoveLayoutGroup(LayoutGroup* g);
    void AddSafeArea(SafeArea* s);
    static void RemoveSafeArea(SafeArea* s);

    struct Entry {
        Graphic* graphic = nullptr;
        Canvas* root = nullptr;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;  // screen pixels
    };
    // Graphics in drawing order as of now.
    const std::vector<Entry>& Collect();
    Graphic* Raycast(const Vector2& screenPoint, std::vector<Graphic*>* all = nullptr);
    // Canvas groups above go allow interaction.
    static bool GroupsAllowInteraction(const GameObject* go);
    // The pointer as the UI last saw it.
    const PointerEventData& pointer() const { return pointer_; }

    int SystemOrder() const override { return -900; }
    void BeginFrame() override;
    void Layout() override;
    void Submit(const Camera* camera, FrameData& frame) override;

private:
    UISystem() = default;
    void Walk(Transform* t, Canvas* root, float alpha, bool blocks, bool clipped, Rect clip);
    void ProcessPointer();
    void UpdateHover(GameObject* hit);
    UIMesh mesh_;
    std::vector<Entry> entries_;
    std::vector<Canvas*> roots_;
    PointerEventData pointer_;
    bool pressed_ = false;
    Vector2 lastPosition_;
    std::vector<Ref<GameObject>> hovered_;
    std::vector<GameObject*> chain_;
};

}  // namespace engine
