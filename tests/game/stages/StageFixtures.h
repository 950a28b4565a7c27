#pragma once
// Stage templates built in code: a root with a counting Stage, a target
// parent holding plain counting pins, and optional gimmicks.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/stages/BaseTarget.h"
#include "game/ropes/IBaseGimmick.h"
#include "game/stages/Stage.h"
#include "game/stages/TargetParent.h"

namespace stagetest {

// Counts as knocked through the same paths as a pin, without physics.
class TestPin : public BaseTarget {
public:
    void OnFrameOut() override { Fall(); }
    void OnLyingDown() override { Fall(); }
    void OnRetry() override { ++retries; }
    void Fall();
    int retries = 0;
};

class TestStage : public Stage {
public:
    void OnClear() override {
        ++clears;
        Stage::OnClear();
    }
    void OnSlided() override {
        ++slides;
        Stage::OnSlided();
    }
    void OnStoppedBall() override {
        ++stops;
        // The base shows the retry exactly then.
        if (!isClear && !HasBallInPlay()) ++retryOffers;
        Stage::OnStoppedBall();
    }
    void OnFrameOutBall() override {
        ++frameOuts;
        Stage::OnFrameOutBall();
    }
    bool BallInPlay() const { return HasBallInPlay(); }
    int clears = 0;
    int slides = 0;
    int stops = 0;
    int retryOffers = 0;
    int frameOuts = 0;
};

class TestGimmick : public engine::Behaviour, public IBaseGimmick {
public:
    void Active() override { ++actives; }
    void FinishGimmick() override { ++finishes; }
    int actives = 0;
    int finishes = 0;
};

// A stage template of `pins` pins spaced 1.2 apart on the floor line.
inline engine::GameObject* MakeStageTemplate(const std::string& name, int pins, int gimmicks = 0,
                                             ::ColorType colorType = ::ColorType::Normal) {
    engine::Runtime& r = engine::Runtime::Get();
    engine::GameObject* root = r.CreateGameObject(name, &r.templateStore());
    auto* stage = root->AddComponent<TestStage>();
    stage->colorType = colorType;
    engine::GameObject* targets = r.CreateGameObject("Targets", &r.templateStore());
    targets->transform()->SetParent(root->transform(), false);
    stage->targetParent = targets->AddComponent<TargetParent>();
    for (int i = 0; i < pins; ++i) {
        engine::GameObject* pin = r.CreateGameObject("Pin" + std::to_string(i), &r.templateStore());
        pin->transform()->SetParent(targets->transform(), false);
        // With three pins the local x values are 0, 1.2 and 2.4, all at height -10.
        pin->transform()->SetLocalPosition({1.2f * static_cast<float>(i), -10.0f, 0.0f});
        pin->AddComponent<TestPin>();
    }
    for (int i = 0; i < gimmicks; ++i) {
        engine::GameObject* g = r.CreateGameObject("Gimmick" + std::to_string(i), &r.templateStore());
        g->transform()->SetParent(root->transform(), false);
        g->AddComponent<TestGimmick>();
    }
    return root;
}

// Passing true takes in inactive pins as well, so an index still matches the pin's number after
// one is switched off.
inline std::vector<TestPin*> PinsOf(Stage* stage) {
    return stage->GetComponentsInChildren<TestPin>(true);
}

}  // namespace stagetest
