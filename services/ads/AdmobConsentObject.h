#pragma once
// The scene object through which the AdMob consent plugin answers: each call
// keeps its callback, and the plugin's "Method:STATE" text picks the callback
// and the status. A callback runs once, for the call that is waiting; an
// answer no call waits for (repeated or not asked for) is ignored, so it can
// never re-run an old consent decision. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "services/app/SingletonComponent.h"

namespace Lumetta::Consent {

class AdmobConsentObject final : public SingletonComponent<AdmobConsentObject> {
public:
    enum class Status : int32_t { Unknown = 0, Personalized = 1, NonPersonalized = 2, Insensitive = 3, Failed = 4 };
    using Callback = std::function<void(Status)>;
    static constexpr const char* ObjectName = "AdmobConsentObject";

    void CheckConsent(Callback onChecked);
    void SetConsent(bool consented);
    void SetConsent(Callback onSet, bool consented);
    void GetConsent(Callback onGot);

    // The plugin's answer.
    void OnRecievePluginCallback(const std::string& message);

    static Status ParseState(const std::string& state);

protected:
    void AwakeValidly() override;

private:
    Callback onChecked_;
    Callback onSet_;
    Callback onGot_;
    bool checkPending_ = false;
    bool setPending_ = false;
    bool getPending_ = false;
};

}  // namespace Lumetta::Consent

ENGINE_ENUM_NAMES(Lumetta::Consent::AdmobConsentObject::Status, {"Unknown", 0}, {"Personalized", 1},
                  {"NonPersonalized", 2}, {"Insensitive", 3}, {"Failed", 4})
