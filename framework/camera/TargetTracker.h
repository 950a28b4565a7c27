#pragma once
// Moves its object after a target every frame, blending towards it by
// frame time × speed; optionally turns with the target and keeps within a
// height band.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Tavrin {

enum class TrackType : int32_t { Sync = 0, DiffSync = 1 };
enum class TrackMethod : int32_t { Lerp = 0, Slerp = 1 };

class TargetTracker : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    engine::Transform* Target() const { return target.get(); }
    void SetTarget(engine::Transform* t) { target.Reset(t); }
    TrackType MyTrackType() const { return trackType; }
    void SetMyTrackType(TrackType type) { trackType = type; }

    void UpdateIsTrack(bool isTrack) { playTracking = isTrack; }
    void UpdateTarget(engine::Transform* t) { target.Reset(t); }
    // Sets the target and jumps to its position at once.
    void UpdateTargetInTheMoment(engine::Transform* t);
    void UpdateIsSyncDirection(bool sync) { isSyncDirection = sync; }
    void UpdateTrackType(TrackType type) { trackType = type; }
    // Clamped to 1..20.
    void UpdateSpeed(float n);
    void UpdateBasePos(const engine::Vector3& pos) { basePos = pos; }
    // Distance to the target; 0 without one.
    float CurrentDistance() const;
    // Jumps to where the tracking is heading.
    void SyncPos();

    bool playTracking = false;
    bool isSyncDirection = true;
    engine::Ref<engine::Transform> target;
    float speed = 10.0f;
    TrackType trackType = TrackType::Sync;
    TrackMethod trackMethod = TrackMethod::Lerp;
    engine::Vector3 basePos;
    bool hasLimitHeight = false;
    engine::Vector2 heightRange;

protected:
    engine::Vector3 Goal() const;
};

}  // namespace Tavrin

ENGINE_ENUM_NAMES(Tavrin::TrackType, {"Sync", 0}, {"DiffSync", 1})
ENGINE_ENUM_NAMES(Tavrin::TrackMethod, {"Lerp", 0}, {"Slerp", 1})
