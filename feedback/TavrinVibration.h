#pragma once
// The game's vibration calls: light, medium and heavy impacts, and bursts of
// one strength repeated at a fixed interval. A single-instance component made
// on first use, kept in the scene's common group; it forwards to the
// services layer's VibrationManager, which knows the patterns and the
// player's on/off choice.
//
//   TavrinVibration::Instance()->HeavyVibrate();
//   TavrinVibration::Instance()->Vibrate(TavrinVibration::Type::MEDIUM, 0.08f, 3);

#include <cstdint>

#include "engine/core/Routine.h"
#include "feedback/VibrationManager.h"
#include "framework/core/SingletonComponent.h"

class TavrinVibration final : public Tavrin::SingletonComponent<TavrinVibration> {
public:
    enum class Type : int32_t { LIGHT = 0, MEDIUM = 1, HEAVY = 2 };
    using VibrationType = Lumetta::VibrationManager::VibrationType;

    void Awake() override;

    void LightVibrate();
    void MediumVibrate();
    void HeavyVibrate();
    void SuccessVibrate();
    void PlatformVibrate();
    bool Vibrate(VibrationType type);
    // `count` impacts of `type`'s strength, the first at once and the next
    // each `duration` seconds (game time) later. Always true.
    bool Vibrate(Type type, float duration, int count);

    static VibrationType ImpactOf(Type type);

private:
    static engine::Routine Burst(VibrationType kind, float duration, int count);
};

ENGINE_ENUM_NAMES(TavrinVibration::Type, {"LIGHT", 0}, {"MEDIUM", 1}, {"HEAVY", 2})
