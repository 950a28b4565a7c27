#pragma once
// Base of every screen widget: one life cycle (activate, deactivate, show,
// hide) and timed moves, scale changes and turns along designer curves.
//
// Activation is the object's; visibility is the graphic's. Panels decide the
// first, widgets the second. Timed changes follow the pattern of
// TimedChange.h (a duration of 0 or less becomes 0.001 s, except for turns,
// which use it unchanged; the completion runs on the frame after the rate
// reaches 1).

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin {

class UIParts : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    virtual void Show() {}
    virtual void Hide() {}
    virtual void ChangeColor(const engine::Color& /*color*/) {}
    // Activates the object, then OnActivate, when CanActivate allows.
    virtual void Activate();
    virtual bool CanActivate() { return true; }
    // OnDeactivate, then the object goes inactive.
    virtual void Deactivate();
    virtual void OnActivate() { isActive = true; }
    virtual void OnDeactivate() { isActive = false; }

    bool IsActive() const { return isActive; }
    float Width() const { return width; }
    float Height() const { return height; }
    void ChangeSize(const engine::Vector2& size);

    // Stops the move, scale and turn routines (not the part's other routines).
    void StopAllRoutines();
    // Detached first, then made a child of node keeping the world pose.
    void SetParent(engine::Transform* node);

    engine::RectTransform* RectTrans() const { return rectTrans.get(); }
    engine::Vector3 MyLocalPos() const;
    engine::Vector3 MyWorldPos() const;
    engine::Vector2 MyAnchoredPos() const;
    engine::Vector3 LocalScale() const;

    void MovePosition(const engine::Vector3& pos);
    void MoveLocalPosition(const engine::Vector3& pos);
    void MovePositionOnAnchor(const engine::Vector2& pos);
    // Timed moves of the anchored position.
    void MovePosition(const engine::Vector2& target, float duration, Action onFinish = {});
    void MovePosition(const engine::Vector2& start, const engine::Vector2& target, float duration,
                      Action onFinish = {});
    void MovePosition(const engine::AnimationCurve& curve, const engine::Vector2& target, float duration,
                      Action onFinish = {});
    // Timed move of the world position.
    void MoveWorldPosition(const engine::AnimationCurve& curve, const engine::Vector3& target, float duration,
                           Action onFinish = {});

    void ChangeScale(const engine::Vector3& scale);
    void ChangeScale(const engine::Vector3& target, float duration, Action onFinish = {});
    void ChangeScale(const engine::Vector3& start, const engine::Vector3& target, float duration,
                     Action onFinish = {});

    void Rotate(const engine::Vector3& angles);
    // To the current Euler angles with z = deg.
    void Rotate(float deg, float duration, Action onFinish = {});
    void Rotate(const engine::AnimationCurve& curve, float deg, float duration, Action onFinish = {});

    // Designer-set.
    bool hideOnAwake = false;
    engine::AnimationCurve movementCurve;
    engine::AnimationCurve scaleCurve;
    engine::AnimationCurve rotationCurve;

protected:
    UIParts() = default;

    void StartMove(const engine::Vector2& start, const engine::Vector2& target, float duration,
                   const engine::AnimationCurve* ownCurve, Action onFinish);
    void StartRotation(float deg, float duration, const engine::AnimationCurve* ownCurve, Action onFinish);

    float width = 0.0f;
    float height = 0.0f;
    bool isActive = false;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Vector2 startPos, endPos;
    engine::Vector3 startScale, endScale;
    engine::Vector3 startAngle, endAngle;
    engine::RoutineHandle movementCor, scaleCor, rotationCor;
};

}  // namespace Tavrin
