/*
 * Plays the box's arrival and its opening, and gives out the skin inside. ShowOpening starts a
 * routine that drops the box in and then wobbles it without end until StopOpening; Open is a
 * separate sequence of squash, camera moves and lid that ends in ShowPrize. Ownership and display
 * are split: ClaimPrize unlocks a skin at most once, and ShowPrize places a model for what was
 * claimed.
 */
#include "game/economy/EmptyBox.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/economy/PrizeModel.h"
#include "game/skins/PinSkinDataManager.h"

using engine::Vector3;

void EmptyBox::Fields(engine::FieldVisitor& v) {
    MapObject::Fields(v);
    v("cover", cover);
    v("cameraShaker", cameraShaker);
    v("zoomIn", zoomIn);
    v("zoomOut", zoomOut);
    v("targetCamera", targetCamera);
    v("backGlow", backGlow);
    v("confettiEffect", confettiEffect);
    v("smallConfettiEffect", smallConfettiEffect);
}

void EmptyBox::Awake() {
    MapObject::Awake();
    // The drop, the lid's rise and the prize's place are all measured from these two rest
    // positions.
    restPos = MyLocalPos();
    if (cover) lidRest = cover->MyLocalPos();
}

void EmptyBox::ShowOpening() {
    SetMyLocalPos(restPos + Vector3(0.0f, kDropHeight, 0.0f));
    gameObject()->SetActive(true);
    // Opening never finishes by itself, so a second call must stop the running one, or two
    // routines would drive the same scale.
    StopRoutine(openingCor);
    openingCor = StartRoutine(Opening());
}

void EmptyBox::StopOpening() {
    StopRoutine(openingCor);
    if (smallConfettiEffect) smallConfettiEffect->Stop();
}

engine::Routine EmptyBox::Opening() {
    if (backGlow) backGlow->Hide();
    MoveLocalPos(restPos, 0.5f);
    ChangeScale({0.3f, 1.3f, 0.3f}, {0.5f, 1.0f, 0.5f}, 0.35f);
    co_await engine::Seconds{0.35f};
    ChangeScale({0.5f, 1.0f, 0.5f}, {1.3f, 0.3f, 1.3f}, 0.35f);
    // The squash lasts 0.35 s, waited for as 0.15 and then 0.2 so that the glow can come on
    // partway.
    co_await engine::Seconds{0.15f};
    if (backGlow) {
        backGlow->Show();
        backGlow->ChangeRollSpeed(25);
    }
    co_await engine::Seconds{0.2f};
    const Vector3 rest(kRestScale, kRestScale, kRestScale);
    ChangeScale({1.3f, 0.3f, 1.3f}, rest, 0.2f);
    co_await engine::Seconds{0.2f};
    co_await engine::Seconds{1.5f};
    if (smallConfettiEffect) smallConfettiEffect->Play();
    for (;;) {
        const float r = engine::Random::Range(0.025f, 0.25f);
        // Trades height for width: with r at 0.1 the box is 0.1 larger in x and z and 0.1 lower in
        // y.
        const Vector3 wide(kRestScale + r, kRestScale - r, kRestScale + r);
        ChangeScale(rest, wide, 0.3f);
        co_await engine::Seconds{0.3f};
        ChangeScale(wide, rest, 0.3f);
        co_await engine::Seconds{0.3f};
        co_await engine::Seconds{engine::Random::Range(1.0f, 2.0f)};
    }
}

engine::Routine EmptyBox::Open() {
    Tavrin::ChestRoom::BackGlow* glow = backGlow.get();
    if (glow) {
        glow->SetRolling(false);
        glow->ChangeRollSpeed(70);
    }
    ChangeScale({kRestScale, kRestScale, kRestScale}, {1.0f, 0.4f, 1.0f}, 1.5f);
    co_await engine::Seconds{1.0f};
    if (cameraShaker) {
        const std::array<float, 2> shake{0.15f, 2.0f};
        cameraShaker->PlayAction(shake);
    }
    // Read once before the zooms, so both targets are worked out from the same size: 5 gives 4 and
    // then 6.
    const float size = targetCamera ? targetCamera->orthographicSize() : 0.0f;
    if (zoomIn && targetCamera) {
        const std::array<float, 2> in{0.5f, size - 1.0f};
        zoomIn->PlayAction(in);
    }
    co_await engine::Seconds{2.0f};
    if (zoomOut && targetCamera) {
        const std::array<float, 2> out{0.25f, size + 1.0f};
        zoomOut->PlayAction(out);
    }
    ChangeScale({1.1f, 0.4f, 1.1f}, {kRestScale, kRestScale, kRestScale}, 0.25f);
    if (cover) cover->MoveLocalPos(lidRest, lidRest + Vector3(0.0f, kLidRise, 0.0f), 0.3f);
    if (glow) {
        glow->ChangeSize({1000.0f, 1000.0f});
        glow->SetRolling(true);
    }
    if (confettiEffect) confettiEffect->Play();
    opened = true;
    ShowPrize();
}

const SkinInfo* EmptyBox::GetPrizeInfo(GroupType& outType) const {
    PinSkinDataManager* pins = PinSkinDataManager::Instance();
    const SkinInfo* info = pins ? pins->GetNotUnlockSkin(1) : nullptr;
    outType = info ? GroupType::Pin2 : GroupType::Skin;
    return info;
}

void EmptyBox::ClaimPrize() {
    if (claimed) return;
    // Set before the lookup: once a skin is unlocked, GetPrizeInfo can return a different one, so
    // a second claim would give a second prize.
    claimed = true;
    GroupType type = GroupType::Skin;
    prizeInfo = GetPrizeInfo(type);
    // Every box-group skin owned: the box is empty.
    if (!prizeInfo) return;
    PinSkinDataManager* pins = PinSkinDataManager::Instance();
    if (!pins) return;
    pins->Unlock(GroupType::Pin2, prizeInfo->name);
    pins->UpdateCurrentSkin(SkinData(GroupType::Pin2, prizeInfo->id, 0));
    prizeName = prizeInfo->name;
}

void EmptyBox::ShowPrize() {
    ClaimPrize();
    if (!prizeInfo || prizeModel) return;
    // Placed under the box's parent, the space restPos is measured in, so the box's own scaling
    // does not reach the model.
    engine::GameObject* model =
        PrizeModel::Place(*prizeInfo, transform()->parent(), restPos + Vector3(0.0f, kPrizeHeight, 0.0f), 1.0f,
                          {0.0f, -45.0f, 0.0f});
    prizeModel.Reset(model ? model->transform() : nullptr);
}
