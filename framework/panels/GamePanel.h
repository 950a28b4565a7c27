#pragma once
// The in-game overlay. It always opens without its retry and skip buttons;
// the skip button first shows on the second retry of a stage.

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/panels/Panel.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/UIParts.h"

class GamePanel : public Tavrin::Panel {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Activate() override;

    // true shows the button; false hides it only when it is shown.
    void UpdateRetryButtonState(bool isShow);
    void UpdateSkipButton(bool isShow);
    void OnRetryed(int32_t retryCount);
    void EraseUnnecessaryUI();

    engine::Ref<Tavrin::ButtonParts> retryButton;
    engine::Ref<Tavrin::ButtonParts> skipButton;
    engine::Ref<Tavrin::TextParts> levelText;
    engine::Ref<Tavrin::UIParts> retryIcon;
    engine::Ref<Tavrin::ButtonParts> skinButton;
};
