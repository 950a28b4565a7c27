#pragma once
// A tap-and-hold hint: a finger that alternates every 1.5 s between the
// pressed picture (with "tap and hold" lit) and the released one (with
// "release" lit), repeatCount times, then fades out and puts itself away.
// Its pieces are its children "Finger", "Circle", "TapAndHoldText" and
// "ReleaseText".

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/UIParts.h"

class TapAndHoldOperationViewer : public Tavrin::UIParts {
public:
    static constexpr float kSwitchSeconds = 1.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kDimAlpha = 0.4f;

    void Fields(engine::FieldVisitor& v) override;
    // Finds its pieces by name, then the base hook.
    void Awake() override;
    // Only with its finger found.
    bool CanActivate() override;
    // Restarts the hint.
    void OnActivate() override;
    void OnDeactivate() override;

    bool IsPlaying() const;
    // Whether the pressed picture is shown now.
    bool ShowsTap() const { return showsTap; }

    // Designer-set.
    int32_t repeatCount = 100;
    engine::Ref<engine::Sprite> tapFinger;
    engine::Ref<engine::Sprite> releaseFinger;

    // Found at creation.
    engine::Ref<Tavrin::ImageParts> finger;
    engine::Ref<Tavrin::ImageParts> tapArea;
    std::vector<engine::Ref<Tavrin::TextParts>> messageList;

private:
    engine::Routine Play();
    void ShowStep(bool tap);
    template <class T>
    T* FindPiece(const char* name) const;

    engine::RoutineHandle cor;
    bool showsTap = false;
};
