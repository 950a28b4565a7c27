#pragma once
// The camera's follower: registers with the camera provider and stops
// following when the game manager raises OnGoal.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/camera/TargetTracker.h"

namespace Tavrin {

class GameManager;

class TargetTrackingCamera : public TargetTracker {
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<GameManager> manager;
    engine::Event<>::Id goalListener = 0;
};

}  // namespace Tavrin
