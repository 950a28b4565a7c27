#pragma once
// The box room's box: it drops in and wobbles until the player pays for it
// with a video, then squashes, shakes the room's camera, throws its lid
// off in a burst of confetti and shows the won pin skin beside itself.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/camera/ZoomIn.h"
#include "framework/camera/ZoomOut.h"
#include "framework/effects/BackGlow.h"
#include "framework/effects/BaseEffect.h"
#include "framework/effects/Shake.h"
#include "framework/world/MapObject.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinTable.h"

class EmptyBox : public Tavrin::MapObject {
public:
    static constexpr float kDropHeight = 8.0f;
    static constexpr float kLidRise = 20.0f;
    static constexpr float kPrizeHeight = 3.3f;
    static constexpr float kRestScale = 0.8f;

    EmptyBox() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void ShowOpening();
    void StopOpening();
    engine::Routine Opening();
    engine::Routine Open();
    // Draws the prize, unlocks it and makes it the current pin skin; once.
    // Done as soon as the video has paid, before the show, so a process
    // killed during the show keeps the skin.
    void ClaimPrize();
    // Claims when not claimed yet, then places the prize beside the box.
    void ShowPrize();
    const SkinInfo* GetPrizeInfo(GroupType& outType) const;

    bool IsOpened() const { return opened; }
    // The skin won, empty when the box was empty or is closed.
    const std::string& PrizeName() const { return prizeName; }
    engine::Transform* PrizeModel() const { return prizeModel.get(); }

    // Designer-set.
    engine::Ref<Tavrin::MapObject> cover;
    engine::Ref<Tavrin::Shake> cameraShaker;
    engine::Ref<Tavrin::ZoomIn> zoomIn;
    engine::Ref<Tavrin::ZoomOut> zoomOut;
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<Tavrin::ChestRoom::BackGlow> backGlow;
    engine::Ref<Tavrin::BaseEffect> confettiEffect;
    engine::Ref<Tavrin::BaseEffect> smallConfettiEffect;

private:
    engine::RoutineHandle openingCor;
    engine::Vector3 restPos;
    engine::Vector3 lidRest;
    bool opened = false;
    bool claimed = false;
    const SkinInfo* prizeInfo = nullptr;
    std::string prizeName;
    engine::Ref<engine::Transform> prizeModel;
};
