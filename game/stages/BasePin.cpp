/*
 * Pays for knocked pins and dresses them at start. Both paying pins credit their coins silently
 * before the base class handles the knock, and GoldPin's own Start hangs a pooled glitter on the
 * model instead of refreshing it.
 */
#include "game/stages/BasePin.h"

#include "engine/core/GameObject.h"
#include "framework/economy/MoneyManager.h"
#include "framework/pooling/ObjectPutter.h"

void BasePin::Start() { UpdateModel(); }

void BasePin::UpdateModel() {
    if (TargetModel* m = model.get()) m->ChangeModel();
}

void CrownPin::OnKnock() {
    if (auto* money = Tavrin::MoneyManager::Instance()) money->EarnOnSilent(earnCoinAmount);
    BasePin::OnKnock();
}

void CrownPin::OnRetry() {
    // Only a pin counted as knocked gives its coins back, so this has to run before OnRefrash
    // clears the flag.
    if (!isCollided) return;
    if (auto* money = Tavrin::MoneyManager::Instance()) money->DecreaseTotalEarnMoney(earnCoinAmount);
}

void GoldPin::Start() {
    TargetModel* m = model.get();
    auto* putter = Tavrin::ObjectPutter::Instance();
    if (!m || !putter) return;
    engine::Transform* glitter = putter->PutObject(Tavrin::SpawnerType::Effect, Tavrin::ObjectType::GlitterEffect, true);
    if (!glitter) return;
    // Parented first, so that the scale and the 0.8 offset are measured in the model's space.
    glitter->SetParent(m->transform(), false);
    glitter->SetLocalScale(engine::Vector3::one);
    glitter->SetLocalPosition(engine::Vector3::up * 0.8f);
}

void GoldPin::OnKnock() {
    if (auto* money = Tavrin::MoneyManager::Instance()) money->EarnOnSilent(earnCoinAmount);
    Target3d::OnKnock();
}
