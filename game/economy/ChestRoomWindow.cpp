/*
 * Runs a visit from the choice of prize to the next level. Activate resets the visit's counters,
 * picks the prize and starts the shuffle; a tap then goes through OnTapChestItem, which draws the
 * contents with GetContents and hands them to OpenChest to pay out and count. useKeyCount is
 * shared state: it sets the odds of the next draw and tells when the ninth chest is open. getPrize
 * keeps the prize from being drawn twice, and leaving, once set, turns away further taps and late
 * video rewards.
 */
#include "game/economy/ChestRoomWindow.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/GameManager.h"
#include "framework/core/PersistentEvent.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/economy/MoneyManager.h"
#include "framework/rooms/ChestKeyManager.h"
#include "game/skins/PinSkinDataManager.h"
#include "services/app/EncryptedPrefs.h"

namespace Tavrin::ChestRoom {

namespace {

// The coin sets the draw picks from.
const std::vector<int32_t> kSetA{10, 15, 20};
const std::vector<int32_t> kSetB{60, 65, 70};
const std::vector<int32_t> kSetC{30, 40, 60};
const std::vector<int32_t> kSetD{80, 85, 90};
const std::vector<int32_t> kSetE{30, 40};

// Both parameters are taken by value so that the routine owns the callback for the whole wait,
// after LateAction has returned.
engine::Routine Late(float duration, std::function<void()> onFinish) {
    co_await engine::Seconds{duration};
    if (onFinish) onFinish();
}

}  // namespace

void ChestRoomWindow::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("chestGroup", chestGroup);
    v("keyList", keyList);
    v("openPhaseCanvasGroup", openPhaseCanvasGroup);
    v("movieButton", movieButton);
    v("okButton", okButton);
    v("noThanksButton", noThanksButton);
    v("prizeItem", prizeItem);
    v("currentCoinText", currentCoinText);
}

void ChestRoomWindow::Off(UIParts* part) {
    if (part) part->Deactivate();
}

void ChestRoomWindow::Activate() {
    useKeyCount = 0;
    getPrize = false;
    coinsWon = 0;
    prizeWon.clear();
    leaving = false;
    // The chests keep this callback, so it holds a Ref and checks it on each tap rather than
    // relying on a bare pointer.
    engine::Ref<ChestRoomWindow> self(this);
    if (chestGroup) chestGroup->Prepare([self](ChestItem* item) {
        if (ChestRoomWindow* window = self.get()) window->OnTapChestItem(item);
    });
    if (keyList) {
        keyList->Activate();
        keyList->Prepare();
    }
    if (openPhaseCanvasGroup) openPhaseCanvasGroup->SetAlpha(1.0f);
    Off(movieButton.get());
    Off(okButton.get());
    Off(noThanksButton.get());
    // Sets type as well as returning the info, so it has to come before the prize display and the
    // shuffle, which take both. With no pin left the info is null: the shuffle is skipped and the
    // prize is paid as coins.
    currentPrizeInfo = GetPrizeInfo(type);
    if (prizeItem) prizeItem->Activate(currentPrizeInfo, type);
    if (currentPrizeInfo && chestGroup) chestGroup->PlayShuffle(type, currentPrizeInfo);
    if (currentCoinText) {
        currentCoinText->EnableToSubScrive();
        currentCoinText->Activate();
    }
}

const SkinInfo* ChestRoomWindow::GetPrizeInfo(GroupType& outType) const {
    PinSkinDataManager* pins = PinSkinDataManager::Instance();
    const SkinInfo* info = pins ? pins->GetNotUnlockSkin(0) : nullptr;
    outType = info ? GroupType::Pin : GroupType::Skin;
    return info;
}

float ChestRoomWindow::Draw() { return randomSource ? randomSource() : engine::Random::value(); }

int32_t ChestRoomWindow::GetAmount(const std::vector<int32_t>& candidate) {
    if (candidate.empty()) return 0;
    return candidate[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidate.size())))];
}

// Gives the prize once; later draws that land on the prize band fall back to 80, 85 or 90 coins.
int32_t ChestRoomWindow::PrizeResult() {
    if (!getPrize) {
        getPrize = true;
        return kPrize;
    }
    return GetAmount(kSetD);
}

// In play, count is the number of chests opened before this one, 0 to 8. Until the prize has come
// up its chance is 2% for counts 0 to 2, 5% for 3 to 5 and 20% for 6 and 7, and at 8 it is
// certain. The thresholds are cumulative: a draw of 0.85 falls between 0.8 and 0.9 at count 0 and
// picks kSetB, but between 0.8 and 0.95 at count 3 and picks kSetD.
ChestRoomWindow::ChestInfo ChestRoomWindow::GetContents(int count) {
    if (count >= 8) {
        if (!getPrize) return {kPrize};
        const float v = Draw();
        if (v < 0.2f) return {GetAmount(kSetA)};
        if (v < 0.5f) return {GetAmount(kSetE)};
        return {GetAmount(kSetD)};
    }
    const float v = Draw();
    if (count >= 6) {
        if (v < 0.25f) return {GetAmount(kSetA)};
        if (v < 0.47f) return {GetAmount(kSetC)};
        if (v < 0.8f) return {GetAmount(kSetD)};
        return {PrizeResult()};
    }
    const bool early = count < 3;
    if (v < (early ? 0.5f : 0.35f)) return {GetAmount(kSetA)};
    if (v < (early ? 0.8f : 0.63f)) return {GetAmount(kSetE)};
    if (v < (early ? 0.9f : 0.8f)) return {GetAmount(kSetB)};
    if (v < (early ? 0.98f : 0.95f)) return {GetAmount(kSetD)};
    return {PrizeResult()};
}

void ChestRoomWindow::PrepareContents() {
    getPrize = false;
    chestInfoList.clear();
    for (int k = 1; k <= ChestGroup::MaxItemCount; ++k) chestInfoList.push_back(GetContents(k));
    getPrize = false;
}

void ChestRoomWindow::OnTapChestItem(ChestItem* target) {
    if (!target || target->IsOpened() || leaving) return;
    if (!keyList || keyList->KeyCount() <= 0) return;
    // Drawn before OpenChest raises useKeyCount, so the first chest asks with 0 and the ninth with
    // 8.
    const ChestInfo contents = GetContents(useKeyCount);
    // The key, the chest's coins and a prize skin land in one save: a process
    // killed while the chest opens keeps what the spent key paid for.
    Lumetta::IOUtility::EncryptedPrefs::Commit([&] { OpenChest(target, contents); });
    // Keys left over once every chest is open do not hold the player here.
    if (keyList->HasKey() && useKeyCount < ChestGroup::MaxItemCount) return;
    if (openPhaseCanvasGroup) openPhaseCanvasGroup->SetAlpha(0.0f);
    if (useKeyCount >= ChestGroup::MaxItemCount) {
        if (okButton) okButton->Activate();
    } else {
        if (movieButton) movieButton->Activate();
        if (noThanksButton) noThanksButton->Activate();
    }
}

// Needs a non-null target and keyList, both of which OnTapChestItem has checked.
void ChestRoomWindow::OpenChest(ChestItem* target, const ChestInfo& contents) {
    MoneyManager* money = MoneyManager::Instance();
    if (contents.coinAmount == kPrize) {
        if (currentPrizeInfo) {
            target->ShowPrizeContents(type, currentPrizeInfo);
            if (PinSkinDataManager* pins = PinSkinDataManager::Instance()) {
                pins->Unlock(type, currentPrizeInfo->name);
                pins->UpdateCurrentSkin(SkinData(type, currentPrizeInfo->id, 0));
            }
            prizeWon = currentPrizeInfo->name;
        } else {
            if (money) money->EarnBehindView(prizeCoinAmount);
            target->ShowContents(prizeCoinAmount);
            coinsWon += prizeCoinAmount;
            prizeWon = "coins";
        }
    } else {
        if (money) money->EarnBehindView(contents.coinAmount);
        target->ShowContents(contents.coinAmount);
        coinsWon += contents.coinAmount;
    }
    keyList->Use();
    ++useKeyCount;
    // The key just spent stays spent if the process dies here.
    ChestKeyManager::Instance()->SaveCurrentKeyCount(keyList->KeyCount());
}

void ChestRoomWindow::OnTapReviveChestKeyButton() {
    if (leaving) return;
    engine::Ref<ChestRoomWindow> self(this);
    LevelClearFlow::ShowRewardedVideo(
        kGetChestKey,
        [self] {
            ChestRoomWindow* window = self.get();
            // The reward may arrive after the window is gone or the player has chosen to leave; no
            // keys are added then.
            if (!window || window->leaving) return;
            window->ReviveChestKey();
            Off(window->movieButton.get());
            Off(window->noThanksButton.get());
        },
        [] {});
}

void ChestRoomWindow::ReviveChestKey() {
    if (openPhaseCanvasGroup) openPhaseCanvasGroup->SetAlpha(1.0f);
    if (keyList) keyList->Increase(kRefillKeys);
}

void ChestRoomWindow::OnTapOkButton() { Leave(); }

void ChestRoomWindow::OnTapNoThanksButton() { Leave(); }

void ChestRoomWindow::Leave() {
    if (leaving) return;
    // Set before the saves and the level change, so a double tap on a button runs them once.
    leaving = true;
    ChestKeyManager::Instance()->SaveCurrentKeyCount(0);
    if (MoneyManager* money = MoneyManager::Instance()) money->SaveEarnMoney();
    if (GameManager* game = GameManager::Instance()) game->TransNextLevel();
}

void ChestRoomWindow::LateAction(float duration, std::function<void()> onFinish) {
    StartRoutine(Late(duration, std::move(onFinish)));
}

}  // namespace Tavrin::ChestRoom
