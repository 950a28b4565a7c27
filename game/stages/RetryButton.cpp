/*
 * Plays a brief scale pop of 0.3 on activation; a tap vibrates lightly, then asks the stage
 * manager to retry, each only if present.
 */
#include "game/stages/RetryButton.h"

#include "engine/core/Vector3.h"
#include "feedback/TavrinVibration.h"
#include "game/stages/ThisStageManager.h"

void RetryButton::Activate() {
    ButtonParts::Activate();
    ChangeScale(engine::Vector3::one, engine::Vector3(0.8f, 1.2f, 1.0f), 0.3f);
}

void RetryButton::OnClick() {
    if (auto* vibration = TavrinVibration::Instance()) vibration->LightVibrate();
    if (auto* stages = ThisStageManager::Instance()) stages->Retry();
}
