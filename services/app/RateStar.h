#pragma once
// One star of the rating dialog: on or off (its sprite and colour), a pop
// when it lights up, and its pointer events passed on with its index so the
// dialog can follow a finger dragged across the row.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Lumetta {

class RateStar : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerUpHandler {
public:
    static constexpr float PopScale = 0.1f;
    static constexpr float PopDuration = 0.5f;  // seconds

    RateStar() { SetFrameHooks(0); }

    // Designer-set; 0 for the leftmost star.
    int32_t index = 0;
    engine::Ref<engine::Sprite> onSprite;
    engine::Color onColor = engine::Color::white;
    engine::Ref<engine::Sprite> offSprite;
    engine::Color offColor = engine::Color::black;
    // The star's picture; the image on the same object when not set.
    engine::Ref<engine::Image> image;

    engine::Event<int32_t> onPointerDown;
    engine::Event<int32_t> onPointerEnter;
    engine::Event<int32_t> onPointerExit;
    engine::Event<int32_t> onPointerUp;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    bool isOn() const { return isOn_; }
    // Lights the star; a star that was off pops when `animate` is set.
    void TurnOn(bool animate);
    void TurnOff();
    // The pop's scale t seconds after it began: 1.1 falling to 1 at 0.5 s.
    static float PopScaleAt(float t);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    engine::Routine Pop();
    void Paint(engine::Sprite* sprite, const engine::Color& color);

    bool isOn_ = false;
    engine::RoutineHandle pop_;
};

}  // namespace Lumetta
