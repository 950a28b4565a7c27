#pragma once
// The framework's stage manager: a singleton whose level-building steps are
// placeholders for the game's subclass.

#include "engine/core/Vector3.h"
#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class StageManager : public SingletonComponent<StageManager> {
public:
    void Awake() override;

    engine::Vector3 NextFloorPos() const { return nextFloorPos_; }
    void SetNextFloorPos(const engine::Vector3& pos) { nextFloorPos_ = pos; }

    virtual void CreateStage() {}
    virtual void CreateInfiniteStage() {}
    virtual void CreateNextFloor() {}
    virtual void UpdateCurrentProgress(int /*floorId*/) {}

private:
    engine::Vector3 nextFloorPos_;
};

}  // namespace Tavrin
