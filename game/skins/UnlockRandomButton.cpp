/*
 * Prices the random unlock by how many were paid for so far. The count is kept in encrypted
 * preferences and loaded on first need; the price is always derived from it through PriceFor.
 * UpdatePrice refreshes price, text and usability together, while OnPaid changes just the count
 * and price, so the display follows at the next UpdatePrice.
 */
#include "game/skins/UnlockRandomButton.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "framework/economy/MoneyManager.h"
#include "services/app/EncryptedPrefs.h"

using Lumetta::IOUtility::EncryptedPrefs;
using Tavrin::MoneyManager;

// Counts beyond the ladder keep paying its last step, and a negative count pays the first.
int32_t UnlockRandomButton::PriceFor(int32_t count) {
    const int32_t last = static_cast<int32_t>(kPriceLadder.size()) - 1;
    return kPriceLadder[static_cast<size_t>(std::clamp(count, 0, last))];
}

void UnlockRandomButton::Fields(engine::FieldVisitor& v) {
    ButtonParts::Fields(v);
    v("priceText", priceText);
    v("shine", shine);
    v("guardImage", guardImage);
}

void UnlockRandomButton::Awake() {
    ButtonParts::Awake();
    loaded = false;
    EnsureLoaded();
}

// Loads on demand because another object may ask for the price before this button has woken.
void UnlockRandomButton::EnsureLoaded() const {
    if (loaded) return;
    loaded = true;
    useCount = EncryptedPrefs::LoadEncryptedInt(key, 0);
    currentPrice = PriceFor(useCount);
}

void UnlockRandomButton::OnEnable() {
    ButtonParts::OnEnable();
    ShowPrice();
    UpdateState();
}

void UnlockRandomButton::UpdateCurrentPrice() {
    EnsureLoaded();
    currentPrice = PriceFor(useCount);
}

void UnlockRandomButton::ShowPrice() {
    if (!priceText) return;
    EnsureLoaded();
    // The text is a child: on activation it may not have woken yet.
    engine::Runtime::Get().EnsureAwake(priceText.get());
    priceText->UpdateText(std::to_string(currentPrice));
}

// The group is ignored: all pages share one count and one price.
void UnlockRandomButton::UpdatePrice(GroupType /*groupType*/) {
    UpdateCurrentPrice();
    ShowPrice();
    UpdateState();
}

void UnlockRandomButton::UpdateState() {
    // The animation is stopped and reset first, so each branch starts from the rest pose.
    Stop();
    if (CanUse()) {
        if (gameObject()->activeInHierarchy())
            appealCor = StartRoutine(Appeal::Play(engine::Ref<Tavrin::UIParts>(this), shine, kAppeal));
        UpdateRaycastTarget(true);
        if (guardImage) guardImage->Hide();
    } else {
        transform()->SetLocalScale(engine::Vector3::one);
        UpdateRaycastTarget(false);
        if (guardImage) guardImage->Show();
    }
}

bool UnlockRandomButton::CanUse() const { return MoneyManager::Instance()->IsEnoughMoney(CurrentPrice()); }

bool UnlockRandomButton::CanUseOnView() const { return MoneyManager::Instance()->IsEnoughMoneyOnView(CurrentPrice()); }

// Takes no money itself. The raised count is saved at once, so the next price survives a restart.
void UnlockRandomButton::OnPaid() {
    EnsureLoaded();
    ++useCount;
    EncryptedPrefs::SaveEncryptedInt(key, useCount);
    UpdateCurrentPrice();
}

void UnlockRandomButton::Stop() {
    StopRoutine(appealCor);
    Appeal::Reset(this, shine.get());
}
