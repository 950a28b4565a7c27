#pragma once
// The Game scene loaded afresh with every row of one level table played by
// one stage template, so a bench meets the stage exactly as a player does.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/stages/LevelTable.h"
#include "game/stages/ThisStageManager.h"
#include "services/app/EncryptedPrefs.h"

namespace bench {

inline bool LoadGameWithEveryRowAs(const std::string& templatePath, bool bonus) {
    engine::GameObject* original = engine::Resources::LoadTemplate(templatePath);
    if (!original) return false;
    for (const char* path : {"Tables/NormalLevelTable", "Tables/BonusLevelTable"}) {
        auto* table = engine::Resources::Load<LevelTable>(path);
        if (!table) return false;
        if ((table->levelType == LevelType::Bonus) != bonus) continue;
        for (LevelInfo& row : table->levelInfoList())
            row.stageList.assign(row.stageList.empty() ? 1 : row.stageList.size(),
                                 engine::Ref<engine::GameObject>(original));
    }
    Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedBool(ThisStageManager::BonusStageKey, bonus);
    return engine::SceneManager::LoadSceneImmediate("Game");
}

}  // namespace bench
