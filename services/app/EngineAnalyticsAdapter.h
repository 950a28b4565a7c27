#pragma once
// Every event to the engine's analytics service, as a custom event with its
// parameters by name.

#include "services/app/FilteredAnalyticsAdapter.h"

namespace Lumetta::Analytics {

class EngineAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    EngineAnalyticsAdapter();
    std::string ToString() const override { return "EngineAnalyticsAdapter"; }

protected:
    void Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) override;
};

}  // namespace Lumetta::Analytics
