#pragma once
// Walks through the framework's idle screens in the showcase scene: the
// continue screen with its revive offer, then the item shop with the
// purchase dialog of one item, then the notice of the skin its gift
// achievement has won (shown on the first run of a data folder only), and
// leaves the shop open for play. The gift is bought with its own coin kind,
// so the player's coins are never touched.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/rooms/ContinuePanel.h"
#include "services/app/PayCoinAchievement.h"

namespace Tavrin {

class FrameworkShowcase : public engine::Behaviour {
public:
    FrameworkShowcase() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Lists the gift achievement with the achievement manager and wins it;
    // the scene puts this object before the shops, which read the achievements
    // when they are made.
    void Awake() override;
    void Start() override;

    enum class Step : int32_t { Waiting = 0, Continue = 1, Shop = 2, Purchase = 3, Notice = 4, Done = 5 };
    Step CurrentStep() const { return step; }

    // Designer-set.
    engine::Ref<ContinuePanel> continuePanel;
    // A coin-bought achievement, held as the shop tables hold theirs so both
    // name the same loaded asset.
    engine::Ref<Lumetta::AchievementBase> giftAchievement;
    // The item whose purchase dialog is shown.
    int32_t purchaseItemOrder = 1;
    float stepSeconds = 4.0f;
    // Longest wait for a rewarded video before the continue screen opens.
    float videoWaitSeconds = 3.0f;

private:
    engine::Routine Walk();
    void WinGift();

    Step step = Step::Waiting;
};

}  // namespace Tavrin

ENGINE_ENUM_NAMES(Tavrin::FrameworkShowcase::Step, {"Waiting", 0}, {"Continue", 1}, {"Shop", 2}, {"Purchase", 3},
                  {"Notice", 4}, {"Done", 5})
