#include "framework/ui/LevelText.h"

#include "feedback/LanguageTranslater.h"
#include "framework/core/GameProgress.h"

// "LEVEL n" in English; the table carries the other languages.
std::string LevelText::Words(int levelIndex) { return LanguageTranslater::Loc("play.level", levelIndex + 1); }

void LevelText::OnEnable() {
    TextParts::OnEnable();
    UpdateText(Words(Tavrin::GameProgress::CurrentLevel()));
}
