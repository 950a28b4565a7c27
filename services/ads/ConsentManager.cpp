/*
 * Runs the launch flow from the region check to the start of ads, analytics and remote
 * configuration. Init picks the network's checker and either asks the player or goes straight to
 * ActivateManagers, which sets the consent gate and hands HideAll to ActivateAds as the closing
 * step. The checker's answer comes back through OnCheckerStatus, which starts the ads, asks the
 * player or gives up on ads. The consent record is loaded once into consent_ and saved after each
 * change. isInitializing_ stays set from Init until HideAll, since the answers of player and
 * network can arrive much later.
 */
#include "services/ads/ConsentManager.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UrlOpener.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdmobConsentChecker.h"
#include "services/ads/ConsentDialog.h"
#include "services/ads/ApplovinConsentChecker.h"
#include "services/ads/IronsourceConsentChecker.h"
#include "services/ads/MopubConsentChecker.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/ConsentGate.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/RemoteConfigManager.h"
#include "services/app/SensitiveResion.h"

namespace Lumetta::Consent {
namespace {

using IOUtility::EncryptedPrefs;

// Each call looks the AdManager up, as it is loaded on first use.
ConsentManager::AdManagerHooks DefaultHooks() {
    ConsentManager::AdManagerHooks hooks;
    hooks.exists = [] { return Ads::AdManager::Exists(); };
    hooks.mediationType = [] { return Ads::AdManager::Instance()->MediationType(); };
    hooks.initAdMediation = [] { Ads::AdManager::Instance()->InitAdMediation(); };
    hooks.initAdUnits = [] { Ads::AdManager::Instance()->InitAdUnits(); };
    return hooks;
}

// A local static is built at first use, so a factory can be installed at any point of startup.
// While it is empty, Dialog uses the template setting.
ConsentManager::ScreenFactory& FactorySlot() {
    static ConsentManager::ScreenFactory factory;
    return factory;
}

// While this is empty, pages go to the engine's own UrlOpener.
ConsentManager::UrlOpener& OpenerSlot() {
    static ConsentManager::UrlOpener opener;
    return opener;
}

// Compares just the scheme, ignoring case, so capital letters in it are accepted. Something must
// follow the prefix: the bare 8 characters of the https prefix fail, as 8 <= 8.
bool IsWebAddress(const std::string& url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        // The prefix is in lower case already. The cast is needed because tolower is undefined for
        // a negative char, which a byte above 127 can be.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWithNoCase("https://") || startsWithNoCase("http://");
}

// Gives the component that implements IConsentScreen, typed as a plain Component so that a Ref can
// hold it. A template that is missing or has no such component is logged and gives null.
engine::Component* MakeScreenFromTemplate(const std::string& path) {
    if (path.empty()) return ConsentDialog::CreateDefault();
    engine::GameObject* original = engine::Resources::LoadTemplate(path);
    if (!original) {
        engine::Log::Error("ConsentManager: no consent screen template \"" + path + "\"");
        return nullptr;
    }
    engine::Cloner cloner;
    engine::GameObject* copy = cloner.Copy(original);
    engine::PlaceCopy(copy, original, nullptr, true);
    for (engine::Component* c : copy->GetComponents<engine::Component>())
        if (dynamic_cast<IConsentScreen*>(c)) return c;
    engine::Log::Error("ConsentManager: the template \"" + path + "\" has no consent screen component");
    // The copy is already placed, so it would stay behind as a useless object if it were not
    // destroyed here.
    engine::Object::Destroy(copy);
    return nullptr;
}

}  // namespace

// ---- hooks ----------------------------------------------------------------------------

ConsentManager::AdManagerHooks& ConsentManager::AdHooks() {
    static AdManagerHooks hooks = DefaultHooks();
    return hooks;
}

// Each function is chosen separately. One left empty goes back to the default, even when an
// earlier call had installed another in its place.
void ConsentManager::SetAdManagerHooks(AdManagerHooks hooks) {
    AdManagerHooks defaults = DefaultHooks();
    AdManagerHooks& slot = AdHooks();
    slot.exists = hooks.exists ? std::move(hooks.exists) : defaults.exists;
    slot.mediationType = hooks.mediationType ? std::move(hooks.mediationType) : defaults.mediationType;
    slot.initAdMediation = hooks.initAdMediation ? std::move(hooks.initAdMediation) : defaults.initAdMediation;
    slot.initAdUnits = hooks.initAdUnits ? std::move(hooks.initAdUnits) : defaults.initAdUnits;
}

void ConsentManager::ResetAdManagerHooks() { AdHooks() = DefaultHooks(); }

void ConsentManager::SetScreenFactory(ScreenFactory factory) { FactorySlot() = std::move(factory); }

void ConsentManager::SetUrlOpener(UrlOpener opener) { OpenerSlot() = std::move(opener); }

// ---- settings -------------------------------------------------------------------------

void ConsentManager::Fields(engine::FieldVisitor& v) {
    v("consentDialogPrefab", consentDialogPrefab);
    v("timeoutSpan", timeoutSpan);
    v("showsDebugLog", showsDebugLog);
    v("isSensitiveRegionForDebug", isSensitiveRegionForDebug);
    v("PrivacyPolicyURL", PrivacyPolicyURL);
    v("admobPublisherId", admobPublisherId);
    v("admobConsentPluginClassName", admobConsentPluginClassName);
}

// The setting alone is not enough: a release build outside the editor prints nothing even with
// showsDebugLog on.
void ConsentManager::ShowLog(const std::string& message) const {
    if (showsDebugLog && (engine::Application::isDevelopmentBuild() || engine::Application::isEditor()))
        engine::Log::Info(message);
}

// ---- the record -----------------------------------------------------------------------

ConsentManager::ConsentData& ConsentManager::Consent() {
    // Read from storage once and then served from memory. Without a stored record both fields are
    // Undefined, meaning that nothing was determined or asked yet. ResetConsentData empties
    // consent_, which makes the next call read again.
    if (!consent_) consent_ = EncryptedPrefs::LoadEncryptedObject<ConsentData>(ConsentKey).value_or(ConsentData{});
    return *consent_;
}

void ConsentManager::SaveConsent() { EncryptedPrefs::SaveEncryptedObject(ConsentKey, Consent()); }

// The first result is stored and reused on later launches. A device that moves to another region,
// or a changed isSensitiveRegionForDebug, therefore has no effect until ResetConsentData.
bool ConsentManager::IsSensitiveRegionForOrvanta() {
    ConsentData& consent = Consent();
    if (consent.IsSensitiveRegionForOrvanta != Ternary::Undefined)
        return consent.IsSensitiveRegionForOrvanta == Ternary::True;
    // Development builds take the setting instead of the real region, so both paths can be tried
    // anywhere.
    const bool sensitive = engine::Application::isDevelopmentBuild() ? isSensitiveRegionForDebug
                                                                    : SensitiveResion::IsInPrivacySensitiveRegion();
    consent.IsSensitiveRegionForOrvanta = sensitive ? Ternary::True : Ternary::False;
    SaveConsent();
    ShowLog(std::string("Consent: sensitive region: ") + (sensitive ? "true" : "false"));
    return sensitive;
}

Ternary ConsentManager::IsConsentedToOrvanta() { return Consent().ConsentToOrvanta; }

void ConsentManager::SetConsentToOrvanta(Ternary state) {
    Consent().ConsentToOrvanta = state;
    SaveConsent();
    // Undefined is no answer. It is stored and logged as an error, and HideAll takes the screen
    // down and marks the launch as finished.
    if (state == Ternary::Undefined) {
        engine::Log::Error(UndefinedAnswerError);
        HideAll();
    }
}

// Reads the record without determining the region, so it is false until
// IsSensitiveRegionForOrvanta has run once. In a sensitive region an answer of False counts as
// decided too; after that the network's checker, if there is one, has the last word.
bool ConsentManager::IsDecided() {
    const ConsentData& consent = Consent();
    if (consent.IsSensitiveRegionForOrvanta == Ternary::Undefined) return false;
    if (consent.IsSensitiveRegionForOrvanta == Ternary::True && consent.ConsentToOrvanta == Ternary::Undefined)
        return false;
    return consentChecker_ ? consentChecker_->IsDecided() : true;
}

// Unlike IsDecided, this determines and stores the region when it is still open. Outside a
// sensitive region the answer does not matter; inside one, just True allows sending, so both False
// and Undefined refuse it.
bool ConsentManager::IsAllowedToSend() {
    return !IsSensitiveRegionForOrvanta() || Consent().ConsentToOrvanta == Ternary::True;
}

// ---- the launch -----------------------------------------------------------------------

ConsentChecker* ConsentManager::CheckerFor(Ads::AdMediationType type) {
    // The checkers are shared instances that the caller must not delete. Null means that there is
    // no network to ask, and ActivateAds then starts the ads directly.
    switch (type) {
        case Ads::AdMediationType::ApplovinMax: return &ApplovinConsentChecker::Instance();
        case Ads::AdMediationType::AdmobOpenbidding: return &AdmobConsentChecker::Instance();
        case Ads::AdMediationType::IronsouceWaterfall: return &IronsourceConsentChecker::Instance();
        case Ads::AdMediationType::MopubWaterfall: return &MopubConsentChecker::Instance();
        case Ads::AdMediationType::Dummy: return nullptr;
    }
    return nullptr;
}

void ConsentManager::Init() {
    // Init may be called repeatedly: a launch in progress or finished is not started again.
    // isInitializing_ covers the time in which the dialog is still open after this method has
    // returned.
    if (!engine::Application::isPlaying() || isInitialized || isInitializing_) return;
    isInitializing_ = true;
    const AdManagerHooks& ads = AdHooks();
    consentChecker_ = nullptr;
    // The existence check comes first because the default mediationType hook uses the AdManager
    // instance. In the editor the checker stays null, so no network is asked there.
    if (ads.exists() && !engine::Application::isEditor()) consentChecker_ = CheckerFor(ads.mediationType());

    if (IsSensitiveRegionForOrvanta() && Consent().ConsentToOrvanta == Ternary::Undefined) {
        ShowLog("Consent: asking the player");
        // Runs after the player accepts. The background stays and the wait mark replaces the
        // dialog, because the network may still need time; HideAll removes both once the ads step
        // is done.
        ShowDialogForConsentToOrvanta([this] {
            if (IConsentScreen* screen = Dialog()) {
                screen->HideDialog(0.0f);
                screen->ShowIndicator();
            }
            ActivateManagers();
        });
        return;
    }
    // Shown before the managers start, because a checker can answer within its Init call. HideAll
    // would then already have run, and a mark shown afterwards would bring up a new screen with
    // nothing left to remove it.
    if (consentChecker_ && consentChecker_->ShouldShowIndicator()) ShowIndicator();
    ActivateManagers();
}

void ConsentManager::ShowDialogForConsentToOrvanta(std::function<void()> accepted) {
    IConsentScreen* screen = Dialog();
    if (!screen) return;
    // Opening the policy leaves the dialog as it is, so the player can come back and accept.
    screen->BindPrivacyPolicyButton([this] { OpenPrivacyPolicy(); });
    screen->BindAcceptButton([this, accepted = std::move(accepted)] {
        // Stored before accepted runs, since that step leads to code that reads the answer:
        // ActivateManagers would otherwise still see Undefined and close the gate.
        SetConsentToOrvanta(Ternary::True);
        if (accepted) accepted();
    });
    screen->ShowBackgrond(0.0f);
    screen->ShowDialog(0.0f);
}

void ConsentManager::ActivateManagers() {
    const bool allowed = IsAllowedToSend();
    // Opened before anything starts, so what the services send right away goes out.
    ConsentGate::SetState(allowed ? Ternary::True : Ternary::False);
    // HideAll can run inside this call, for example when there is no ad manager, or much later
    // when a network has to answer. Analytics and the remote fetch below do not wait for it.
    ActivateAds([this] { HideAll(); });
    Analytics::AnalyticsManager::Instance().Activate(allowed);
    // Analytics is told of a refusal, but the remote configuration is simply left alone. Exists is
    // asked before Instance so that a project without it is skipped.
    if (allowed && RemoteConfig::RemoteConfigManager::Exists()) {
        RemoteConfig::RemoteConfigManager& remote = *RemoteConfig::RemoteConfigManager::Instance();
        remote.FetchAsyncAndActivateForABTest(remote.GetCacheExpiration());
    }
}

void ConsentManager::StartAdUnits(const std::function<void()>& done) {
    const AdManagerHooks& ads = AdHooks();
    ads.initAdMediation();
    ads.initAdUnits();
    // Called last, so the screen covers the game until both start calls have returned.
    done();
}

void ConsentManager::ActivateAds(std::function<void()> done) {
    const AdManagerHooks& ads = AdHooks();
    // Without an ad manager there is nothing to start, but done must still run, as it ends the
    // launch and removes the screen.
    if (!ads.exists()) return done();
    ConsentChecker* checker = consentChecker_;
    if (engine::Application::isEditor() || !checker) return StartAdUnits(done);
    // The network may answer after this settings object was unloaded (tests, tools).
    engine::Ref<ConsentManager> self(this);
    // The callback carries the checker it was given to, so the consent goes to the network that
    // asked. timeoutSpan is handed over as the limit for the wait.
    checker->Init(timeoutSpan, [self, checker, done](ConsentChecker::Status status) {
        ConsentManager* manager = self.get();
        if (!manager) return;
        manager->OnCheckerStatus(checker, status, done);
    });
}

void ConsentManager::OnCheckerStatus(ConsentChecker* checker, ConsentChecker::Status status,
                                     const std::function<void()>& done) {
    {
        ShowLog("Consent: ad network status " + engine::EnumName(status));
        // Insensitive, Consented and Denied are settled answers: the network already has what it
        // needs, so the ads start without passing anything on. Unknown needs the player's consent
        // first.
        switch (status) {
            case ConsentChecker::Status::Insensitive:
            case ConsentChecker::Status::Consented:
            case ConsentChecker::Status::Denied: StartAdUnits(done); break;
            case ConsentChecker::Status::Unknown:
                // A player who has just accepted in Init is not asked twice; that answer is passed
                // on to the network. The dialog appears here when, for example, the region was not
                // sensitive and the answer is therefore still Undefined, but the network wants
                // consent.
                if (Consent().ConsentToOrvanta == Ternary::True) {
                    checker->SetConsentedAll();
                    StartAdUnits(done);
                } else {
                    ShowDialogForConsentToOrvanta([this, checker, done] {
                        // Consent is passed on before the ads start, so that mediation begins with
                        // it in place.
                        checker->SetConsentedAll();
                        StartAdUnits(done);
                    });
                }
                break;
            // The launch goes on without ads: neither mediation nor ad units are started, and done
            // just ends the waiting.
            case ConsentChecker::Status::Failed: done(); break;
            default: break;
        }
    }
}

void ConsentManager::ShowIndicator() {
    IConsentScreen* screen = Dialog();
    if (!screen) return;
    screen->ShowBackgrond(0.0f);
    screen->ShowIndicator();
    // The screen may have shown its dialog before, so the panel is hidden to leave the mark alone
    // on the background.
    screen->HideDialog(0.0f);
}

void ConsentManager::HideAll() {
    // Only a screen that was made is taken down.
    if (auto* screen = dynamic_cast<IConsentScreen*>(dialog_.get())) {
        screen->HideIndicator();
        // A duration of 0 makes ConsentDialog destroy itself within this call, so the screen is
        // not used after it.
        screen->HideBackground(0.0f, true);
    }
    // With the reference dropped, a later call of Dialog makes a new screen. The flags below are
    // set even when no screen was made, since this is also how a launch without questions ends.
    dialog_.Reset();
    isInitializing_ = false;
    isInitialized = true;
}

IConsentScreen* ConsentManager::Dialog() {
    // The reference holds a Component, so the interface is reached by dynamic_cast, which also
    // gives null for an empty reference. An existing screen is reused, which keeps the listeners
    // bound to it.
    if (auto* live = dynamic_cast<IConsentScreen*>(dialog_.get())) return live;
    engine::Component* made = FactorySlot() ? FactorySlot()() : MakeScreenFromTemplate(consentDialogPrefab);
    dialog_.Reset(made);
    return dynamic_cast<IConsentScreen*>(made);
}

bool ConsentManager::OpenPrivacyPolicy() {
    // Checked before either opener is used, so an installed opener is not given another kind of
    // address, or an empty one.
    if (!IsWebAddress(PrivacyPolicyURL)) {
        engine::Log::Error("ConsentManager: the privacy policy address is not a web page: \"" + PrivacyPolicyURL + "\"");
        return false;
    }
    if (OpenerSlot()) return OpenerSlot()(PrivacyPolicyURL);
    if (!engine::UrlOpener::Open(PrivacyPolicyURL)) {
        engine::Log::Error("ConsentManager: can't open the privacy policy: \"" + PrivacyPolicyURL + "\"");
        return false;
    }
    return true;
}

void ConsentManager::ResetConsentData() {
    EncryptedPrefs::DeleteEncryptedKey(ConsentKey);
    // Flushed, so a crash cannot bring the old answer back.
    EncryptedPrefs::Save();
    // The four networks are reset together, not just the one in use, so no old answer returns when
    // the mediation type changes.
    ApplovinConsentChecker::Instance().Reset();
    AdmobConsentChecker::Instance().Reset();
    IronsourceConsentChecker::Instance().Reset();
    MopubConsentChecker::Instance().Reset();
    engine::PlayerPrefs::Save();
    // Dropping the copy in memory makes the next access load again, find no record and start from
    // Undefined. Kept, it would be written back by the next SaveConsent.
    consent_.reset();
}

void ConsentManager::Reset() {
    ResetConsentData();
    Init();
}

}  // namespace Lumetta::Consent
