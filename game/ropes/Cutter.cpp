/*
 * Cuts flat rope links as the moving touch point leaves them. Update carries this object along
 * with the finger and sets the cutting flag, without which OnTriggerExit2D ignores every exit.
 * That callback filters the collider, applies the pause and the limits, and passes an accepted
 * link to CutLink, which breaks the hinge and has the rope's renderer split the rope. Start must
 * run first, since it sets the touch depth and the cut limit the others read.
 */
#include "game/ropes/Cutter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/input/TapUtility.h"
#include "game/ropes/RopePoint.h"
#include "game/ropes/RopeRenderer.h"

using engine::Vector2;
using engine::Vector3;

void Cutter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("useTouch", useTouch);
    v("cutSound", cutSound);
    v("cutFX", cutFX);
    v("limitCutCount", limitCutCount);
    v("maxCutCount", maxCutCount);
    v("limitCutPerObject", limitCutPerObject);
    v("maxCutPerObject", maxCutPerObject);
    v("newMatPerChunk", newMatPerChunk);
    v("perspectiveCam", perspectiveCam);
    v("distanceFromCam", distanceFromCam);
    v("cut", cut);
}

void Cutter::Start() {
    audioSource.Reset(GetComponent<engine::AudioSource>());
    trail.Reset(GetComponent<engine::TrailRenderer>());
    if (engine::TrailRenderer* t = trail.get()) {
        t->SetEnabled(false);
        trailRendTime = t->time;
    }
    // The camera's distance from z = 0 puts touches on the rope plane when the camera is
    // unrotated: a camera at z = -9 gives 9. Without a main camera the designer's value stays.
    if (const engine::Camera* camera = engine::Camera::main())
        distanceFromCam = std::fabs(camera->transform()->position().z);
    // Without a limit the count never rises, so this never stops a cut.
    if (!limitCutCount) maxCutCount = cutCount + 1;
}

Vector3 Cutter::TouchWorld(float depth) {
    const Vector2 screen = Tavrin::TapUtility::GetTouchPosition();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {screen.x, screen.y, 0.0f};
    return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void Cutter::Update() {
    const TouchInfo info = Tavrin::TapUtility::GetTouchInfo();
    if (info == TouchInfo::None) return;
    const Vector3 p = TouchWorld(distanceFromCam);
    // The object jumps to the new touch before the trail is switched on, so no streak is drawn
    // from the end of the previous stroke.
    if (info == TouchInfo::Began) {
        transform()->SetPosition(p);
        if (engine::TrailRenderer* t = trail.get()) t->SetEnabled(true);
        cutting = true;
        return;
    }
    // Clearing the trail keeps the old stroke from showing at the next touch. The object still
    // moves to the final point below, but with the flag down, links left from now on are not cut.
    if (info == TouchInfo::Ended) {
        if (engine::TrailRenderer* t = trail.get()) {
            t->Clear();
            t->SetEnabled(false);
        }
        cutting = false;
    }
    transform()->SetPosition(p);
    preprevPos = prevPos;
    prevPos = currentPos;
    currentPos = {p.x, p.y};
}

Vector3 Cutter::GetPos() const {
    if (perspectiveCam) return TouchWorld(distanceFromCam);
    Vector3 p = TouchWorld(distanceFromCam);
    p.z = -1.0f;
    return p;
}

void Cutter::OnTriggerExit2D(engine::Collider2D& other) {
    const float now = engine::Time::time();
    // One swipe would otherwise cut a run of neighbouring links: after a cut at 3.0 s, an exit at
    // 3.1 s is ignored.
    if (now <= lastCutTime + 0.2f && lastCutTime >= 0.0f) return;
    // CutLink turns a cut link into a trigger, so the first test also stops the same link from
    // being cut twice.
    if (other.isTrigger() || cutCount >= maxCutCount || !cutting) return;
    engine::GameObject* go = other.gameObject();
    engine::Transform* holder = go->transform()->parent();
    if (!holder || !go->CompareTag("rope2D") || !go->GetComponent<engine::HingeJoint2D>()) return;

    // The map holds, for each link holder, the cuts made after the first. With a maximum of 2, the
    // first cut stores 0, the second raises it to 1 and the third is refused; a refusal restarts
    // the pause too.
    if (limitCutPerObject) {
        const int key = holder->gameObject()->GetInstanceID();
        auto it = ropeHash.find(key);
        if (it == ropeHash.end()) {
            ropeHash.emplace(key, 0);
        } else if (it->second < maxCutPerObject - 1) {
            ++it->second;
        } else {
            lastCutTime = now;
            return;
        }
    }
    CutLink(other);
    if (limitCutCount) ++cutCount;
    lastCutTime = now;
}

void Cutter::CutLink(engine::Collider2D& link) {
    engine::GameObject* go = link.gameObject();
    // A sound still playing is left to finish, so quick cuts don't stack copies of it.
    if (engine::AudioSource* source = audioSource.get(); source && cutSound && !source->isPlaying())
        source->PlayOneShot(cutSound.get());
    if (auto* joint = go->GetComponent<engine::HingeJoint2D>()) joint->SetEnabled(false);
    link.SetIsTrigger(true);
    if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    if (engine::GameObject* fx = cutFX.get()) {
        engine::GameObject* copy =
            engine::Object::Instantiate(fx, go->transform()->position(), engine::Quaternion::identity);
        copy->SetActive(true);
        engine::Object::Destroy(copy, 1.0f);
    }
    // The caller has already refused links without a parent, so holder is not null. The renderer
    // sits on the holder and the rope object is the renderer's parent; that object's instance id
    // tells Split which rope was cut.
    engine::Transform* holder = go->transform()->parent();
    if (RopeRenderer* rope = holder->gameObject()->GetComponent<RopeRenderer>()) {
        const RopePoint* point = go->GetComponent<RopePoint>();
        engine::Transform* ropeObject = rope->transform()->parent();
        if (point && ropeObject) rope->Split(point->MyId(), ropeObject->gameObject()->GetInstanceID());
    }
}
