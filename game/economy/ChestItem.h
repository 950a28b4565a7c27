#pragma once
// One of the chest room's nine slots: a tappable button over a 3D chest
// that opens onto coins or onto the visit's prize skin. Before the shuffle
// it also shows the prize inside for a moment.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/effects/GetCoinEffect.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "game/economy/Chest.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinTable.h"

namespace Tavrin::ChestRoom {

class ChestItem : public ButtonParts {
public:
    using TapAction = std::function<void(ChestItem*)>;
    static constexpr float kOpenDuration = 0.25f;
    static constexpr int kBigBurst = 25;
    static constexpr int kSmallBurst = 10;
    static constexpr int kBigAmount = 50;

    ChestItem() { useAniamtion = true; }

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(TapAction onTapItem);
    // Nothing once opened; otherwise a small grow and the tap callback.
    void OnClick() override;

    engine::Routine OpenChest(int32_t amount, float duration);
    engine::Routine OpenChest(GroupType type, const SkinInfo* obj, float duration);
    engine::Routine ShowTempPrize(GroupType type, const SkinInfo* obj, float duration);
    engine::Routine CloseTempPrize();

    void SetUp();
    void StartWaitAnimation();
    void ShowContents(int32_t amount);
    void ShowPrizeContents(GroupType type, const SkinInfo* obj);

    bool IsOpened() const { return opened; }
    engine::Vector3 WorldChestPos() const;

    // Designer-set.
    engine::Ref<Chest> chest;
    engine::Ref<engine::CanvasGroup> contentsCnavasGroup;
    engine::Ref<TextParts> coinAmountText;
    engine::Ref<GetCoinEffect> coinEffect;
    engine::Ref<engine::Transform> prizeOya;
    engine::Ref<ImageParts> tempPrizeOya;
    engine::Ref<ImageParts> chestModelOya;

private:
    void ClearModels(engine::Transform* parent);

    bool opened = false;
    TapAction onTap;
    engine::Vector3 tempPrizeScale = engine::Vector3::one;
    bool tempPrizeScaleKnown = false;
};

}  // namespace Tavrin::ChestRoom
