#pragma once
// The main hanging body: it moves in the x-y plane only and wears the current
// ball skin, whose model carries the collider.

#include "engine/core/Ref.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/ropes/BallModel.h"
#include "game/ropes/HangTarget3D.h"

class Ball : public HangTarget3D {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Init() override;

    void SetUp() { UpdateBallSkin(); }
    void UpdateBallSkin();
    void UpdateBallModelState(bool isEnable);

    BallModel* GetBallModel() const { return ballModel.get(); }

    // Designer-set.
    float mass = 10.0f;
    engine::Ref<engine::PhysicMaterial> ballMat;
    bool ignoreFrameOut = false;

protected:
    engine::Ref<BallModel> ballModel;
};
