/*
 * Counts the balls of a bonus stage down and swaps in a new one until none is left. A stop and a
 * frame-out take the same path into UseBall, which reports the count and then either clears the
 * stage or hangs a copy of the ball. The designer's ball stays the source of the copies, while
 * currentUseTarget follows the one in play.
 */
#include "game/stages/BonusStage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "feedback/LanguageTranslater.h"
#include "framework/economy/LevelClearPanel.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/HangTarget3D.h"
#include "game/stages/StagePanels.h"
#include "game/stages/ThisStageManager.h"

void BonusStage::Fields(engine::FieldVisitor& v) {
    Stage::Fields(v);
    v("ball", ball);
    v("revivePos", revivePos);
    v("rope", rope);
}

void BonusStage::Prepare() {
    Stage::Prepare();
    if (GamePanel* panel = StagePanels::Game()) {
        if (auto* text = panel->levelText.get()) text->UpdateText(LanguageTranslater::Loc(LevelTextKey));
        panel->EraseUnnecessaryUI();
    }
    currentUseTarget = ball;
    if (HangTarget3D* first = ball.get()) ballHasStopJudgement_ = first->HasStopJudgement();
}

void BonusStage::OnStoppedBall() {
    if (isClear) return;
    HangTarget3D* current = currentUseTarget.get();
    // A ball still hanging has not been played and costs nothing. This also drops a late report
    // from the previous ball while its replacement hangs on the rope.
    if (current && current->IsHang()) return;
    UseBall();
}

void BonusStage::OnFrameOutBall() { OnStoppedBall(); }

void BonusStage::UseBall() {
    remainCount -= 1;
    // From 2 balls, the first use reports 1 and revives, the second reports 0 and clears.
    if (auto* manager = ThisStageManager::Instance()) manager->OnUsedBall(std::max(0, remainCount));
    if (remainCount <= 0) OnClear();
    else ReviveBall();
}

void BonusStage::ReviveBall() {
    HangTarget3D* original = ball.get();
    BaseRope* holder = rope.get();
    if (!original || !holder) {
        engine::Log::Error("BonusStage " + gameObject()->name() + " has no ball or rope to revive");
        return;
    }
    holder->Reset();
    engine::GameObject* copy =
        engine::Object::Instantiate(original->gameObject(), revivePos, engine::Quaternion::identity, transform());
    copy->transform()->SetPosition(revivePos);
    auto* body = copy->GetComponent<HangTarget3D>();
    // Without the component this leaves no current ball, so the next report gets past the hanging
    // test and uses up a ball.
    currentUseTarget.Reset(body);
    if (!body) return;
    // The live ball's judgement has reported and cleared its flag; the new
    // ball is judged as the first one was.
    body->hasStopJudgement = ballHasStopJudgement_;
    holder->CreateNode(copy->transform());
    TrackBody(body);
}

void BonusStage::OnClear() {
    if (isClear) return;
    if (auto* panel = StagePanels::Find<Tavrin::LevelClearPanel>(PanelType::LevelClear)) panel->SetShowClaimButton(true);
    Stage::OnClear();
}
