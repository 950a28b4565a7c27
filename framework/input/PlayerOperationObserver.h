#pragma once
// Turns touches into drag vectors normalised by one screen dimension (so the
// aspect is kept) and forwards them to an actor while its state is Operational.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "framework/core/Observer.h"
#include "framework/input/TouchInfo.h"
#include "framework/world/ActorProvider.h"

namespace Tavrin {

enum class AdaptRatio : int32_t { Height = 0, Width = 1 };

class PlayerOperationObserver : public Observer {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    void Init(ActorProvider* target, AdaptRatio ratio);
    void StartTouchInfoCor();
    void StopTouchInfoCor();
    void Notify() override;
    void OnTap(TouchInfo info);

    AdaptRatio adaptRatio = AdaptRatio::Width;
    engine::Ref<ActorProvider> provider;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    TouchInfo touchInfo = TouchInfo::None;
    engine::Vector2 touchPos, prevTouchPos, baseTouchPos;
    float touchTime = 0.0f;
    engine::Vector2 normalizedDistanceToDrag, normalizedDistanceToPrevTapPos;

private:
    bool IsOperational() const;
    engine::Vector2 NormalizedTouchPosition() const;
    engine::Routine UpdateTouchInfo();

    engine::RoutineHandle touchCor;
};

}  // namespace Tavrin

ENGINE_ENUM_NAMES(Tavrin::AdaptRatio, {"Height", 0}, {"Width", 1})
