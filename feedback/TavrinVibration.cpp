/*
 * Passes vibration requests on to the VibrationManager, which decides whether they are felt.
 * Single requests go straight through and return its answer where there is one; a counted request
 * starts a routine that sends its impacts one by one.
 */
#include "feedback/TavrinVibration.h"

namespace {
Lumetta::VibrationManager& Manager() { return *Lumetta::VibrationManager::Instance(); }
}  // namespace

void TavrinVibration::Awake() {
    if (CheckInstance()) SetParent(Tavrin::GameStructureType::Common);
}

void TavrinVibration::LightVibrate() { Vibrate(VibrationType::ImpactLight); }
void TavrinVibration::MediumVibrate() { Vibrate(VibrationType::ImpactMedium); }
void TavrinVibration::HeavyVibrate() { Vibrate(VibrationType::ImpactHeavy); }
void TavrinVibration::SuccessVibrate() { Vibrate(VibrationType::NotificationSuccess); }
void TavrinVibration::PlatformVibrate() { Vibrate(VibrationType::PlatformVibrate); }

bool TavrinVibration::Vibrate(VibrationType type) { return Manager().Vibrate(type); }

TavrinVibration::VibrationType TavrinVibration::ImpactOf(Type type) {
    switch (type) {
        case Type::LIGHT: return VibrationType::ImpactLight;
        case Type::MEDIUM: return VibrationType::ImpactMedium;
        case Type::HEAVY: return VibrationType::ImpactHeavy;
    }
    // Reached only by a value outside the three enumerators.
    return VibrationType::ImpactLight;
}

bool TavrinVibration::Vibrate(Type type, float duration, int count) {
    StartRoutine(Burst(ImpactOf(type), duration, count));
    return true;
}

// Uses no component state, as its arguments are copied into the routine. A count of 3 at 0.08 s
// buzzes at about 0, 0.08 and 0.16 s, then waits once more before ending; a count of 0 or less
// does nothing. Each impact asks the manager anew, so switching vibration off silences the rest.
engine::Routine TavrinVibration::Burst(VibrationType kind, float duration, int count) {
    for (int n = 0; n < count; ++n) {
        Manager().Vibrate(kind);
        co_await engine::Seconds{duration};
    }
}
