#pragma once
// A pedestal that shows one skin large: the model turns on its pedestal and
// hops when it changes, grows with a burst for a new skin, and a new colour
// comes in behind a guard window. The game keeps it but does not drive it.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/effects/BaseEffect.h"
#include "framework/ui/ImageParts.h"
#include "framework/world/MapObject.h"
#include "game/skins/SkinTable.h"

class ShowRoom : public Tavrin::MapObject {
public:
    static constexpr float kModelLift = 0.1f;
    static constexpr float kHopHeight = 0.2f;
    static constexpr float kHopDuration = 0.135f;
    static constexpr float kRollSpeed = 30.0f;  // degrees per second
    static constexpr float kNewSkinScale = 1.5f;
    static constexpr float kNewColorDuration = 2.0f;

    ShowRoom() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Prepare(const SkinInfo* info);
    void UpdateModel(const SkinInfo* info);
    void Show() override;
    void Hide() override;
    void ShowNewSkin(const SkinInfo* info);
    void ChangeColor(int colorId);
    void ChangeNewColor(int colorId, std::function<void(int)> onFinish);

    const SkinInfo* CurrentInfo() const { return currentInfo; }
    int ColorId() const { return colorId; }
    engine::Transform* ModelTrans() const { return modelTrans.get(); }

    // Designer-set.
    engine::Ref<engine::Transform> pedestalTrans;
    engine::Ref<Tavrin::MapObject> model;
    engine::Ref<Tavrin::BaseEffect> praiseEffect;
    engine::Ref<Tavrin::ImageParts> guardWindow;
    engine::AnimationCurve newColorCurve;

private:
    void Replace(int color);
    void Hop();
    engine::Routine Roll();
    engine::Routine Play();
    engine::Routine NewColor(int color, std::function<void(int)> onFinish);

    engine::Ref<engine::Transform> modelTrans;
    const SkinInfo* currentInfo = nullptr;
    int colorId = 0;
    engine::RoutineHandle rollCor, playCor;
};
