#include "framework/economy/PayOff.h"
#include "feedback/ThisSoundManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"
#include "feedback/TavrinVibration.h"
#include "framework/core/PersistentEvent.h"
#include "framework/economy/MoneyManager.h"

using engine::Vector3;
using Tavrin::MoneyManager;

void PayOff::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("priceText", priceText);
    v("backGlow", backGlow);
    v("coinEffect", coinEffect);
}

void PayOff::Awake() {
    canvas.Reset(GetComponent<engine::CanvasGroup>());
    ImageParts::Awake();
}

void PayOff::ShowPrice(int64_t amount) {
    if (!priceText) return;
    // The text is a child: on activation it may not have woken yet.
    engine::Runtime::Get().EnsureAwake(priceText.get());
    priceText->UpdateText("+" + std::to_string(amount));
}

void PayOff::OnEnable() {
    ImageParts::OnEnable();
    ShowPrice(MoneyManager::Instance()->TotalEarnMoney());
    if (image) image->SetEnabled(true);
}

void PayOff::OnDisable() {
    ImageParts::OnDisable();
    if (image) image->SetEnabled(false);
}

void PayOff::Show() {
    ChangeScale(Vector3(0.0f, 0.0f, 1.0f), Vector3::one, kShowDuration, [this] {
        if (backGlow) backGlow->Show();
    });
    if (canvas) canvas->SetAlpha(1.0f);
}

void PayOff::Hide() {
    if (canvas) canvas->SetAlpha(0.0f);
    if (backGlow) backGlow->Hide();
}

void PayOff::Pay() {
    if (coinEffect) coinEffect->PlayEffect(kCoinBurst);
    if (ThisSoundManager::HasSoundDevice()) ThisSoundManager::Instance()->PlayFeel(AudioClipType::Coin, 0.8f);
    MoneyManager::Instance()->SaveEarnMoney();
    if (TavrinVibration* vibration = TavrinVibration::Instance())
        vibration->Vibrate(TavrinVibration::Type::LIGHT, 0.07f, 5);
}

void PayOff::Pay(int32_t /*rate*/) {
    MoneyManager* money = MoneyManager::Instance();
    const int32_t total = money->TotalEarnMoney();
    money->EarnOnView((kRewardRate - 1) * total);
    // What will be committed: five times the level's coins, or only the
    // level's coins when the shown amount is at its ceiling and the extra
    // was refused. The screen never promises more than is paid.
    ShowPrice(money->TotalEarnMoney());
    if (coinEffect) coinEffect->PlayEffect(kCoinBurst);
    if (ThisSoundManager::HasSoundDevice()) ThisSoundManager::Instance()->PlayFeel(AudioClipType::Coin, 0.8f);
    money->SaveEarnMoney();
    if (TavrinVibration* vibration = TavrinVibration::Instance())
        vibration->Vibrate(TavrinVibration::Type::MEDIUM, 0.07f, 8);
}
