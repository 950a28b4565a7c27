#pragma once
// Desktop stand-in for the publisher's AdMob consent plugin. Its three calls
// answer, as the plugin does, with one text "Method:STATE" sent to the scene
// object named "AdmobConsentObject" (method OnRecievePluginCallback),
// delivered on the main thread at the next frame.
//
// CheckConsent answers INSENSITIVE outside the privacy-sensitive regions;
// inside them PERSONALIZED or NON_PERSONALIZED once consent was set, UNKNOWN
// before. A publisher id not of the AdMob form (three letters, a hyphen,
// 16 digits: "pub-0123456789012345") answers an error state. Tests can script the next answer of a method.

#include <map>
#include <optional>
#include <string>

namespace Lumetta::Consent {

class AdmobConsentPlugin {
public:
    static constexpr const char* ReceiverObjectName = "AdmobConsentObject";

    static void CheckConsent(const std::string& publisherId);
    static void SetConsent(bool consented);
    static void GetConsent();

    static bool IsValidPublisherId(const std::string& publisherId);
    static std::optional<bool> consent();

    // The STATE text of the next answers of a method ("CheckConsent", ...).
    static void ScriptAnswer(const std::string& method, const std::string& state);
    // Forgets consent and scripts.
    static void Reset();

    // Delivers one message as the plugin would (also used by tests).
    static void Send(const std::string& message);
};

}  // namespace Lumetta::Consent
