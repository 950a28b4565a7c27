#pragma once
// Decides once per launch, before the first scene, whether the player must
// accept the publisher's privacy policy before the services start; shows the
// consent screen when they must, keeps the answer (the enciphered record
// "consent"), and then starts the ad network, analytics and the remote
// configuration's launch fetch. It also opens the consent gate that every
// outbound path of the services layer asks. A settings asset
// ("Settings/ConsentManager"). Main thread only.
//
// The ad manager is reached through AdHooks: the real AdManager by default,
// a stand-in where a test installs one.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/ads/AdMediationType.h"
#include "services/ads/ConsentChecker.h"
#include "services/ads/IConsentScreen.h"
#include "services/app/ConfigTimeSpan.h"
#include "services/app/SettingsObject.h"
#include "services/app/Ternary.h"

namespace Lumetta::Consent {

class ConsentManager final : public SettingsObject<ConsentManager> {
public:
    static constexpr const char* ConsentKey = "consent";
    static constexpr const char* UndefinedAnswerError = "Consent.ConsentToOrvanta must not be Ternary.Undefined.";

    struct ConsentData {
        Ternary IsSensitiveRegionForOrvanta = Ternary::Undefined;
        Ternary ConsentToOrvanta = Ternary::Undefined;

        bool IsDecided() const {
            if (IsSensitiveRegionForOrvanta == Ternary::Undefined) return false;
            return IsSensitiveRegionForOrvanta != Ternary::True || ConsentToOrvanta != Ternary::Undefined;
        }
        void Fields(engine::FieldVisitor& v) {
            v("IsSensitiveRegionForOrvanta", IsSensitiveRegionForOrvanta);
            v("ConsentToOrvanta", ConsentToOrvanta);
        }
    };

    // The ad manager's part in the launch.
    struct AdManagerHooks {
        std::function<bool()> exists;
        std::function<Ads::AdMediationType()> mediationType;
        std::function<void()> initAdMediation;
        std::function<void()> initAdUnits;
    };
    static AdManagerHooks& AdHooks();
    // Missing functions keep the default ones, which call the AdManager.
    static void SetAdManagerHooks(AdManagerHooks hooks);
    static void ResetAdManagerHooks();

    // Makes the consent screen; by default from the template consentDialogPrefab.
    using ScreenFactory = std::function<engine::Component*()>;
    static void SetScreenFactory(ScreenFactory factory);
    // Opens a page in the system browser; the platform's UrlOpener by default.
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // ---- settings -----------------------------------------------------------------------
    // Template path under assets/templates of the consent screen; empty: the
    // built-in layout (ConsentDialog::CreateDefault).
    std::string consentDialogPrefab;
    ConfigTimeSpan timeoutSpan = ConfigTimeSpan::CreateFromTotalSeconds(10);
    bool showsDebugLog = false;
    bool isSensitiveRegionForDebug = false;
    // Only http and https pages are opened.
    std::string PrivacyPolicyURL;
    // "pub-" and 16 digits.
    std::string admobPublisherId;
    std::string admobConsentPluginClassName;

    void Fields(engine::FieldVisitor& v) override;

    // ---- the launch ---------------------------------------------------------------------
    void Init() override;
    bool IsDecided();
    bool IsSensitiveRegionForOrvanta();
    Ternary IsConsentedToOrvanta();
    void SetConsentToOrvanta(Ternary state);
    void ShowDialogForConsentToOrvanta(std::function<void()> accepted);
    void ShowIndicator();
    void HideAll();
    bool OpenPrivacyPolicy();
    void ResetConsentData();
    void Reset();

    // The screen, made at first use; null when it cannot be made.
    IConsentScreen* Dialog();
    bool isInitializing() const { return isInitializing_; }
    ConsentChecker* consentChecker() const { return consentChecker_; }

    static ConsentChecker* CheckerFor(Ads::AdMediationType type);

private:
    ConsentData& Consent();
    void SaveConsent();
    void ActivateManagers();
    void ActivateAds(std::function<void()> done);
    void StartAdUnits(const std::function<void()>& done);
    void OnCheckerStatus(ConsentChecker* checker, ConsentChecker::Status status, const std::function<void()>& done);
    bool IsAllowedToSend();
    void ShowLog(const std::string& message) const;

    std::optional<ConsentData> consent_;
    engine::Ref<engine::Component> dialog_;
    bool isInitializing_ = false;
    ConsentChecker* consentChecker_ = nullptr;
};

}  // namespace Lumetta::Consent
