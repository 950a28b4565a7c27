#pragma once
// Desktop stand-in for the engine's own analytics service, named
// "dropstrike" (so event names may not start with "dropstrike_"), written as
// JSON lines to "Analytics/dropstrike.jsonl" (see AnalyticsBackend).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/app/AnalyticsBackend.h"
#include "services/app/AnalyticsValue.h"

namespace Lumetta::Analytics {

class EngineAnalyticsService final : public AnalyticsBackend {
public:
    static constexpr const char* Name = "dropstrike";
    using EventData = std::vector<std::pair<std::string, AnalyticsValue>>;

    static EngineAnalyticsService& Instance();
    static void ResetInstance();

    EngineAnalyticsService() : AnalyticsBackend(Name) {}

    void CustomEvent(const std::string& name);
    void CustomEvent(const std::string& name, const EventData& data);
    void SetUserId(const std::string& userId);

protected:
    Ternary Readiness() const override { return Ternary::True; }
};

}  // namespace Lumetta::Analytics
