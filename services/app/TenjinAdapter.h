#pragma once
// The few events attribution needs, to Tenjin: the best score, an unlocked
// achievement and a first stage clear. An event with parameters goes with the
// text of its main parameter.

#include "services/app/FilteredAnalyticsAdapter.h"

namespace Lumetta::Analytics {

class TenjinAdapter final : public FilteredAnalyticsAdapter {
public:
    TenjinAdapter();
    void OnActivate(bool active) override;
    std::string ToString() const override { return "TenjinAdapter"; }

protected:
    void Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) override;
};

}  // namespace Lumetta::Analytics
