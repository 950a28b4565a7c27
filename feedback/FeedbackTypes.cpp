/*
 * Enters the sound, vibration and translation components in the engine's type registry, which
 * resolves them by name when files are loaded. A new class needs its header and its own line here.
 */
#include "feedback/FeedbackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "feedback/SentenceUI.h"
#include "feedback/SoundManager.h"
#include "feedback/SoundTable.h"
#include "feedback/TavrinVibration.h"
#include "feedback/ThisSoundManager.h"
#include "feedback/VibrationManager.h"

void FeedbackTypes::Register() {
    engine::TypeRegistry::Register<SentenceUI>();
    engine::TypeRegistry::Register<Tavrin::SoundManager>();
    engine::TypeRegistry::Register<SoundTable>();
    engine::TypeRegistry::Register<TavrinVibration>();
    engine::TypeRegistry::Register<ThisSoundManager>();
    engine::TypeRegistry::Register<Lumetta::VibrationManager>();
}
