#pragma once
// The coin burst: coin images from its spawner fly out to random points
// around the start, pause, and then either vanish or gather on the coin icon
// (a designer-set part, else the screen's top right corner).

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/UIParts.h"

class GetCoinEffect : public Tavrin::UIParts {
public:
    static constexpr float kSpreadDuration = 0.45f;
    static constexpr float kMinHold = 0.05f;
    static constexpr float kMaxHold = 0.175f;
    static constexpr float kGatherDuration = 0.3f;
    // Where coins gather without a gather point.
    static constexpr float kIconViewportX = 0.9f;
    static constexpr float kIconViewportY = 0.92f;

    GetCoinEffect() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Takes the spawner on its own object.
    void Awake() override;

    // `amount` coins from the centre of the burst.
    void PlayEffect(int amount);
    virtual void PlayAnimation(Tavrin::ImageParts* target, const engine::Vector3& start);

    Tavrin::Spawner* MySpawner() const { return spawner.get(); }

    // Designer-set.
    float circleDistance = 100.0f;
    bool gatherToIcon = false;
    engine::Ref<Tavrin::UIParts> gatherPoint;
    engine::AnimationCurve gatherCurve;
    engine::Ref<engine::Camera> myCamera;

private:
    engine::Vector3 IconPos() const;
    static engine::Routine Fly(engine::Ref<Tavrin::ImageParts> coin, engine::Vector3 start, engine::Vector3 pos,
                               float hold, bool gather, engine::Vector3 iconPos, engine::AnimationCurve curve);

    engine::Ref<Tavrin::Spawner> spawner;
};
