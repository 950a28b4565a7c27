#pragma once
// The garage's random-unlock button: shows the price of the next paid
// unlock, takes taps and draws attention only while the saved balance
// covers it, and counts the paid unlocks ("CountOfRandomUnlock") that set
// the price: 200, 500, 700, 1000, then 1300 for every unlock after that.

#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/ButtonParts.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/TextParts.h"
#include "game/skins/AppealRoutine.h"
#include "game/skins/GroupType.h"

class UnlockRandomButton : public Tavrin::ButtonParts {
public:
    static constexpr const char* key = "CountOfRandomUnlock";
    static constexpr std::array<int32_t, 5> kPriceLadder{200, 500, 700, 1000, 1300};
    static constexpr AppealStyle kAppeal{1.5f, 1.15f, 0.6f, {350.0f, 112.0f}, 1.2f, 3.0f};

    // The price after `useCount` paid unlocks.
    static int32_t PriceFor(int32_t useCount);

    void Fields(engine::FieldVisitor& v) override;
    // Reads the paid-unlock count and sets the price.
    void Awake() override;
    void OnEnable() override;

    void UpdateCurrentPrice();
    // The group does not change the price.
    void UpdatePrice(GroupType groupType);
    // Taps, attention and the guard cover follow what the saved balance covers.
    void UpdateState();
    bool CanUse() const;
    bool CanUseOnView() const;
    // One more paid unlock, saved; the next price.
    void OnPaid();
    void Stop();

    int32_t CurrentPrice() const {
        EnsureLoaded();
        return currentPrice;
    }
    int32_t UseCount() const {
        EnsureLoaded();
        return useCount;
    }

    // Designer-set.
    engine::Ref<Tavrin::TextParts> priceText;
    engine::Ref<Tavrin::ImageParts> shine;
    engine::Ref<Tavrin::ImageParts> guardImage;

private:
    void ShowPrice();
    // The level-clear shortcut asks a button whose garage never woke.
    void EnsureLoaded() const;

    mutable bool loaded = false;
    mutable int32_t currentPrice = kPriceLadder[0];
    mutable int32_t useCount = 0;
    engine::RoutineHandle appealCor;
};
