/*
 * Sets the physical values of the ball's body and rebuilds its model from the current skin. Init
 * does both; SetUp and UpdateBallSkin redo only the model, so a skin can change without the body
 * being touched.
 */
#include "game/ropes/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/SphereCollider.h"
#include "game/skins/ShopSkin.h"
#include "game/skins/SkinDataManager.h"

using engine::Vector3;

void Ball::Fields(engine::FieldVisitor& v) {
    HangTarget3D::Fields(v);
    v("mass", mass);
    v("ballMat", ballMat);
    v("ignoreFrameOut", ignoreFrameOut);
    v("ballModel", ballModel);
}

void Ball::Init() {
    if (engine::Rigidbody* rb = myRb.get()) {
        rb->SetAngularVelocity(Vector3::zero);
        rb->SetAngularDrag(0.01f);
        rb->SetMass(mass);
        rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ);
    }
    UpdateBallSkin();
}

void Ball::UpdateBallSkin() {
    if (BallModel* old = ballModel.get()) {
        // Off at once so the old collider does not linger until the frame ends.
        old->gameObject()->SetActive(false);
        engine::Object::Destroy(old->gameObject());
    }
    ballModel.Reset();
    auto* skins = SkinDataManager::Instance();
    engine::GameObject* skin = skins ? skins->GetCurrentSkin() : nullptr;
    // The old model is already gone by now, so without a skin ballModel stays null and users of it
    // must check.
    if (!skin) return;
    engine::GameObject* model = engine::Object::Instantiate(skin, transform(), false);
    model->transform()->SetLocalPosition(Vector3::zero);
    model->SetActive(true);

    auto* collider = model->AddComponent<engine::SphereCollider>();
    ballModel.Reset(model->GetComponent<BallModel>());
    // A skin need not bring its own BallModel; one added here has needReSize true, so its collider
    // is reset below.
    if (!ballModel) ballModel.Reset(model->AddComponent<BallModel>());
    if (ballModel->needReSize) {
        // UpdateSize scales the model afterwards and the collider with it: under an unscaled ball,
        // radius 2 and base scale one give a world radius of 1.
        collider->SetRadius(0.5f);
        collider->SetCenter(Vector3::zero);
    }
    if (engine::PhysicMaterial* mat = ballMat.get()) collider->SetSharedMaterial(mat);
    const ShopSkin* shop = model->GetComponent<ShopSkin>();
    ballModel->UpdateSize(radius, shop ? shop->BaseScale() : Vector3::one);
    // Repeated on each rebuild, because the cleared tag went with the old model.
    if (ignoreFrameOut) ballModel->IgnoreFrameOut();
}

void Ball::UpdateBallModelState(bool isEnable) {
    if (BallModel* model = ballModel.get()) model->SetEnabled(isEnable);
}
