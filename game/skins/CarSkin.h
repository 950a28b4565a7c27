#pragma once
// A car-style skin model. The shop reads its theme colour (the first key of
// themaColor) for the colour buttons. While active it pulses gently; the
// designer's events hear its activation, reactivation and deactivation. As
// a display piece it moves to the UI model layer and can turn into a black
// silhouette and back (every material of a Multi model, else the first).

#include <cstdint>

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/PersistentEvent.h"
#include "framework/world/MapObject.h"

class CarSkin : public Tavrin::MapObject {
public:
    enum class MatType : int32_t { Single = 0, Multi = 1 };

    void Fields(engine::FieldVisitor& v) override;

    static constexpr float kPulseEvery = 0.25f;
    static constexpr float kPulseDuration = 0.3f;
    static constexpr float kPulseHeight = 1.04f;

    // White without colour keys.
    engine::Color ThemeColor() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void Reactivate();
    void BecomeReplica();
    void BecomeShadow();
    void BecomeNormal();
    bool IsIdling() const { return engine::RoutineScheduler::IsRunning(idlingCor); }

    // Designer-set.
    float traceTrailWidth = 0.0f;
    float distanceOfTire = 0.0f;
    bool isShowTailLump = false;
    engine::Vector3 tailLumpPos;
    engine::Gradient themaColor;
    MatType matType = MatType::Single;
    Tavrin::PersistentEvent onActivateAction;
    Tavrin::PersistentEvent onDeactivateAction;
    Tavrin::PersistentEvent onReactivateAction;

private:
    engine::Routine Idling();
    void StartIdling();
    std::vector<engine::Material*> Materials();

    engine::RoutineHandle idlingCor;
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    std::vector<engine::Color> colors;
};

ENGINE_ENUM_NAMES(CarSkin::MatType, {"Single", 0}, {"Multi", 1})
