/*
 * Keeps the coin amount on view apart from the amount saved in the user record, so coins can be
 * counted up on screen before or after they are saved. EarnOnView and EarnOnSilent gather coins
 * that SaveEarnMoney writes in one go, while Earn saves at once. EarnBehindView saves without
 * moving the view, which ShowSaved then brings up in steps.
 */
#include "framework/economy/MoneyManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "services/app/UserDataManager.h"

namespace Tavrin {

using Lumetta::UserDataManager;

void MoneyManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructureType::Manager);
    Prepare();
}

// Looked up on every use rather than kept: the coin record is an element of
// the user record's list, which a reload of the record replaces.
UserDataManager* MoneyManager::Users() { return UserDataManager::Instance(); }

void MoneyManager::Prepare() {
    viewedCurrentAmount = SavedAmount();
    UpdateMoney();
}

void MoneyManager::UpdateMoney() {
    if (!onUpdateAmountAction.empty()) onUpdateAmountAction.Invoke(viewedCurrentAmount);
}

int64_t MoneyManager::SavedAmount() const { return Users()->GetVirtualCoin(Key).Current(); }

bool MoneyManager::CanEarn(int32_t value) const {
    if (viewedCurrentAmount <= MaxShownAmount) return true;
    engine::Log::Info("MoneyManager: earning " + std::to_string(value) + " refused, the shown amount " +
                      std::to_string(viewedCurrentAmount) + " is at the ceiling");
    return false;
}

void MoneyManager::EarnOnView(int32_t value) {
    if (!CanEarn(value)) return;
    viewedCurrentAmount += value;
    totalEarnMoney += value;
    UpdateMoney();
}

void MoneyManager::EarnOnSilent(int32_t value) {
    if (!CanEarn(value)) return;
    totalEarnMoney += value;
}

// Stops at 0: taking 50 from 30 leaves nothing pending, not a debt.
void MoneyManager::DecreaseTotalEarnMoney(int32_t value) { totalEarnMoney = std::max(totalEarnMoney - value, 0); }

void MoneyManager::SaveEarnMoney() {
    if (totalEarnMoney == 0) return;
    UserDataManager* users = Users();
    users->EarnVirtualCoin(Key, totalEarnMoney);
    // Read back rather than added, as EarnOnView has already raised the view. With 100 saved,
    // EarnOnView(20) and EarnOnSilent(5) show 120; saving makes both amounts 125.
    viewedCurrentAmount = users->GetVirtualCoin(Key).Current();
    totalEarnMoney = 0;
    UpdateMoney();
}

void MoneyManager::Earn(int32_t value) {
    if (!CanEarn(value)) return;
    UserDataManager* users = Users();
    users->EarnVirtualCoin(Key, value);
    viewedCurrentAmount = users->GetVirtualCoin(Key).Current();
    UpdateMoney();
}

void MoneyManager::EarnBehindView(int32_t value) {
    if (!CanEarn(value)) return;
    Users()->EarnVirtualCoin(Key, value);
}

void MoneyManager::ShowSaved(int32_t value) {
    // The saved amount is the limit: with 100 shown and 150 saved, steps of 30 show 130 and then
    // 150, not 160.
    viewedCurrentAmount = std::min(viewedCurrentAmount + value, SavedAmount());
    UpdateMoney();
}

bool MoneyManager::SpendMoney(int32_t amount) {
    // A price of zero succeeds without touching the record or calling the listeners.
    if (amount == 0) return true;
    UserDataManager* users = Users();
    const bool spent = users->SpendVirtualCoin(Key, amount);
    viewedCurrentAmount = users->GetVirtualCoin(Key).Current();
    if (!spent) return false;
    UpdateMoney();
    return true;
}

}  // namespace Tavrin
