#pragma once
// The continue screen: after a failure the player has continueTimeLimit
// seconds, shown by a draining gauge, to watch a rewarded video and play on,
// or declines and goes back through an interstitial to a retry. Either ad
// may fail: a failed video offers the way back to the title, a failed
// interstitial retries as a shown one does.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/panels/Panel.h"
#include "framework/rooms/ContinueSystem.h"
#include "framework/rooms/ReviveGauge.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin {

class ContinuePanel : public Panel {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Takes the clock on its own object and the first gauge below it.
    void Awake() override;
    // Offers the revive when it is allowed and a rewarded video is loaded.
    void Activate() override;

    void OnCountDown(float counter);
    void OnTimeOut();
    void OnContinue();
    void OnCancel();
    void ShowAds();
    void AfterAds();

    bool CanRevive() const { return canRevive; }
    void SetCanRevive(bool value) { canRevive = value; }
    const std::string& FailureType() const { return failureType; }
    void SetFailureType(std::string value) { failureType = std::move(value); }
    int32_t PrevCount() const { return prevCount; }
    ContinueSystem* MyContinueSystem() const { return continueSystem.get(); }
    ReviveGauge* MyReviveGauge() const { return reviveGauge.get(); }

    static constexpr const char* kCancelKey = "OnCancel";

    // Designer-set.
    int32_t continueTimeLimit = 5;
    engine::Ref<ImageParts> titleTransfer;

private:
    engine::Ref<ContinueSystem> continueSystem;
    engine::Ref<ReviveGauge> reviveGauge;
    bool canRevive = false;
    std::string failureType;
    int32_t prevCount = 0;
};

}  // namespace Tavrin
