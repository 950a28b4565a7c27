/*
 * Decides when a body has come to rest and tells the stage through one link shared by the whole
 * program. AttachTo finds or adds a judgement, Act prepares it, and the Judge routine tests the
 * body once a frame until it reports or finds deleted_ set. That flag matters because a destroyed
 * component can stay on its object for the rest of the frame, so the lookups skip a judgement that
 * carries it.
 */
#include "game/ropes/StopJudgement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "framework/math/TavrinMath.h"
#include "game/ropes/HangTarget3D.h"

namespace {
StopJudgement::StageLink& Link() {
    static StopJudgement::StageLink link;
    return link;
}
}  // namespace

void StopJudgement::SetStageLink(StageLink link) { Link() = std::move(link); }

void StopJudgement::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("radius", radius);
}

// In a bonus stage a landed body at speed 1.6 that moved 0.02 counts as stopped; in another stage
// the same body does not.
bool StopJudgement::IsStopped(bool landed, float speed, bool isBonusStage, float moved) {
    if (!landed) return false;
    if (speed < StopSpeed) return true;
    return isBonusStage && moved < StopDistance;
}

// The comparison is strict, so one frame at exactly 1.5 puts the time back to 0. At 0.02 s a
// frame, about 100 slow frames in a row reach RestReportTime.
float StopJudgement::NextRestTime(float rest, bool held, float speed, float dt) {
    return !held && speed < StopSpeed ? rest + dt : 0.0f;
}

void StopJudgement::Act(float bodyRadius) {
    radius = bodyRadius * 0.5f;
    // Fetched before the routine starts, since Judge reads it. Without a rigidbody the speed
    // counts as 0, so such a body is stopped as soon as it has landed.
    myRb.Reset(GetComponent<engine::Rigidbody>());
    StartRoutine(Judge());
}

void StopJudgement::Delete() {
    if (deleted_) return;
    deleted_ = true;
    if (auto* body = GetComponent<HangTarget3D>()) body->ReleasedStopJudgement();
    engine::Object::Destroy(this);
}

engine::Routine StopJudgement::Judge() {
    co_await engine::NextFrame{};
    const bool isBonusStage = Link().isBonusStage && Link().isBonusStage();
    engine::Vector3 prevPos = transform()->position();
    // The second wait gives the body one frame to move away from prevPos before the first test.
    co_await engine::NextFrame{};
    float rest = 0.0f;
    while (!deleted_) {
        const engine::Vector3 pos = transform()->position();
        const bool landed = TavrinMath::IsLand(pos, radius);
        const float speed = myRb ? myRb->velocity().magnitude() : 0.0f;
        float moved = 0.0f;
        if (landed && speed >= StopSpeed && isBonusStage) {
            moved = (pos - prevPos).magnitude();
            prevPos = pos;
        }
        if (IsStopped(landed, speed, isBonusStage, moved)) {
            // Reported before Delete, so IsWatching still counts this body during the callback,
            // unlike in the rest-time report below.
            if (Link().onStopped) Link().onStopped();
            Delete();
            co_return;
        }
        // A body held still on purpose (kinematic) is not resting.
        const HangTarget3D* body = GetComponent<HangTarget3D>();
        const bool held = (body && body->IsHang()) || (myRb && myRb->isKinematic());
        rest = NextRestTime(rest, held, speed, engine::Time::deltaTime());
        if (rest >= RestReportTime) {
            // Released first: the stage's search for bodies still in play
            // must not count this one, which has not landed.
            Delete();
            if (Link().onStopped) Link().onStopped();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool StopJudgement::IsWatching(const HangTarget3D& body) {
    for (const auto& c : body.gameObject()->components()) {
        const auto* judgement = dynamic_cast<const StopJudgement*>(c.get());
        if (judgement && !judgement->deleted_) return true;
    }
    return false;
}

StopJudgement* StopJudgement::AttachTo(HangTarget3D& body) {
    for (auto* existing : body.GetComponents<StopJudgement>())
        if (!existing->deleted_) return existing;
    auto* judgement = body.gameObject()->AddComponent<StopJudgement>();
    judgement->Act(body.radius);
    return judgement;
}

void StopJudgement::DetachFrom(HangTarget3D& body) {
    // Unlike Delete this does not call ReleasedStopJudgement on the body. Setting deleted_ makes a
    // waiting Judge leave its loop without a report.
    for (auto* judgement : body.GetComponents<StopJudgement>()) {
        judgement->deleted_ = true;
        engine::Object::Destroy(judgement);
    }
}
