#pragma once
// A UI control that can be switched off (interactable) and tints its target
// graphic by state: normal, highlighted (pointer over it), pressed, disabled.
// Canvas groups with interactable off above it switch it off too.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    Selectable();

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g) { target_.Reset(g); }

    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ShowState();

private:
    bool interactable_ = true;
    Ref<Graphic> target_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
