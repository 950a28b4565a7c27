/*
 * Gates events behind a list of filters: SendEventCore passes an event to the subclass's Send only
 * if Accepts finds a filter that matches, so with no filters nothing is sent.
 */
#include "services/app/FilteredAnalyticsAdapter.h"

namespace Lumetta::Analytics {

void FilteredAnalyticsAdapter::AddFilter(std::initializer_list<EventKeyFilterPtr> filters) {
    for (const EventKeyFilterPtr& f : filters)
        if (f) filters_.push_back(f);
}

bool FilteredAnalyticsAdapter::Accepts(const IEventKey& key) const {
    for (const EventKeyFilterPtr& f : filters_)
        if (f->IsTargetEventKey(key)) return true;
    return false;
}

void FilteredAnalyticsAdapter::SendEventCore(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    if (Accepts(key)) Send(key, parameters);
}

}  // namespace Lumetta::Analytics
