#pragma once
// How the gimmicks reach the stage layer without knowing it: the stage
// manager's pickup bookkeeping and the pins. The stage layer installs both
// halves; until then pickups are shown and go unrecorded, and nothing counts
// as a pin.

#include <functional>

#include "engine/core/Vector3.h"

namespace engine {
class Behaviour;
class Collider;
}  // namespace engine

class GimmickStageLink {
public:
    struct StageLink {
        std::function<bool()> canHideLuckyBox;
        std::function<void()> getLuckyBox;
        std::function<bool()> hasChestKey;
        std::function<void()> getChestKey;
    };
    struct PinLink {
        // The counted target a collider belongs to, or null.
        std::function<engine::Behaviour*(engine::Collider&)> targetOf;
        // Knocks a target handed out by targetOf.
        std::function<void(engine::Behaviour&, const engine::Vector3&, float)> knock;
    };

    static void SetStageLink(StageLink link);
    static void SetPinLink(PinLink link);
    static const StageLink& GetStageLink();
    static const PinLink& GetPinLink();

    static bool CanHideLuckyBox();
    static void GetLuckyBox();
    static bool HasChestKey();
    static void GetChestKey();
    static engine::Behaviour* TargetOf(engine::Collider& collider);
    static void Knock(engine::Behaviour& target, const engine::Vector3& direction, float power);
};
