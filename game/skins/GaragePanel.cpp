/*
 * Ties the skin pages to the player's coins: the kind of the current page decides which controls
 * appear, and the random unlock trades coins for a skin. Show ends with UpdateUnlockCondition,
 * which reads the page kind afresh on each call and so has to run again after a page change. The
 * count getters pass through to skinGroupControl and give 0 without one.
 */
#include "game/skins/GaragePanel.h"

#include "engine/core/GameObject.h"
#include "framework/core/PersistentEvent.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/economy/MoneyManager.h"
#include "services/app/EncryptedPrefs.h"

void GaragePanel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("currentCoinText", currentCoinText);
    v("skinGroupControl", skinGroupControl);
    v("unlockRandomButton", unlockRandomButton);
    v("coinEffect", coinEffect);
    v("movieButton", movieButton);
    v("chestKeyUI", chestKeyUI);
    v("boxUI", boxUI);
}

void GaragePanel::Prepare() {
    // Later calls return here, so the pages and keys are set up once.
    if (prepared) return;
    prepared = true;
    if (skinGroupControl) skinGroupControl->Prepare();
    if (chestKeyUI) chestKeyUI->Prepare();
}

void GaragePanel::Show() {
    if (currentCoinText) currentCoinText->Activate();
    if (unlockRandomButton) unlockRandomButton->Activate();
    if (skinGroupControl) skinGroupControl->Show();
    UpdateUnlockCondition();
}

void GaragePanel::Hide() {
    if (currentCoinText) currentCoinText->Deactivate();
    if (unlockRandomButton) unlockRandomButton->Deactivate();
}

void GaragePanel::UpdateUnlockCondition() {
    // Without a page control the panel behaves as on a coins page.
    const SkinGroupType kind = skinGroupControl ? skinGroupControl->GetCurrentSkinGroupType() : SkinGroupType::Coin;
    const bool coins = kind == SkinGroupType::Coin;
    if (chestKeyUI) {
        if (kind == SkinGroupType::ChestKey) chestKeyUI->Show();
        else chestKeyUI->Hide();
    }
    if (boxUI) {
        if (kind == SkinGroupType::Box) boxUI->Show();
        else boxUI->Hide();
    }
    for (Tavrin::ButtonParts* button : {static_cast<Tavrin::ButtonParts*>(unlockRandomButton.get()), movieButton.get()}) {
        if (!button) continue;
        if (coins) {
            button->Show();
            // Enable comes before the UpdateState call below, which has the last word on the
            // unlock button.
            button->Enable();
        } else {
            button->Hide();
            button->Ignore();
        }
    }
    // Taps on the unlock follow what the balance covers.
    if (coins && unlockRandomButton) unlockRandomButton->UpdateState();
}

void GaragePanel::OnTapRandomUnlock() {
    UnlockRandomButton* button = unlockRandomButton.get();
    SkinGroupControl* control = skinGroupControl.get();
    if (!button || !control) return;
    const int32_t price = button->CurrentPrice();
    Tavrin::MoneyManager* money = Tavrin::MoneyManager::Instance();
    // These checks come before anything is written: a roulette still turning, a short balance or a
    // page with nothing to win ends the tap at no cost.
    if (control->IsUnlocking() || !money->IsEnoughMoney(price) || !control->CanRandomUnlock()) return;
    // The coins, the skin they win and the paid-unlock count land in one
    // save; the roulette then only shows the win, so a process killed while
    // it turns keeps the skin the coins paid for.
    bool paid = false;
    // The lambda works on locals by reference and reports through paid, which is read as soon as
    // Commit returns.
    Lumetta::IOUtility::EncryptedPrefs::Commit([&] {
        if (!money->SpendMoney(price)) return;
        // A draw that wins nothing returns the price within the same commit. With 500 coins and a
        // price of 300 the balance goes from 500 to 200 and back to 500, and OnPaid is not
        // reached.
        if (!control->DrawRandomUnlock()) {
            money->EarnBehindView(price);
            money->ShowSaved(price);
            return;
        }
        button->OnPaid();
        paid = true;
    });
    // Still false after a refused payment or a refund, so neither starts the roulette.
    if (!paid) return;
    control->StartRandomUnlock();
    button->Stop();
}

void GaragePanel::OnTapMovie() {
    // The reward comes through a callback, and the panel may be gone by then. The callback
    // therefore holds a reference and checks it, where a captured this could dangle.
    engine::Ref<GaragePanel> self(this);
    Tavrin::LevelClearFlow::ShowRewardedVideo(
        kAddCoinKey,
        [self] {
            GaragePanel* panel = self.get();
            if (!panel) return;
            if (panel->coinEffect) panel->coinEffect->PlayEffect(kMovieCoinBurst);
            Tavrin::MoneyManager::Instance()->Earn(kMovieCoins);
            // The new coins may cover the price now, so the unlock button checks its state again.
            if (panel->unlockRandomButton) panel->unlockRandomButton->UpdateState();
        },
        [] {});
}

int32_t GaragePanel::GetTotalUnlockedAmount() const {
    return skinGroupControl ? skinGroupControl->GetTotalUnlockedAmount() : 0;
}
int32_t GaragePanel::GetTotalItemAmount() const { return skinGroupControl ? skinGroupControl->GetTotalItemAmount() : 0; }
int32_t GaragePanel::GetTotalUnlockedBallAmount() const {
    return skinGroupControl ? skinGroupControl->GetTotalUnlockedBallAmount() : 0;
}
int32_t GaragePanel::GetTotalBallItemAmount() const {
    return skinGroupControl ? skinGroupControl->GetTotalBallItemAmount() : 0;
}
int32_t GaragePanel::GetTotalUnlockedItemAmount(GroupType type) const {
    return skinGroupControl ? skinGroupControl->GetTotalUnlockedItemAmount(type) : 0;
}
int32_t GaragePanel::GetGroupItemAmount(GroupType type) const {
    return skinGroupControl ? skinGroupControl->GetGroupItemAmount(type) : 0;
}
