#pragma once
// The one coin keeper. The balance itself is the user record's coin
// "VirtualCoin" (saved and flushed with the record on every earn and every
// successful spend); this keeper adds the amount the screens show, which runs
// ahead of the saved balance while a payout is under way, and the coins of
// the level in play, which stay in memory until they are committed.
//
//   MoneyManager::Instance()->EarnOnSilent(10);   // a gold pin knocked
//   MoneyManager::Instance()->SaveEarnMoney();    // the level's coins paid out
//
// Earning stops at the shown ceiling of 1,000,000 (one earn that starts at
// 999,999 or below may carry the amount past it). Main thread only.

#include <cstdint>

#include "engine/core/Event.h"
#include "framework/core/SingletonComponent.h"

namespace Lumetta {
class UserDataManager;
}

namespace Tavrin {

class MoneyManager : public SingletonComponent<MoneyManager> {
public:
    static constexpr const char* Key = "VirtualCoin";
    // The most a screen shows; amounts above it count as full.
    static constexpr int64_t MaxShownAmount = 999999;

    MoneyManager() { SetFrameHooks(0); }

    void Awake() override;

    // Reads the saved balance into the shown amount and publishes it.
    void Prepare();
    // Calls every listener with the shown amount.
    void UpdateMoney();

    // The shown amount.
    int64_t CurrentAmount() const { return viewedCurrentAmount; }
    // The saved balance.
    int64_t SavedAmount() const;
    bool IsMaxMoney() const { return viewedCurrentAmount > MaxShownAmount; }
    // Coins of this level not yet committed.
    int32_t TotalEarnMoney() const { return totalEarnMoney; }

    // Shown at once and kept for the next commit; nothing is saved.
    void EarnOnView(int32_t value);
    // Kept for the next commit only; not shown.
    void EarnOnSilent(int32_t value);
    // Never below 0.
    void DecreaseTotalEarnMoney(int32_t value);
    void ResetEarnMoney() { totalEarnMoney = 0; }
    // Commits the kept coins to the saved balance and shows the result.
    void SaveEarnMoney();
    // Earns on the saved balance directly.
    void Earn(int32_t value);

    bool IsEnoughMoney(int32_t idealAmount) const { return SavedAmount() >= idealAmount; }
    bool IsEnoughMoneyOnView(int32_t idealAmount) const { return viewedCurrentAmount >= idealAmount; }
    // 0 succeeds without saving. A spend the balance does not cover fails,
    // changes nothing and publishes nothing; the shown amount is re-read
    // from the saved balance in both cases.
    bool SpendMoney(int32_t amount);

    // Called with the shown amount whenever it is published.
    engine::Event<int64_t> onUpdateAmountAction;

private:
    static Lumetta::UserDataManager* Users();
    // False, with a line in the log, once the shown amount is at the ceiling.
    bool CanEarn(int32_t value) const;

    int64_t viewedCurrentAmount = 0;
    int32_t totalEarnMoney = 0;
};

}  // namespace Tavrin
