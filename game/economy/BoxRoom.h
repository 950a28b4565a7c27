#pragma once
// The box room: a wobbling closed box that a rewarded video opens onto a
// pin skin of the box group, or that the player declines. Either way the
// room hands back to the game panel and the level-clear screen, which
// skips its interstitial after an opened box.
//
// The box and its camera stand in a corner of the world of their own
// (`stage`, moved out of the UI at creation), framed by the room's
// orthographic camera and drawn over the room's dimmer.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/effects/BaseEffect.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "game/economy/EmptyBox.h"

class BoxRoom : public engine::Behaviour {
public:
    static constexpr const char* kOpenBoxKey = "OpenBoxKey";
    // Far below every stage and every screen model.
    static inline const engine::Vector3 kStagePos{0.0f, -10000.0f, 0.0f};

    BoxRoom() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Activate();
    void Deactivate();
    void OnTapOpenButton();
    void OpenBox();
    void OnTapOKButton();
    void OnTapNoThanksButton();
    engine::Routine ShowOpening();
    engine::Routine Open();

    // The next visit was paid for already (the level-clear screen's
    // open-box video): the box opens without a second video.
    // The video paid before the room: the prize is claimed (saved) now and
    // the box opens once the room has shown it.
    void OpenOnEntry();

    bool IsOpened() const { return opened; }
    bool IsLeaving() const { return leaving; }
    const std::string& PrizeName() const;

    // Designer-set.
    engine::Ref<EmptyBox> emptyBox;
    engine::Ref<Tavrin::ButtonParts> okButton;
    engine::Ref<Tavrin::ButtonParts> openButton;
    engine::Ref<Tavrin::ButtonParts> noThanksButton;
    engine::Ref<Tavrin::BaseEffect> priseEffect;
    engine::Ref<Tavrin::ImageParts> background;
    engine::Ref<Tavrin::UIParts> skipButtonHider;
    engine::Ref<engine::Transform> stage;

private:
    void Leave();
    static void Off(Tavrin::UIParts* part);

    engine::RoutineHandle openingCor;
    bool openOnEntry = false;
    bool opened = false;
    bool opening = false;
    bool leaving = false;
};
