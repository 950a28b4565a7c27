/*
 * Keeps one consent value in memory and answers the three calls from it. A call works out a state,
 * Answer swaps in a scripted one if there is any, and Send queues the finished text for the main
 * thread. The caller therefore gets its answer after the call has returned, through the scene
 * object.
 */
#include "services/ads/AdmobConsentPlugin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/ads/AdmobConsentObject.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/SensitiveResion.h"

namespace Lumetta::Consent {
namespace {

// An empty consent means that none was set yet, which differs from a refusal (false).
struct PluginState {
    std::optional<bool> consent;
    std::map<std::string, std::string> scripted;
};

PluginState& State() {
    static PluginState state;
    return state;
}

std::string ConsentState() {
    const std::optional<bool>& consent = State().consent;
    if (!consent) return "UNKNOWN";
    return *consent ? "PERSONALIZED" : "NON_PERSONALIZED";
}

// A scripted state replaces the computed one for each answer of that method until it is
// overwritten or Reset clears it. The kept consent is not changed by it.
void Answer(const std::string& method, std::string state) {
    auto it = State().scripted.find(method);
    if (it != State().scripted.end()) state = it->second;
    AdmobConsentPlugin::Send(method + ":" + state);
}

}  // namespace

bool AdmobConsentPlugin::IsValidPublisherId(const std::string& publisherId) {
    // The length is tested first, so index 3 exists. 3 letters + 1 hyphen + 16 digits = 20, hence
    // letters at 0 to 2 and digits at 4 to 19.
    if (publisherId.size() != 20 || publisherId[3] != '-') return false;
    for (size_t i = 0; i < 3; ++i) {
        const char c = publisherId[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    for (size_t i = 4; i < publisherId.size(); ++i)
        if (publisherId[i] < '0' || publisherId[i] > '9') return false;
    return true;
}

void AdmobConsentPlugin::CheckConsent(const std::string& publisherId) {
    // A malformed id is answered before the region is looked at, so it gives an error even where
    // consent does not apply.
    if (!IsValidPublisherId(publisherId)) return Answer("CheckConsent", "ERROR");
    Answer("CheckConsent", SensitiveResion::IsInPrivacySensitiveRegion() ? ConsentState() : "INSENSITIVE");
}

void AdmobConsentPlugin::SetConsent(bool consented) {
    // Consent is stored before the answer is built: SetConsent(false) answers
    // "SetConsent:NON_PERSONALIZED" unless scripted.
    State().consent = consented;
    Answer("SetConsent", ConsentState());
}

void AdmobConsentPlugin::GetConsent() { Answer("GetConsent", ConsentState()); }

std::optional<bool> AdmobConsentPlugin::consent() { return State().consent; }

void AdmobConsentPlugin::ScriptAnswer(const std::string& method, const std::string& state) {
    State().scripted[method] = state;
}

void AdmobConsentPlugin::Reset() { State() = PluginState{}; }

void AdmobConsentPlugin::Send(const std::string& message) {
    // The action holds its own copy of the text, as the caller's string may be gone when it runs.
    // The receiver is looked up only then, so an object created after Send can still get the
    // answer; with none, the message is logged and dropped.
    MainThreadActionContainer::AddAction([message] {
        engine::GameObject* receiver = engine::GameObject::Find(ReceiverObjectName);
        AdmobConsentObject* bridge = receiver ? receiver->GetComponent<AdmobConsentObject>() : nullptr;
        if (!bridge) {
            engine::Log::Warning(std::string("AdmobConsentPlugin: no ") + ReceiverObjectName + " for " + message);
            return;
        }
        bridge->OnRecievePluginCallback(message);
    });
}

}  // namespace Lumetta::Consent
