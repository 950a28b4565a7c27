#pragma once
// One log line per event, "AnalyticsEvent:stage_end, level_name=Normal:000001,
// success=True", in development builds only (release builds do not log the
// services layer).

#include "services/app/AnalyticsAdapter.h"

namespace Lumetta::Analytics {

class LogAnalyticsAdapter final : public AnalyticsAdapter {
public:
    void SendEventCore(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) override;
    void OnActivate(bool active) override;
    std::string ToString() const override { return "LogAnalyticsAdapter"; }

    static std::string LineOf(const IEventKey& key, const std::vector<AnalyticsValue>& parameters);
};

}  // namespace Lumetta::Analytics
