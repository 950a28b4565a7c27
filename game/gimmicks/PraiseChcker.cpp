#include "game/gimmicks/PraiseChcker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gimmicks/PraiseManager.h"

namespace {

// The time at which the bodies stand where they are now. Bodies move in
// physics steps while frames run at their own rate (two frames hold one or
// two steps), so the step clock, not the frame clock, matches the distance
// covered; inside a step's messages the bodies already stand at its end.
float PoseTime() {
    const float stepped = engine::Time::fixedTime();
    return engine::Time::inFixedTimeStep() ? stepped + engine::Time::fixedDeltaTime() : stepped;
}

}  // namespace

void PraiseChcker::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("wordType", wordType);
    v("isAlways", isAlways);
    v("isOnlyOnce", isOnlyOnce);
}

void PraiseChcker::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("StageObject")) return;
    if (isAlways) {
        Show(other.transform()->position());
        return;
    }
    StartRoutine(CalcSpeed(other.transform()));
}

engine::Routine PraiseChcker::CalcSpeed(engine::Transform* opp) {
    if (!opp) co_return;
    engine::Ref<engine::Transform> watched(opp);
    const engine::Vector3 from = opp->position();
    const float since = PoseTime();
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::Transform* now = watched.get();
    const float elapsed = PoseTime() - since;
    if (!now || elapsed <= 0.0f) co_return;
    const float speed = (now->position() - from).magnitude() / elapsed;
    // Positions and times in float lose a few units in the last place; a
    // ball at exactly the praise speed must not miss by them.
    if (speed >= PraiseSpeed - SpeedTolerance) Show(now->position());
}

void PraiseChcker::Show(const engine::Vector3& /*pos*/) {
    if (auto* manager = PraiseManager::Instance()) manager->Praise(transform()->position(), WordToStr(wordType));
    if (isOnlyOnce)
        if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}

std::string PraiseChcker::WordToStr(PraiseWord word) {
    if (word == PraiseWord::RANDOM) word = static_cast<PraiseWord>(engine::Random::Range(1, 4));
    switch (word) {
        case PraiseWord::YEAH: return "Yeah!";
        case PraiseWord::COOL: return "Cool!";
        case PraiseWord::WOOHOO: return "Woohoo!";
        case PraiseWord::YEAAAH: return "Yeaaah!";
        case PraiseWord::COOOOL: return "Cooool!";
        case PraiseWord::HOOOO: return "Hoooo!";
        case PraiseWord::STRIKE: return "Strike!";
        default: return "";
    }
}
