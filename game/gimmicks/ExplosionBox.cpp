/*
 * Blows the box up when a tagged body hits it hard enough. OnCollisionEnter measures the impact,
 * finds pins and stage bodies in two separate searches and pushes them, then calls Explode.
 * Explode marks the box as spent, starts the effect, sound and vibration, and switches the box off
 * last.
 */
#include "game/gimmicks/ExplosionBox.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "feedback/TavrinVibration.h"
#include "feedback/ThisSoundManager.h"
#include "framework/effects/BaseEffect.h"
#include "framework/math/ObjectSearcher.h"
#include "framework/pooling/ObjectPutter.h"
#include "game/gimmicks/GimmickStageLink.h"
#include "game/ropes/HangTarget3D.h"
#include "game/ropes/StageObject.h"

using engine::Vector3;

namespace {

// Colliders of one layer within a sphere. A search without a result becomes an empty list, so
// callers can loop over it unchecked.
std::vector<engine::Collider*> Around(const Vector3& center, float radius, const char* layer) {
    auto found = Tavrin::ObjectSearcher::GetObject(Tavrin::ObjectSearcher::Form::Sphere, center,
                                                   Vector3(radius, radius, radius), Vector3::zero,
                                                   engine::LayerMask::GetMask({layer}));
    return found ? std::move(*found) : std::vector<engine::Collider*>{};
}

// Drops nulls and repeats. A body with several colliders turns up several times in a search and
// would otherwise be pushed once for each.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

void ExplosionBox::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("explodeRadius", explodeRadius);
    v("minExplodePower", minExplodePower);
    v("maxExplodePower", maxExplodePower);
    v("giveStopJudgementOnExplodedStageObj", giveStopJudgementOnExplodedStageObj);
    v("eraseStopJudgementOnExplodedStageObj", eraseStopJudgementOnExplodedStageObj);
}

void ExplosionBox::Awake() {
    MapObject::Awake();
    myRb.Reset(GetComponent<engine::Rigidbody>());
}

void ExplosionBox::OnCollisionEnter(const engine::Collision& collision) {
    // Several contacts can arrive in one step; the box blows up once.
    if (exploded_) return;
    const engine::GameObject* other = collision.gameObject();
    if (!other || !(other->CompareTag("Target") || other->CompareTag("StageObject"))) return;
    float speed = collision.relativeVelocity().magnitude();
    // The larger speed decides: a relative speed of 2 with the box itself moving at 5 counts as 5.
    // Without a rigidbody the relative speed stands alone.
    if (const engine::Rigidbody* rb = myRb.get()) speed = std::max(speed, rb->velocity().magnitude());
    if (speed < MinImpactSpeed) return;

    const Vector3 center = transform()->position();
    // Both groups are pushed before Explode, which switches this box off.
    for (engine::Behaviour* target : GetAroundTargets()) {
        const Vector3 direction = target->transform()->position() - center;
        GimmickStageLink::Knock(*target, direction, PowerAt(direction));
    }
    for (StageObject* body : GetAroundStageObjects()) {
        const Vector3 direction = body->transform()->position() - center;
        body->Push(direction, PowerAt(direction), giveStopJudgementOnExplodedStageObj,
                   eraseStopJudgementOnExplodedStageObj);
    }
    Explode();
}

float ExplosionBox::PowerAt(const Vector3& offset) const {
    const float rate = explodeRadius > 0.0f ? engine::Mathf::Clamp01(offset.magnitude() / explodeRadius) : 1.0f;
    return engine::Mathf::Lerp(minExplodePower, maxExplodePower, rate);
}

std::vector<engine::Behaviour*> ExplosionBox::GetAroundTargets() const {
    std::vector<engine::Behaviour*> targets;
    for (engine::Collider* collider : Around(transform()->position(), SearchRadius(), "Target"))
        AddOnce(targets, GimmickStageLink::TargetOf(*collider));
    return targets;
}

std::vector<StageObject*> ExplosionBox::GetAroundStageObjects() const {
    std::vector<StageObject*> bodies;
    for (engine::Collider* collider : Around(transform()->position(), SearchRadius(), "StageObject"))
        if (engine::Transform* parent = collider->transform()->parent())
            AddOnce(bodies, parent->gameObject()->GetComponent<StageObject>());
    return bodies;
}

void ExplosionBox::Explode() {
    // Set before anything else, so a further contact returns early in OnCollisionEnter.
    exploded_ = true;
    const Vector3 at = transform()->position();
    if (auto* putter = Tavrin::ObjectPutter::Instance())
        if (engine::Transform* effect =
                putter->PutObject(Tavrin::SpawnerType::Effect, Tavrin::ObjectType::ExplosionEffect, false)) {
            // The callback runs later, when the effect object may be gone, so it keeps its own Ref
            // and checks it before switching the object off.
            engine::Ref<engine::GameObject> pooled(effect->gameObject());
            auto done = [pooled] {
                if (engine::GameObject* go = pooled.get()) go->SetActive(false);
            };
            if (auto* base = effect->gameObject()->GetComponent<Tavrin::BaseEffect>()) base->Play(done, at);
            else effect->SetPosition(at);
        }
    if (auto* sound = ThisSoundManager::Instance())
        sound->Play(AudioClipType::Explode, Tavrin::SoundType::SE, Tavrin::SoundManager::Space::TwoD, 0, 0.4f);
    if (auto* vibration = TavrinVibration::Instance()) vibration->Vibrate(TavrinVibration::Type::MEDIUM, 0.06f, 6);
    // Released while the box is still active, before the line below switches it off.
    if (auto* hang = GetComponent<HangTarget3D>()) hang->ReleaseAll();
    gameObject()->SetActive(false);
}
