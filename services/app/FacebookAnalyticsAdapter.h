#pragma once
// Every event to the Facebook SDK's app events, under Facebook's own names
// where it has one (NameMap, ParameterNameMap). Bools go as 1 and 0; a number
// under the score parameter becomes the event's value to sum; the rating
// event carries its scale ("fb_max_rating_value" 5).

#include <map>
#include <string>

#include "services/app/FilteredAnalyticsAdapter.h"

namespace Lumetta::Analytics {

class FacebookAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    static constexpr const char* RateEventName = "fb_mobile_rate";
    static constexpr const char* MaxRatingValueName = "fb_max_rating_value";
    static constexpr int MaxRatingValue = 5;

    FacebookAnalyticsAdapter();
    void OnActivate(bool active) override;
    std::string ToString() const override { return "FacebookAnalyticsAdapter"; }

    static const std::map<std::string, std::string, std::less<>>& NameMap();
    static const std::map<std::string, std::string, std::less<>>& ParameterNameMap();

protected:
    void Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) override;
};

}  // namespace Lumetta::Analytics
