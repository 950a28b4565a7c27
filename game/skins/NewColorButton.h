#pragma once
// "New colour!": offered while the selected skin has a locked colour and a
// rewarded video is ready; slides in and calls for attention. Its tap is
// wired in the scene.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "game/skins/AppealRoutine.h"
#include "game/skins/SkinSaveData.h"

class NewColorButton : public Tavrin::ButtonParts {
public:
    static constexpr AppealStyle kAppeal{1.5f, 1.1f, 0.6f, {200.0f, 100.0f}, 1.2f, 3.0f};
    static constexpr float kSlideFromX = -50.0f;
    static constexpr float kSlideDuration = 0.5f;

    void Fields(engine::FieldVisitor& v) override;
    // Keeps its anchored position as the place it slides to.
    void Awake() override;
    void OnEnable() override;

    bool CanActivate() override;
    void UpdateState(const SkinSaveData* saveData);
    void OnClick() override {}

    // Designer-set.
    engine::Ref<Tavrin::ImageParts> shine;

private:
    engine::Vector2 basePos;
    engine::RoutineHandle appealCor;
};
