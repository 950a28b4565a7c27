#pragma once
// The garage's controls around the skin pages: the coin balance, the random
// unlock and the controls each kind of page offers, and the skin counts the
// game panel's skin button reads.

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/effects/GetCoinEffect.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/CurrentCoinText.h"
#include "framework/ui/UIParts.h"
#include "game/skins/BoxUI.h"
#include "game/skins/ChestKeyUI.h"
#include "game/skins/SkinGroupControl.h"
#include "game/skins/UnlockRandomButton.h"

class GaragePanel : public engine::Behaviour {
public:
    GaragePanel() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;

    // Builds the pages.
    void Prepare();
    void Show();
    void Hide();
    // What the page shown offers: coins pages the random unlock and the
    // movie, the chest-key page its keys, the box page its box.
    void UpdateUnlockCondition();
    // Pays, draws and saves the win, then starts the roulette that shows it,
    // when the saved balance covers the price and the page has a locked skin;
    // otherwise nothing.
    void OnTapRandomUnlock();
    // The coins video: 200 coins with a burst on reward, nothing on failure.
    void OnTapMovie();

    int32_t GetTotalUnlockedAmount() const;
    int32_t GetTotalItemAmount() const;
    int32_t GetTotalUnlockedBallAmount() const;
    int32_t GetTotalBallItemAmount() const;
    int32_t GetTotalUnlockedItemAmount(GroupType type) const;
    int32_t GetGroupItemAmount(GroupType type) const;

    // Designer-set.
    engine::Ref<CurrentCoinText> currentCoinText;
    engine::Ref<SkinGroupControl> skinGroupControl;
    engine::Ref<UnlockRandomButton> unlockRandomButton;
    engine::Ref<GetCoinEffect> coinEffect;
    engine::Ref<Tavrin::ButtonParts> movieButton;
    engine::Ref<ChestKeyUI> chestKeyUI;
    engine::Ref<BoxUI> boxUI;

    static constexpr int32_t kMovieCoins = 200;
    static constexpr int kMovieCoinBurst = 20;
    static constexpr const char* kAddCoinKey = "AddCoin";

private:
    bool prepared = false;
};
