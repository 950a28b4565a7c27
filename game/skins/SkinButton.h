#pragma once
// The game panel's skin button: opens the shop, shows how many skins are
// owned, and keeps the ownership figures others read (every ball skin owned;
// every box skin owned). Not offered on the first level.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "game/skins/AppealRoutine.h"
#include "game/skins/GaragePanel.h"
#include "game/skins/UnlockRandomButton.h"

namespace Tavrin::Skin {

class SkinButton : public ButtonParts {
public:
    static constexpr AppealStyle kAppeal{1.0f, 1.15f, 0.55f, {400.0f, 120.0f}, 1.1f, 3.5f};

    void Fields(engine::FieldVisitor& v) override;
    bool CanActivate() override;
    void OnEnable() override;
    void OnClick() override;

    void Refresh();

    // Share of the coin pages' skins owned, 0..1; 0 while fewer than two are.
    float BallUnlockRate() const { return ballUnlockRate; }
    bool IsAllUnlockedToPin2() const { return isAllUnlockedToPin2; }
    // 1 once every skin is owned, else 0.
    float UnclokRate() const { return unlockRate; }

    // Designer-set.
    engine::Ref<TextParts> rateText;
    engine::Ref<engine::GameObject> notificationMark;
    engine::Ref<GaragePanel> garagePanel;
    engine::Ref<ImageParts> shine;
    engine::Ref<UnlockRandomButton> unlockRandomButton;

private:
    float unlockRate = 0.0f;
    float ballUnlockRate = 0.0f;
    bool isAllUnlockedToPin2 = false;
    engine::RoutineHandle appealCor;
};

}  // namespace Tavrin::Skin
