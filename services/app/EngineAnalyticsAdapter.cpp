/*
 * Hands each event that reaches Send on to the engine's analytics service, pairing the declared
 * parameter names with the sent values by position.
 */
#include "services/app/EngineAnalyticsAdapter.h"

#include "services/app/EngineAnalyticsService.h"

namespace Lumetta::Analytics {

EngineAnalyticsAdapter::EngineAnalyticsAdapter() { AddFilter({std::make_shared<AllFilter>()}); }

void EngineAnalyticsAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    EngineAnalyticsService& service = EngineAnalyticsService::Instance();
    if (parameters.empty()) {
        service.CustomEvent(key.EventName());
        return;
    }
    EngineAnalyticsService::EventData data;
    const auto& names = key.ParameterNames();
    // Stops at the shorter list, so three values under two declared names send two pairs.
    for (size_t i = 0; i < parameters.size() && i < names.size(); ++i) data.emplace_back(names[i], parameters[i]);
    service.CustomEvent(key.EventName(), data);
}

}  // namespace Lumetta::Analytics
