#pragma once
// An adapter that passes on only the events one of its filters accepts.

#include <initializer_list>
#include <vector>

#include "services/app/AnalyticsAdapter.h"
#include "services/app/EventKeyFilter.h"

namespace Lumetta::Analytics {

class FilteredAnalyticsAdapter : public AnalyticsAdapter {
public:
    void AddFilter(std::initializer_list<EventKeyFilterPtr> filters);
    const std::vector<EventKeyFilterPtr>& Filters() const { return filters_; }

    bool Accepts(const IEventKey& key) const;
    void SendEventCore(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) final;

protected:
    virtual void Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) = 0;

private:
    std::vector<EventKeyFilterPtr> filters_;
};

}  // namespace Lumetta::Analytics
