#pragma once
// The level-clear payout: "+n" coins of the level over a turning glow, and
// the payment itself with a coin burst and a buzz. The plain payment commits
// the level's coins; the rewarded one pays five times as much.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/effects/BackGlow.h"
#include "framework/effects/GetCoinEffect.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"

class PayOff : public Tavrin::ImageParts {
public:
    static constexpr int kCoinBurst = 15;
    static constexpr int kRewardRate = 5;
    static constexpr float kShowDuration = 0.25f;

    PayOff() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Takes the canvas group on its own object.
    void Awake() override;
    // "+n" of the level's coins, and the image on.
    void OnEnable() override;
    void OnDisable() override;

    // Grows in, then the glow.
    void Show() override;
    void Hide() override;
    // Commits the level's coins.
    void Pay();
    // Five times the level's coins: shown at once, then committed. The
    // amount does not depend on rate.
    void Pay(int32_t rate);

    // Designer-set.
    engine::Ref<Tavrin::TextParts> priceText;
    engine::Ref<Tavrin::ChestRoom::BackGlow> backGlow;
    engine::Ref<GetCoinEffect> coinEffect;

private:
    void ShowPrice(int64_t amount);

    engine::Ref<engine::CanvasGroup> canvas;
};
