#include "framework/ui/LevelText.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/GameProgress.h"

ENGINE_REGISTER_TYPE(LevelText)

void LevelText::OnEnable() {
    TextParts::OnEnable();
    UpdateText(Words(Tavrin::GameProgress::CurrentLevel()));
}
