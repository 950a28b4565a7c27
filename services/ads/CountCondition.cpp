/*
 * Compares a freshly read game count with a fixed threshold: IsSatisfied calls the subclass's
 * Measure at each check and keeps no result, so the answer can change from one game to the next.
 */
#include "services/ads/CountCondition.h"

#include "services/ads/AdManager.h"
#include "services/app/UserDataManager.h"

namespace Lumetta::Conditions {

std::string CountCondition::ToString() const {
    return "[CountCondition" + Calculator::ToMarkString(compare_) + std::to_string(count_) + "]";
}

bool CountCondition::IsSatisfied() const { return Calculator::Calculate(Measure(), compare_, count_); }

int32_t PlayCountFromInstallCondition::Measure() const { return UserDataManager::Instance()->GetTotalGames(); }

int32_t PlayCountFromOpenCondition::Measure() const { return UserDataManager::Instance()->GetCurrentGames(); }

int32_t PlayCountFromLastInterstitialAdCondition::Measure() const {
    // With 12 games in total and 9 recorded at the last interstitial, the measure is 3.
    return UserDataManager::Instance()->GetTotalGames() - Ads::AdManager::Instance()->GetTotalGamesOnLastInterstitial();
}

}  // namespace Lumetta::Conditions
