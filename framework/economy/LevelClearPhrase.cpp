#include "framework/economy/LevelClearPhrase.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/GameProgress.h"

ENGINE_REGISTER_TYPE(Tavrin::LevelClearPhrase)

namespace Tavrin {

std::string LevelClearPhrase::Phrase(int levelIndex) { return "Level " + std::to_string(levelIndex + 1) + "\nPassed!"; }

void LevelClearPhrase::OnEnable() {
    TextParts::OnEnable();
    UpdateText(Phrase(GameProgress::CurrentLevel()));
}

}  // namespace Tavrin
