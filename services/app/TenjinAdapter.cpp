/*
 * Gives the base class a filter naming three events, and turns what reaches Send into a
 * TenjinService event with a name and at most one text value.
 */
#include "services/app/TenjinAdapter.h"

#include "services/app/AnalyticsServices.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/FirebaseNames.h"
#include "services/app/TenjinService.h"

namespace Lumetta::Analytics {

TenjinAdapter::TenjinAdapter() {
    AddFilter({std::make_shared<EventNameFilter>(std::set<std::string, std::less<>>{
        DefaultEventKeys::EventName::PostBestScore, FirebaseNames::EventUnlockAchievement,
        DefaultEventKeys::EventName::FirstClearStage})});
}

void TenjinAdapter::OnActivate(bool active) { AnalyticsServices::Instance().InitTenjin(active); }

void TenjinAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    TenjinService& tenjin = TenjinService::Instance();
    if (parameters.empty()) {
        tenjin.SendEvent(key.EventName());
        return;
    }
    // Falls back to the first parameter when the key's index is negative or past the end: with two
    // parameters, 1 picks the second, while -1 and 2 both pick the first.
    const int main = key.MainParamIndex();
    const size_t index = main >= 0 && static_cast<size_t>(main) < parameters.size() ? static_cast<size_t>(main) : 0;
    tenjin.SendEvent(key.EventName(), ToText(parameters[index]));
}

}  // namespace Lumetta::Analytics
