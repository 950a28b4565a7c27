/*
 * Runs one stage from building to removal. Prepare builds the ropes, counts the targets and
 * collects gimmicks and judged bodies; Update then keeps the judgements matched to the bodies'
 * flags. Knocks lower remainTargetCount until OnClear ends the stage, while a stopped or
 * framed-out ball brings up the retry button if no other judged body is in play. The isClear flag
 * makes clearing and skipping exclude each other, and wasDeleted shuts out knocks once the stage
 * is being replaced.
 */
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/camera/CameraProvider.h"
#include "framework/math/ObjectSearcher.h"
#include "framework/pooling/ObjectPutter.h"
#include "game/ropes/Ball.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/StopJudgement.h"
#include "game/stages/BasePin.h"
#include "game/stages/StagePanels.h"
#include "game/stages/ThisStageManager.h"

void Stage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("colorType", colorType);
    v("ropeParent", ropeParent);
    v("targetParent", targetParent);
}

void Stage::Prepare() {
    // Ropes come first, so that gimmicks and bodies their build puts under the stage are found by
    // the searches below.
    CreateRope();
    CalcRemainTarget();
    if (colorType == ::ColorType::Rich) {
        auto* putter = Tavrin::ObjectPutter::Instance();
        engine::Transform* backdrop =
            putter ? putter->PutObject(Tavrin::SpawnerType::MapObject, Tavrin::ObjectType::RichBackground, true)
                   : nullptr;
        if (backdrop) {
            backdrop->SetParent(transform(), false);
            backdrop->SetLocalPosition({0.0f, 0.0f, 1.71f});
        } else {
            engine::Log::Warning("Stage " + gameObject()->name() +
                                 " is Rich but the MapObject spawner table has no RichBackground row");
        }
    }
    gimmickList.clear();
    for (IBaseGimmick* gimmick : GetComponentsInChildren<IBaseGimmick>()) gimmickList.emplace_back(gimmick);
    // Until this is set, OnSlided and FinishGimmick do nothing.
    hasGimmickList = true;
    judgedBodies_.clear();
    for (HangTarget3D* body : GetComponentsInChildren<HangTarget3D>(true)) judgedBodies_.emplace_back(body);
    SyncStopJudgements();
}

void Stage::TrackBody(HangTarget3D* body) {
    if (!body) return;
    judgedBodies_.emplace_back(body);
    // Syncs at once, so a body made in play need not wait for the next Update to be judged.
    SyncStopJudgements();
}

void Stage::Update() {
    SyncStopJudgements();
    // Runs from the clear until Delete, the time in which loose bodies can still fly off towards a
    // neighbouring stage.
    if (isClear && !wasDeleted) SwitchOffBodiesOutside();
}

void Stage::SwitchOffBodiesOutside() {
    // The list is gathered once, on the first pass after the clear; bodies added later are not in
    // it.
    if (!hasOutOfPlayBodies_) {
        hasOutOfPlayBodies_ = true;
        for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(false)) outOfPlayBodies_.emplace_back(body);
    }
    // Rope links fall and stay with the stage; the margin keeps what still
    // flies in view on the screen.
    constexpr float kMargin = 2.0f;
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    // Positions are measured from the stage's own origin, because stages stand side by side in the
    // world.
    const engine::Vector3 origin = transform()->position();
    for (const auto& ref : outOfPlayBodies_) {
        engine::Rigidbody* body = ref.get();
        if (!body || body->isKinematic() || !body->gameObject()->activeInHierarchy()) continue;
        if (body->gameObject()->layer() == ropeLayer) continue;
        const engine::Vector3 p = body->transform()->position() - origin;
        // With half extents 9 and 17 and the margin of 2, a body goes once it is more than 11 to
        // either side or more than 19 below the origin. There is no upper limit, as a body thrown
        // upwards can still fall back into view.
        if (std::fabs(p.x) > StageHalfExtents.x + kMargin || p.y < -StageHalfExtents.y - kMargin)
            body->gameObject()->SetActive(false);
    }
}

// A body's flag says whether its stop should end the attempt; the judgement
// follows it, so bodies that gain or lose the flag in play are watched too.
void Stage::SyncStopJudgements() {
    for (const auto& ref : judgedBodies_) {
        HangTarget3D* body = ref.get();
        // An inactive body keeps whatever judgement it has and is matched again once it is active.
        if (!body || !body->gameObject()->activeInHierarchy()) continue;
        const bool watched = StopJudgement::IsWatching(*body);
        // Acts only where flag and judgement differ, so a body already in step is neither attached
        // nor detached again.
        if (body->HasStopJudgement() && !watched) StopJudgement::AttachTo(*body);
        else if (!body->HasStopJudgement() && watched) StopJudgement::DetachFrom(*body);
    }
}

void Stage::CreateRope() {
    engine::Transform* parent = ropeParent.get();
    if (!parent) return;
    // A rope's build may add children elsewhere; walk a copy of the list.
    const std::vector<engine::Transform*> children = parent->children();
    // Only direct children of ropeParent that carry a BaseRope are built.
    for (engine::Transform* child : children)
        if (auto* rope = child->gameObject()->GetComponent<BaseRope>()) rope->CreateNode();
}

BaseRope* Stage::GetRope(RopeType type) {
    Tavrin::ObjectType kind;
    switch (type) {
        case RopeType::Rubber: kind = Tavrin::ObjectType::RubberRope; break;
        case RopeType::Straight: kind = Tavrin::ObjectType::StraightRope; break;
        default: return nullptr;
    }
    auto* putter = Tavrin::ObjectPutter::Instance();
    engine::Transform* rope = putter ? putter->PutObject(Tavrin::SpawnerType::Rope, kind, false) : nullptr;
    // Null also when there is no putter, the pool gives nothing or the object has no BaseRope.
    return rope ? rope->gameObject()->GetComponent<BaseRope>() : nullptr;
}

void Stage::CalcRemainTarget() {
    remainTargetCount = 0;
    if (!targetParent) return;
    // Empty references are not counted, since no knock could ever bring them down.
    for (const auto& target : targetParent->TargetList())
        if (target) ++remainTargetCount;
}

void Stage::OnSlided() {
    if (!hasGimmickList) return;
    for (const auto& gimmick : gimmickList)
        if (gimmick) gimmick->Active();
}

void Stage::FinishGimmick() {
    if (!hasGimmickList) return;
    for (const auto& gimmick : gimmickList)
        if (gimmick) gimmick->FinishGimmick();
}

// Takes num targets off the count. With 3 left, a knock of 2 leaves 1 and play goes on; another of
// 2 gives -1, which still clears. Later knocks are reported and lower the count, but IsClear is
// false by then, so OnClear does not run twice.
void Stage::OnKnock(int32_t num) {
    if (wasDeleted) return;
    PlayReport::NoteKnocked(num);
    remainTargetCount -= num;
    if (IsClear()) OnClear();
}

// True only between the fall of the last target and OnClear; IsCleared is the lasting state.
bool Stage::IsClear() const { return remainTargetCount <= 0 && !isClear; }

void Stage::OnClear() {
    // Set before anything else, so that a ball stopping during or after the steps below cannot
    // bring the retry button back.
    isClear = true;
    PlayReport::NoteCleared();
    ShowRetryButton(false);
    if (targetParent) targetParent->Stop(false);
    // False tells the manager that the stage was won; SkipStage passes true.
    if (auto* manager = ThisStageManager::Instance()) manager->OnClear(false);
    for (Ball* ball : GetComponentsInChildren<Ball>(true)) ball->UpdateBallModelState(false);
    FinishGimmick();
    PunchCamera();
}

namespace {

// The camera pushes in a little and eases back; the two steps are the
// camera's own zoom functions.
engine::Routine CameraPunch(engine::Ref<Tavrin::CameraProvider> provider, float fieldOfView) {
    if (!provider) co_return;
    // A field of view of 60 narrows to 55.8, and 0.08 s of real time later is sent back to 60.
    provider->PlayAction(CameraFunctionType::ZOOM_IN, {0.07f, fieldOfView * 0.93f});
    co_await engine::RealSeconds{0.08f};
    // The provider may have been destroyed during the wait.
    if (provider) provider->PlayAction(CameraFunctionType::ZOOM_OUT, {0.25f, fieldOfView});
}

}  // namespace

void Stage::PunchCamera() {
    // Drawing only: what the camera sees decides which pins count as out of
    // view, so runs that draw nothing (headless, the checker) keep it still.
    if (!engine::RenderSystem::backend().wantsFrames()) return;
    Tavrin::CameraProvider* provider = Tavrin::CameraProvider::Instance();
    engine::Camera* camera = provider ? provider->MainCamera() : nullptr;
    if (!camera) return;
    // The routine belongs to the camera provider, so the way back does not depend on a stage that
    // may be deleted meanwhile. The field of view is read before the push-in starts, which makes
    // it the value to return to.
    provider->StartRoutine(CameraPunch(engine::Ref<Tavrin::CameraProvider>(provider), camera->fieldOfView()));
}

// Ends the stage without a win: no cleared note in the play report, no ball model change, no
// gimmick finish and no camera punch. A stage already cleared or skipped ignores the call.
void Stage::SkipStage() {
    if (isClear) return;
    isClear = true;
    ShowRetryButton(false);
    if (targetParent) targetParent->Stop(false);
    if (auto* manager = ThisStageManager::Instance()) manager->OnClear(true);
}

void Stage::OnStoppedBall() {
    if (isClear) return;
    // One ball at rest is not enough; another that still hangs or flies may yet hit the remaining
    // targets.
    if (HasBallInPlay()) return;
    ShowRetryButton(true);
}

void Stage::OnFrameOutBall() { OnStoppedBall(); }

// Searches a box 18 wide, 34 high and 2 deep about the stage. A judged body inside it counts while
// it hangs, landed or not, and otherwise until it has landed; one outside the box does not count.
bool Stage::HasBallInPlay() const {
    const uint32_t mask = engine::LayerMask::GetMask({"StageObject"});
    auto colliders = Tavrin::ObjectSearcher::GetObject(Tavrin::ObjectSearcher::Form::Box, transform()->position(),
                                                       StageHalfExtents, engine::Vector3::zero, mask);
    if (!colliders) return false;
    for (engine::Collider* collider : *colliders) {
        engine::GameObject* go = collider->gameObject();
        auto* body = go->GetComponent<HangTarget3D>();
        // The collider may sit on a child of the body, so its direct parent is tried as well.
        if (!body && go->transform()->parent()) body = go->transform()->parent()->gameObject()->GetComponent<HangTarget3D>();
        if (body && body->HasStopJudgement() && (body->IsHang() || !body->IsLand())) return true;
    }
    return false;
}

void Stage::ShowRetryButton(bool isShow) {
    if (GamePanel* panel = StagePanels::Game()) panel->UpdateRetryButtonState(isShow);
}

void Stage::RefreshPinState() {
    if (targetParent) targetParent->Refresh();
}

void Stage::Delete(bool isRetry) {
    // Set first, so that knocks set off by the teardown no longer count.
    wasDeleted = true;
    if (targetParent) targetParent->Stop(isRetry);
    // A retry builds the copy in this one's place within the frame: this one
    // leaves the physics world now, or the next step would push the new ball
    // and links out of the old ones before the end-of-frame destroy.
    if (isRetry) gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

void Stage::OnChangedBallSkin() {
    for (Ball* ball : GetComponentsInChildren<Ball>(true)) ball->UpdateBallSkin();
}

void Stage::OnChangedPinSkin() {
    if (!targetParent) return;
    for (BasePin* pin : targetParent->GetComponentsInChildren<BasePin>(true)) pin->UpdateModel();
}
