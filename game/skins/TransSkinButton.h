#pragma once
// The level-clear screen's shortcut to the garage's random unlock: offered
// only while some ball skin is still locked and the shown balance covers the
// next unlock. Calls for attention while shown.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "game/skins/AppealRoutine.h"
#include "game/skins/SkinButton.h"
#include "game/skins/UnlockRandomButton.h"

class TransSkinButton : public Tavrin::ButtonParts {
public:
    static constexpr AppealStyle kAppeal{0.5f, 1.15f, 0.6f, {330.0f, 127.8f}, 1.2f, 3.0f};

    void Fields(engine::FieldVisitor& v) override;
    bool CanActivate() override;
    void OnEnable() override;
    // Shrinks to 0.75 over 0.125 s, then the click.
    void PlayAnimation() override;

    // Designer-set; the two buttons default to the scene's.
    engine::Ref<Tavrin::ImageParts> shine;
    engine::Ref<UnlockRandomButton> unlockRundomButton;
    engine::Ref<Tavrin::Skin::SkinButton> skinButton;

private:
    engine::RoutineHandle appealCor;
};
