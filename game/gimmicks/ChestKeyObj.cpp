#include "game/gimmicks/ChestKeyObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "feedback/TavrinVibration.h"
#include "game/gimmicks/GimmickStageLink.h"
#include "game/gimmicks/LuckyBoxObj.h"

using engine::Vector3;

void ChestKeyObj::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("effect", effect);
    v("getEffect", getEffect);
}

void ChestKeyObj::Start() {
    if (auto* renderer = GetComponentInChildren<engine::MeshRenderer>()) model.Reset(renderer->transform());
    Activate();
    if (GimmickStageLink::HasChestKey()) Deactivate();
    if (Tavrin::BaseEffect* idle = effect.get()) idle->Play();
}

void ChestKeyObj::Update() {
    if (engine::Transform* m = model.get())
        m->Rotate(Vector3::up, SpinSpeed * engine::Time::deltaTime(), engine::Space::World);
}

void ChestKeyObj::OnTriggerEnter(engine::Collider& other) {
    if (isTaken_ || !LuckyBoxObj::IsCollector(other)) return;
    isTaken_ = true;
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    GimmickStageLink::GetChestKey();
    PlayEffect();
    if (Tavrin::BaseEffect* idle = effect.get()) idle->Stop();
    if (auto* vibration = TavrinVibration::Instance()) vibration->Vibrate(TavrinVibration::Type::MEDIUM, 0.08f, 2);
    if (Tavrin::BaseEffect* burst = getEffect.get()) burst->Emit(GetParticleCount);
}

void ChestKeyObj::PlayEffect() {
    engine::Ref<ChestKeyObj> self(this);
    UpdateWorldRotation(Vector3::zero, Vector3(0.0f, 360.0f, 0.0f), 0.3f);
    MoveWorldPos(MyWorldPos() + Vector3::up * 4.0f, 0.3f, [self] {
        if (!self) return;
        self->ChangeScale(Vector3::one, Vector3::zero, 0.2f, [self] {
            if (self) self->Deactivate();
        });
    });
}

ENGINE_REGISTER_TYPE(ChestKeyObj)
