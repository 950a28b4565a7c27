/*
 * Pairs each request to the consent plugin with the text that comes back later. A request stores
 * its callback and raises its pending flag before it calls the plugin; OnRecievePluginCallback
 * uses the method name in the answer to find that pair again. Each method has one slot, so a
 * second request made before the answer replaces the first callback.
 */
#include "services/ads/AdmobConsentObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/ads/AdmobConsentPlugin.h"
#include "services/ads/ConsentManager.h"

namespace Lumetta::Consent {

// The plugin addresses its answers to a scene object by name, so this name must match the plugin's
// ReceiverObjectName.
void AdmobConsentObject::AwakeValidly() {
    gameObject()->SetName(ObjectName);
    // Answers may arrive while a scene loads.
    DontDestroyOnLoad();
}

void AdmobConsentObject::CheckConsent(Callback onChecked) {
    engine::Log::Info("AdmobConsentObject.CheckConsent");
    onChecked_ = std::move(onChecked);
    checkPending_ = true;
    AdmobConsentPlugin::CheckConsent(ConsentManager::Instance()->admobPublisherId);
}

// Without a callback the pending flag is still raised, so the answer is accepted and ends quietly
// instead of being logged as unexpected.
void AdmobConsentObject::SetConsent(bool consented) { SetConsent(nullptr, consented); }

void AdmobConsentObject::SetConsent(Callback onSet, bool consented) {
    engine::Log::Info("AdmobConsentObject.SetConsent");
    onSet_ = std::move(onSet);
    setPending_ = true;
    AdmobConsentPlugin::SetConsent(consented);
}

void AdmobConsentObject::GetConsent(Callback onGot) {
    engine::Log::Info("AdmobConsentObject.GetConsent");
    onGot_ = std::move(onGot);
    getPending_ = true;
    AdmobConsentPlugin::GetConsent();
}

AdmobConsentObject::Status AdmobConsentObject::ParseState(const std::string& state) {
    if (state == "INSENSITIVE") return Status::Insensitive;
    if (state == "UNKNOWN") return Status::Unknown;
    if (state == "PERSONALIZED") return Status::Personalized;
    if (state == "NON_PERSONALIZED") return Status::NonPersonalized;
    return Status::Failed;
}

void AdmobConsentObject::OnRecievePluginCallback(const std::string& message) {
    engine::Log::Info("OnRecievePluginCallback: " + message);
    const size_t colon = message.find(':');
    // "SetConsent:PERSONALIZED" has its colon at 10, so the state starts at 11. With no colon the
    // whole text is the method and the empty state parses as Failed.
    const std::string method = message.substr(0, colon);
    const std::string state = colon == std::string::npos ? std::string() : message.substr(colon + 1);
    Callback* callback = nullptr;
    bool* pending = nullptr;
    if (method == "CheckConsent") {
        callback = &onChecked_;
        pending = &checkPending_;
    } else if (method == "SetConsent") {
        callback = &onSet_;
        pending = &setPending_;
    } else if (method == "GetConsent") {
        callback = &onGot_;
        pending = &getPending_;
    } else {
        engine::Log::Error("OnRecievePluginCallback: Error: Invalid callback");
        return;
    }
    if (!*pending) {
        engine::Log::Warning("OnRecievePluginCallback: no " + method + " is waiting; answer ignored");
        return;
    }
    *pending = false;
    // The slot is emptied before the callback runs, so a callback that makes the same request
    // again keeps its new entry.
    Callback run = std::move(*callback);
    *callback = nullptr;
    if (run) run(ParseState(state));
}

}  // namespace Lumetta::Consent
