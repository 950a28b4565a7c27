#include "framework/economy/LevelClearPhrase.h"

#include "feedback/LanguageTranslater.h"
#include "framework/core/GameProgress.h"

namespace Tavrin {

// "Level n\nPassed!" in English, through the table for the other languages.
std::string LevelClearPhrase::Phrase(int levelIndex) { return LanguageTranslater::Loc("clear.pass", levelIndex + 1); }

void LevelClearPhrase::OnEnable() {
    TextParts::OnEnable();
    UpdateText(Phrase(GameProgress::CurrentLevel()));
}

}  // namespace Tavrin
