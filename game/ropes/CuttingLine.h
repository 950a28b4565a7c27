#pragma once
// The stroke on the screen while the finger is down: scissors at the start, a
// marker at the finger and a dotted line between them whose dots scroll
// along it. Positions come in screen pixels; lengths and the angle are in
// canvas units.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/RawImageParts.h"
#include "framework/ui/UIParts.h"
#include "game/ropes/ScissorsIcon.h"

class CuttingLine : public Tavrin::UIParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void OnStartCutting(const engine::Vector2& pos);
    void UpdateEndPoint(const engine::Vector2& pos);
    void OnEndCutting();
    void Hide() override;
    void HideForcibly();

    // The stroke's ends and centre on the rope plane (z = 0 for the main camera).
    engine::Vector2 StartWorldPos() const;
    engine::Vector2 EndWorldPos() const;
    engine::Vector2 CenterWorldPos() const;
    float Distance() const;
    float DistanceInWorld() const { return (EndWorldPos() - StartWorldPos()).magnitude(); }
    float Angle() const;

    // Designer-set.
    engine::Ref<ScissorsIcon> startPoint;
    engine::Ref<Tavrin::ImageParts> line;
    engine::Ref<Tavrin::ImageParts> endPoint;
    engine::Ref<Tavrin::RawImageParts> rawline;
    bool isPlayAnimationOnHide = true;

private:
    engine::Routine LoopDotLine();
    void StopDotLine();
    static engine::Vector2 ToWorld(const engine::Vector2& pixels);

    float lengthMargin = 1.0f;
    engine::RoutineHandle loopDotLineCor;
    engine::Vector2 startPixels_;
    engine::Vector2 endPixels_;
};
