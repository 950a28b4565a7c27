#pragma once
// Desktop stand-in for the Facebook SDK's app events, written as JSON lines to
// "Analytics/facebook.jsonl" (see AnalyticsBackend). App events are written
// once the SDK is initialised.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "services/app/AnalyticsBackend.h"

namespace Lumetta::Analytics {

class FacebookService final : public AnalyticsBackend {
public:
    using Value = std::variant<int64_t, double, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static FacebookService& Instance();
    static void ResetInstance();

    FacebookService() : AnalyticsBackend("facebook") {}

    bool IsInitialized() const { return initialized_; }
    // Completes on the main thread at the next frame.
    void Init(const std::string& appId, std::function<void()> onInitComplete);
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::optional<Parameters>& parameters);

protected:
    Ternary Readiness() const override { return initialized_ ? Ternary::True : Ternary::Undefined; }

private:
    bool initialized_ = false;
    bool initializing_ = false;
    std::string appId_;
};

}  // namespace Lumetta::Analytics
