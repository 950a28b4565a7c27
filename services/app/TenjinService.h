#pragma once
// Desktop stand-in for the Tenjin attribution SDK, written as JSON lines to
// "Analytics/tenjin.jsonl" (see AnalyticsBackend). Events are written once
// the player opted in and the session is connected; opting out drops them.
//
// The deferred deep link is answered on a thread of its own, as the SDK does;
// receivers hand it to the main thread themselves. The stand-in answers the
// data set for tests, or by default the first session after install on this
// device ("is_first_session") from the organic network.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "services/app/AnalyticsBackend.h"

namespace Lumetta::Analytics {

class TenjinService final : public AnalyticsBackend {
public:
    using DeeplinkData = std::map<std::string, std::string>;
    using DeeplinkHandler = std::function<void(const DeeplinkData&)>;
    static constexpr const char* InstallMarkerFile = "tenjin.install";

    // The instance for an API key; the key is kept and never written out.
    static TenjinService& GetInstance(const std::string& apiKey);
    static TenjinService& Instance();
    static void ResetInstance();

    TenjinService() : AnalyticsBackend("tenjin") {}
    ~TenjinService() override;

    void OptIn();
    void OptOut();
    void Connect();
    void SendEvent(const std::string& name);
    void SendEvent(const std::string& name, const std::string& value);
    // Not answered before the player's data may be sent.
    void GetDeeplink(DeeplinkHandler handler);

    // Tests: the data the next deep link answers; none restores the default.
    void SetDeeplinkData(std::optional<DeeplinkData> data) { deeplinkData_ = std::move(data); }
    // Waits for a deep-link answer still on its way (tests).
    void JoinWorker();

    bool isConnected() const { return connected_; }
    int connectCount() const { return connectCount_; }
    bool hasApiKey() const { return !apiKey_.empty(); }

protected:
    Ternary Readiness() const override;

private:
    std::string apiKey_;
    Ternary optedIn_ = Ternary::Undefined;
    bool connected_ = false;
    bool firstSession_ = false;
    int connectCount_ = 0;
    std::optional<DeeplinkData> deeplinkData_;
    std::thread worker_;
};

}  // namespace Lumetta::Analytics
