#include "game/stages/GameLinks.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "framework/core/GameProgress.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/panels/PanelSwitcher.h"
#include "game/economy/BoxRoomPanel.h"
#include "game/gimmicks/GimmickStageLink.h"
#include "game/ropes/FixCutter.h"
#include "game/ropes/StopJudgement.h"
#include "game/skins/ShopPanel.h"
#include "game/stages/BaseTarget.h"
#include "game/stages/LevelManager.h"
#include "game/stages/Stage.h"
#include "game/stages/TargetModel.h"
#include "game/stages/ThisGameManager.h"
#include "game/stages/ThisStageManager.h"

using Tavrin::PanelSwitcher;

namespace {

// Judged bodies live below the stage layer; they reach the stage in play
// through this link.
void LinkStopJudgement() {
    StopJudgement::SetStageLink({
        [] {
            ThisStageManager* manager = ThisStageManager::Instance();
            return manager && manager->MyLevelType() == LevelType::Bonus;
        },
        [] {
            ThisStageManager* manager = ThisStageManager::Instance();
            if (Stage* stage = manager ? manager->CurrentStage() : nullptr) stage->OnStoppedBall();
        },
    });
}

// Pickups live below the stage layer; they reach this level's bookkeeping
// through this link.
void LinkPickups() {
    GimmickStageLink::SetStageLink({
        [] {
            ThisStageManager* manager = ThisStageManager::Instance();
            const bool hide = manager && manager->CanHideLuckyBox();
            // A box left standing can still be opened from the level-clear screen.
            if (manager && !hide) manager->NoteLuckyBoxShown();
            return hide;
        },
        [] {
            if (ThisStageManager* manager = ThisStageManager::Instance()) manager->GetLuckyBox();
        },
        [] {
            ThisStageManager* manager = ThisStageManager::Instance();
            return manager && manager->HasChestKey();
        },
        [] {
            if (ThisStageManager* manager = ThisStageManager::Instance()) manager->GetChestKey();
        },
    });
}

// Explosions below the stage layer find and knock pins through this link.
void LinkPins() {
    GimmickStageLink::SetPinLink({
        [](engine::Collider& collider) -> engine::Behaviour* {
            const TargetModel* model = collider.GetComponent<TargetModel>();
            return model ? model->Me() : nullptr;
        },
        [](engine::Behaviour& target, const engine::Vector3& direction, float power) {
            if (auto* pin = dynamic_cast<BaseTarget*>(&target)) pin->Knock(direction, power);
        },
    });
}

// The shop sits below the stage layer and switches the stroke off while open.
void LinkShopCutter() {
    Tavrin::Skin::ShopPanel::SetCutStateHandler([](engine::Behaviour* behaviour, bool cut) {
        auto* cutter = dynamic_cast<FixCutter*>(behaviour);
        if (!cutter) return false;
        cutter->UpdateCutState(cut);
        return true;
    });
}

// The framework reads the level and the colour type of the stage being built.
void LinkProgress() {
    Tavrin::GameProgress::SetCurrentLevelSource([] {
        Tavrin::LevelManager* levels = Tavrin::LevelManager::Instance();
        return levels ? levels->CurrentLevel() : 0;
    });
    Tavrin::GameProgress::SetNextStageColorTypeSource([] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages ? stages->NextStageColorType() : ColorType::Normal;
    });
}

// The level-clear screen asks the game's own managers about the level just
// played; the advertisement and rating calls keep their defaults.
void LinkLevelClear() {
    Tavrin::LevelClearFlow::Calls calls;
    calls.isBonusLevel = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->MyLevelType() == LevelType::Bonus;
    };
    calls.usedRetry = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->UsedRetry();
    };
    calls.hasChestKey = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->HasChestKey();
    };
    calls.hasUnopenedLuckyBox = [] {
        ThisStageManager* stages = ThisStageManager::Instance();
        return stages && stages->HasUnopenedLuckyBox();
    };
    calls.enterPaidBoxRoom = [] {
        PanelSwitcher* switcher = PanelSwitcher::Instance();
        if (!switcher || !switcher->HasPanel(PanelType::BoxRoom)) return;
        if (auto* panel = dynamic_cast<BoxRoomPanel*>(switcher->GetPanel(PanelType::BoxRoom)))
            if (BoxRoom* room = panel->boxRoom.get()) room->OpenOnEntry();
        switcher->SwitchEvent(PanelType::BoxRoom);
    };
    calls.saveLevel = [](int32_t level) {
        if (ThisStageManager* stages = ThisStageManager::Instance()) stages->CommitEarnedBonusStage();
        if (Tavrin::LevelManager* levels = Tavrin::LevelManager::Instance()) {
            levels->SetCurrentLevel(level);
            levels->ResistLevel();
        }
    };
    calls.transGarageNow = [] {
        if (auto* game = engine::FindObjectOfType<ThisGameManager>()) game->TransGarageNow();
    };
    Tavrin::LevelClearFlow::Install(std::move(calls));
}

}  // namespace

void GameLinks::Install() {
    LinkStopJudgement();
    LinkPickups();
    LinkPins();
    LinkShopCutter();
    LinkProgress();
    LinkLevelClear();
}
