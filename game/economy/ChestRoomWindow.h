#pragma once
// The chest room's screen: nine chests, the keys of this visit and the
// prize. Each tap spends a key and opens a chest; what it holds is drawn at
// that moment (coins, or once per visit the prize: a pin skin not owned yet,
// else 400 coins). When the keys run out a video gives three more, or the
// player leaves; leaving zeroes the saved keys and starts the next level.
//
// Coins are saved as each chest shows them, and the keys left are saved
// after each tap, so a process killed inside the room loses nothing shown
// and gives nothing twice.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/rooms/KeyList.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/CurrentCoinText.h"
#include "game/economy/ChestGroup.h"
#include "game/economy/PrizeItem.h"
#include "game/skins/GroupType.h"
#include "game/skins/SkinTable.h"

namespace Tavrin::ChestRoom {

class ChestRoomWindow : public engine::Behaviour {
public:
    struct ChestInfo {
        // -1: the prize.
        int32_t coinAmount = 0;
    };
    static constexpr int32_t kPrize = -1;
    static constexpr int kRefillKeys = 3;
    static constexpr const char* kGetChestKey = "GetChestKey";

    ChestRoomWindow() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    void Activate();
    void Deactivate() {}

    void OnTapChestItem(ChestItem* target);
    void OnTapReviveChestKeyButton();
    void ReviveChestKey();
    void OnTapOkButton();
    void OnTapNoThanksButton();

    const SkinInfo* GetPrizeInfo(GroupType& outType) const;
    ChestInfo GetContents(int count);
    static int32_t GetAmount(const std::vector<int32_t>& candidate);
    void PrepareContents();
    void LateAction(float duration, std::function<void()> onFinish);

    int32_t PrizeCoinAmount() const { return prizeCoinAmount; }
    int32_t UseKeyCount() const { return useKeyCount; }
    bool GetPrize() const { return getPrize; }
    GroupType PrizeType() const { return type; }
    const SkinInfo* CurrentPrizeInfo() const { return currentPrizeInfo; }
    const std::vector<ChestInfo>& ChestInfoList() const { return chestInfoList; }
    // What this visit has given so far.
    int32_t CoinsWon() const { return coinsWon; }
    // The skin won, "coins" for the coin prize, empty before the prize.
    const std::string& PrizeWon() const { return prizeWon; }
    bool IsLeaving() const { return leaving; }
    // Test seam: the draw's uniform numbers in [0, 1).
    void SetRandomSource(std::function<float()> source) { randomSource = std::move(source); }

    // Designer-set.
    engine::Ref<ChestGroup> chestGroup;
    engine::Ref<KeyList> keyList;
    engine::Ref<engine::CanvasGroup> openPhaseCanvasGroup;
    engine::Ref<ButtonParts> movieButton;
    engine::Ref<ButtonParts> okButton;
    engine::Ref<ButtonParts> noThanksButton;
    engine::Ref<PrizeItem> prizeItem;
    engine::Ref<CurrentCoinText> currentCoinText;

private:
    float Draw();
    int32_t PrizeResult();
    void Leave();
    static void Off(UIParts* part);

    const SkinInfo* currentPrizeInfo = nullptr;
    GroupType type = GroupType::Skin;
    const int32_t prizeCoinAmount = 400;
    int32_t useKeyCount = 0;
    std::vector<ChestInfo> chestInfoList;
    bool getPrize = false;
    int32_t coinsWon = 0;
    std::string prizeWon;
    bool leaving = false;
    std::function<float()> randomSource;
};

}  // namespace Tavrin::ChestRoom
