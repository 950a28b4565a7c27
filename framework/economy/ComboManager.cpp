/*
 * Counts hits in a row and announces hits and misses through an optional Message; without one the
 * count still changes and nothing is shown.
 */
#include "framework/economy/ComboManager.h"

namespace Tavrin {

void ComboManager::Fields(engine::FieldVisitor& v) {
    SingletonComponent::Fields(v);
    v("message", message);
}

void ComboManager::Start() { currentCombo = 0; }

void ComboManager::Increase() {
    ++currentCombo;
    Say("GOOD!");
}

void ComboManager::ResetCombo() {
    if (currentCombo != 1) Say("MISS");
    currentCombo = 1;
}

void ComboManager::Say(const char* words) {
    if (Message* m = message.get()) m->Display(words, kMessageDuration);
}

}  // namespace Tavrin
