/*
 * Puts a copy of a skin's colour template on a carrier object and animates that carrier. Replace
 * does each swap and reads currentInfo, so a caller that changes the skin sets currentInfo first.
 * Hops and scale changes act on the carrier, not on the copy, so they carry on whichever copy it
 * holds. Show starts two endless routines, one turning the pedestal and one repeating the hop, and
 * Hide stops them.
 */
#include "game/skins/ShowRoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/skins/ShopSkin.h"

using engine::Vector3;

void ShowRoom::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("pedestalTrans", pedestalTrans);
    v("model", model);
    v("praiseEffect", praiseEffect);
    v("guardWindow", guardWindow);
    v("newColorCurve", newColorCurve);
}

void ShowRoom::Replace(int color) {
    if (engine::Transform* old = modelTrans.get()) engine::Object::DestroyImmediate(old->gameObject());
    modelTrans.Reset();
    // Recorded even when the template or carrier is missing and the room stays empty. ChangeColor
    // also checks modelTrans, so the same colour can then be tried again.
    colorId = color;
    engine::GameObject* tpl = currentInfo ? currentInfo->GetColor(color) : nullptr;
    Tavrin::MapObject* carrier = model.get();
    if (!tpl || !carrier) return;
    engine::GameObject* copy = engine::Object::Instantiate(tpl, carrier->transform());
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    t->SetLocalPosition({0.0f, kModelLift, 0.0f});
    t->SetLocalEulerAngles(Vector3::zero);
    t->SetLocalScale(Vector3::one);
    if (auto* shop = copy->GetComponent<ShopSkin>()) shop->BecomeReplica();
    modelTrans.Reset(t);
}

void ShowRoom::Hop() {
    Tavrin::MapObject* carrier = model.get();
    if (!carrier) return;
    // Up in 0.135 s and down in another 0.135 s. The callback holds a Ref, not the raw pointer,
    // because the carrier may be gone by then.
    carrier->MoveLocalPos(Vector3::zero, {0.0f, kHopHeight, 0.0f}, kHopDuration, [ref = engine::Ref<Tavrin::MapObject>(carrier)] {
        if (Tavrin::MapObject* c = ref.get()) c->MoveLocalPos(Vector3::zero, kHopDuration);
    });
}

void ShowRoom::Prepare(const SkinInfo* info) { UpdateModel(info); }

void ShowRoom::UpdateModel(const SkinInfo* info) {
    currentInfo = info;
    Replace(0);
    Hop();
}

void ShowRoom::Show() {
    // Stopping first keeps a repeated Show from running each routine twice; two Rolls would turn
    // the pedestal at 60 degrees per second.
    StopRoutine(rollCor);
    StopRoutine(playCor);
    if (!gameObject()->activeInHierarchy()) return;
    rollCor = StartRoutine(Roll());
    playCor = StartRoutine(Play());
}

void ShowRoom::Hide() {
    StopRoutine(rollCor);
    StopRoutine(playCor);
}

engine::Routine ShowRoom::Roll() {
    for (;;) {
        // Looked up again each frame, so a lost pedestal ends the turning but not the routine.
        // Scaling by deltaTime gives 0.5 degrees a frame at 60 frames per second.
        if (engine::Transform* pedestal = pedestalTrans.get())
            pedestal->Rotate(Vector3::up, kRollSpeed * engine::Time::deltaTime(), engine::Space::Self);
        co_await engine::NextFrame{};
    }
}

engine::Routine ShowRoom::Play() {
    // The idle: a hop every few seconds.
    for (;;) {
        // The wait comes first, so this routine adds no hop right after Show.
        co_await engine::Seconds{3.0f};
        Hop();
    }
}

void ShowRoom::ShowNewSkin(const SkinInfo* info) {
    currentInfo = info;
    Replace(0);
    if (Tavrin::MapObject* carrier = model.get())
        carrier->ChangeScale(Vector3::one, {kNewSkinScale, kNewSkinScale, kNewSkinScale}, 0.5f);
    if (praiseEffect) praiseEffect->Play();
}

void ShowRoom::ChangeColor(int color) {
    if (color == colorId && modelTrans) return;
    Replace(color);
    Hop();
}

void ShowRoom::ChangeNewColor(int color, std::function<void(int)> onFinish) {
    // On an inactive object nothing changes and onFinish is not called.
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(NewColor(color, std::move(onFinish)));
}

// Both arguments are taken by value so that they live in the coroutine through the wait; a
// reference could outlast the caller's object.
engine::Routine ShowRoom::NewColor(int color, std::function<void(int)> onFinish) {
    if (guardWindow) {
        guardWindow->Activate();
        guardWindow->Show();
    }
    // The model swells along the curve while the new colour is made.
    if (Tavrin::MapObject* carrier = model.get())
        carrier->ChangeScale(newColorCurve, {1.2f, 1.2f, 1.2f}, kNewColorDuration);
    co_await engine::Seconds{kNewColorDuration};
    // The carrier is fetched again because it may have been destroyed during the wait. Its scale
    // returns to one before the new copy appears.
    if (Tavrin::MapObject* carrier = model.get()) carrier->SetMyScale(Vector3::one);
    Replace(color);
    Hop();
    if (guardWindow) guardWindow->Hide();
    if (onFinish) onFinish(color);
}
