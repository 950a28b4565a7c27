#include "game/gimmicks/LuckyBoxObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/gimmicks/GimmickStageLink.h"

using engine::Vector3;

void LuckyBoxObj::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("model", model);
    v("getEffect", getEffect);
}

bool LuckyBoxObj::IsCollector(const engine::Collider& other) {
    const engine::GameObject* go = other.gameObject();
    return go->CompareTag("StageObject") || go->CompareTag("Target") ||
           go->layer() == engine::LayerMask::NameToLayer("StageObject");
}

void LuckyBoxObj::Start() {
    Activate();
    if (GimmickStageLink::CanHideLuckyBox()) Deactivate();
}

void LuckyBoxObj::Update() {
    if (engine::Transform* m = model.get())
        m->Rotate(Vector3::up, SpinSpeed * engine::Time::deltaTime(), engine::Space::World);
}

void LuckyBoxObj::OnTriggerEnter(engine::Collider& other) {
    if (isTaken_ || !IsCollector(other)) return;
    isTaken_ = true;
    if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
    GimmickStageLink::GetLuckyBox();
    PlayEffect();
    if (Tavrin::BaseEffect* effect = getEffect.get()) effect->Emit(GetParticleCount);
}

void LuckyBoxObj::PlayEffect() {
    engine::Ref<LuckyBoxObj> self(this);
    UpdateWorldRotation(Vector3::zero, Vector3(0.0f, 360.0f, 0.0f), 0.3f);
    MoveWorldPos(MyWorldPos() + Vector3::up * 4.0f, 0.3f, [self] {
        if (!self) return;
        self->ChangeScale(Vector3::one, Vector3::zero, 0.2f, [self] {
            if (!self) return;
            self->ChangeScale(Vector3::zero, Vector3::zero, 1.0f, [self] {
                if (self) self->Deactivate();
            });
        });
    });
}

ENGINE_REGISTER_TYPE(LuckyBoxObj)
