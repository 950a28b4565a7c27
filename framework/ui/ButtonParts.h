#pragma once
// A tappable image: a tap plays a short press animation on its button image
// (or calls OnClick directly), then raises onClick; isOnlyOnce makes it
// ignore touches after the first tap.

#include "engine/core/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "framework/core/PersistentEvent.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin {

class ButtonParts : public ImageParts, public engine::IPointerClickHandler {
public:
    void Fields(engine::FieldVisitor& v) override;
    // As an image part, then finds a canvas group among its children.
    void Awake() override;

    void OnPointerClick(engine::PointerEventData& e) override;
    virtual void OnTap();
    // The button image grows to 1.15 over 0.125 s, then OnClick.
    virtual void PlayAnimation();
    virtual void OnClick();
    // Stop / restart catching touches.
    virtual void Ignore();
    virtual void Enable();

    void Show() override;
    void Hide() override;
    void ChangeColor(const engine::Color& color) override;
    using ImageParts::ChangeColor;

    engine::Ref<ImageParts> buttonImage;
    bool isOnlyOnce = false;
    bool useAniamtion = true;
    PersistentEvent onClick;

protected:
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Tavrin
