/*
 * Watches over the targets below one node. The list is gathered once and then shared by the judge
 * pass, the retry notice and the refresh; a repeating routine drives Judge until Stop sets the
 * stopped flag and ends it.
 */
#include "game/stages/TargetParent.h"

#include "engine/core/GameObject.h"

const std::vector<engine::Ref<BaseTarget>>& TargetParent::TargetList() {
    if (!hasList_) {
        // A flag instead of an emptiness test, so a parent without targets is not searched again;
        // targets added later are not picked up.
        hasList_ = true;
        for (BaseTarget* target : GetComponentsInChildren<BaseTarget>(true)) targetList.emplace_back(target);
    }
    return targetList;
}

void TargetParent::Start() {
    TargetList();
    // A Stop that came before Start keeps the judging from starting.
    if (isStopped_) return;
    judgeCor = StartRoutine(JudgeRoutine());
}

void TargetParent::Stop(bool isRetry) {
    isStopped_ = true;
    StopRoutine(judgeCor);
    if (!isRetry) return;
    for (const auto& target : TargetList())
        if (target) target->OnRetry();
}

void TargetParent::Refresh() { StartRoutine(RefreshRoutine()); }

void TargetParent::Judge() {
    const engine::Vector3 worldUp = engine::Vector3::up;
    for (const auto& ref : TargetList()) {
        BaseTarget* target = ref.get();
        // Targets already hit are skipped here, since they have been counted.
        if (!target || !target->gameObject()->activeInHierarchy() || target->IsCollided()) continue;
        engine::Transform* t = target->transform();
        if (engine::Vector3::Dot(worldUp, t->up()) < LyingDownDot) target->OnLyingDown();
        else if (t->position().y < FrameOutHeight) target->OnFrameOut();
    }
}

engine::Routine TargetParent::JudgeRoutine() {
    for (;;) {
        co_await engine::Seconds{JudgeInterval};
        Judge();
    }
}

engine::Routine TargetParent::RefreshRoutine() {
    co_await engine::NextFrame{};
    for (const auto& ref : TargetList()) {
        BaseTarget* target = ref.get();
        // Tests the target's own switch, so one that is hidden just by an inactive ancestor is
        // left alone.
        if (!target || target->gameObject()->activeSelf()) continue;
        target->gameObject()->SetActive(true);
        target->OnRefrash();
    }
}
