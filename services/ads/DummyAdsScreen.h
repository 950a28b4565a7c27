#pragma once
// The placeholder of a full-screen ad on machines without an ad network: a
// screen titled "Dummy Interstitial Ad" or "Dummy Rewarded Ad" with a
// countdown, after which its close button closes the ad through the ad
// manager, as a player closes a real one. Kept across scene loads.
//
// Parts under the object: "Background/SafeAreaBounds/Title" (text),
// ".../Countdown" (text) and ".../CloseButton" (button).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Lumetta::Ads {

class DummyAdsScreen final : public engine::Behaviour {
public:
    enum class AdType : int32_t { Interstitial = 0, Rewarded = 1 };

    static constexpr const char* TitlePath = "Background/SafeAreaBounds/Title";
    static constexpr const char* CountdownPath = "Background/SafeAreaBounds/Countdown";
    static constexpr const char* CloseButtonPath = "Background/SafeAreaBounds/CloseButton";

    // From the template, kept across scene loads; null when it cannot be made.
    static DummyAdsScreen* Create(const std::string& templatePath);

    // Real seconds before the close button takes taps.
    float countdownSeconds = 3.0f;
    void Fields(engine::FieldVisitor& v) override;

    // Titles and activates the screen and starts the countdown.
    void Show(AdType type);
    void Hide();
    // Asks the ad manager to close the ad of the shown type.
    void OnClickCloseButton();

    AdType type() const { return type_; }
    bool IsShown() const;
    bool CanClose() const { return remaining_ <= 0.0f; }
    std::string TitleText();
    std::string CountdownText();

protected:
    void OnDestroy() override;

private:
    void FindParts();
    void ShowRemaining();
    static engine::Routine Countdown(DummyAdsScreen* self);

    AdType type_ = AdType::Interstitial;
    float remaining_ = 0.0f;
    bool found_ = false;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Button> closeButton_;
    engine::Event<>::Id closeListener_ = 0;
    engine::RoutineHandle countdownRoutine_;
};

}  // namespace Lumetta::Ads

ENGINE_ENUM_NAMES(Lumetta::Ads::DummyAdsScreen::AdType, {"Interstitial", 0}, {"Rewarded", 1})
