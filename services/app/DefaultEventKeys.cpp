/*
 * Builds the event keys, each on the first call of its function, and hands out references to the
 * same objects from then on. Fixed keys are function-local statics written by a macro; keys named
 * at run time sit in a map inside their own Create function. Because callers may compare keys by
 * address, two keys with equal event names are still different keys.
 */
#include "services/app/DefaultEventKeys.h"

#include <map>
#include <memory>
#include <type_traits>

#include "services/app/FirebaseNames.h"

namespace Lumetta::Analytics {
namespace {

namespace F = FirebaseNames;
using E = DefaultEventKeys::EventName;
using P = DefaultEventKeys::ParameterName;

// Calls `make` only when the name is new. The map owns each key through a pointer and nothing
// removes entries, so a returned reference stays good for the run and the map grows by one key per
// distinct name. No lock guards the map, so calls that share it must not overlap on different
// threads.
template <class Key, class Make>
const Key& Cached(std::map<std::string, std::unique_ptr<Key>>& cache, const std::string& name, Make make) {
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, make()).first;
    return *it->second;
}

}  // namespace

// The return type comes from the declaration, so each line names only the key.
#define DS_EVENT_KEY(Name, ...)                                                        \
    decltype(DefaultEventKeys::Name()) DefaultEventKeys::Name() {                      \
        static const std::remove_cvref_t<decltype(DefaultEventKeys::Name())> key(__VA_ARGS__); \
        return key;                                                                    \
    }

// The first argument is the event's name; the others name its parameters in the order of the
// declared types. EndRewardAdKey is EventKey<std::string, bool>, so P::AdKey goes with the string
// and P::AdWatchAll with the bool. Swapping those two would still compile and mislabel both
// values, so check a changed line against the header.
DS_EVENT_KEY(BeginTutorialKey, F::EventTutorialBegin)
DS_EVENT_KEY(CompleteTutorialKey, F::EventTutorialComplete, F::ParameterSuccess)
DS_EVENT_KEY(PostScoreKey, F::EventPostScore, F::ParameterScore,
             P::ScoreGroup, P::ContinueCount)
DS_EVENT_KEY(PostBestScoreKey, E::PostBestScore, F::ParameterScore)
DS_EVENT_KEY(UnlockAchievementKey, F::EventUnlockAchievement, F::ParameterAchievementId)
DS_EVENT_KEY(UnlockGroupAchievementKey, F::EventUnlockAchievement,
             F::ParameterAchievementId, P::AchievementGroup)
DS_EVENT_KEY(PostRateScoreKey, E::PostRateScore, F::ParameterScore)
DS_EVENT_KEY(FailToShowRateDialogKey, E::FailToShowRateDialog)
DS_EVENT_KEY(StartStageKey, E::StartStage, F::ParameterLevelName)
DS_EVENT_KEY(EndStageKey, E::EndStage, F::ParameterLevelName, F::ParameterSuccess)
DS_EVENT_KEY(FirstStartStageKey, E::FirstStartStage, F::ParameterLevelName)
DS_EVENT_KEY(FirstClearStageKey, E::FirstClearStage, F::ParameterLevelName,
             P::FailureCount)
DS_EVENT_KEY(StartPlaythroughKey, E::StartPlaythrough)
DS_EVENT_KEY(PostStageScoreKey, F::EventPostScore, F::ParameterLevelName,
             F::ParameterScore, P::ContinueCount)
DS_EVENT_KEY(Play10TimesKey, E::Play10Times)
DS_EVENT_KEY(StartInterstitialAdKey, E::StartInterstitialAd, P::AdKey)
DS_EVENT_KEY(ClickInterstitialAdKey, E::ClickInterstitialAd, P::AdKey)
DS_EVENT_KEY(EndInterstitialAdKey, E::EndInterstitialAd, P::AdKey)
DS_EVENT_KEY(NotLoadedInterstitialAdKey, E::NotLoadedInterstitialAd, P::AdKey)
DS_EVENT_KEY(StartRewardAdKey, E::StartRewardAd, P::AdKey)
DS_EVENT_KEY(ClickRewardAdKey, E::ClickRewardAd, P::AdKey)
DS_EVENT_KEY(EndRewardAdKey, E::EndRewardAd, P::AdKey, P::AdWatchAll)
DS_EVENT_KEY(NotLoadedRewardAdKey, E::NotLoadedRewardAd, P::AdKey)
DS_EVENT_KEY(ShowBannerKey, E::ShowBanner, P::AdKey)
DS_EVENT_KEY(ClickBannerKey, E::ClickBanner, P::AdKey)
DS_EVENT_KEY(IntervalFromLastInterstitialKey, E::IntervalFromLastInterstitial, P::Interval)
DS_EVENT_KEY(StartCrossPromotionAdKey, E::StartCrossPromotionAd,
             P::AppIdentifier, P::AdFileName)
DS_EVENT_KEY(ClickCrossPromotionAdKey, E::ClickCrossPromotionAd,
             P::AppIdentifier, P::AdFileName)
DS_EVENT_KEY(GetSkinKey, E::GetSkin, P::SkinId, F::ParameterQuantity)
DS_EVENT_KEY(ChangeSkinKey, E::ChangeSkin, P::SkinId)

#undef DS_EVENT_KEY

const EventKey<int32_t>& DefaultEventKeys::CreateExtKey(const std::string& key) {
    // The map is looked up by the bare `key`, not by the finished event name, and belongs to this
    // function alone.
    static std::map<std::string, std::unique_ptr<EventKey<int32_t>>> cache;
    return Cached(cache, key, [&] { return std::make_unique<EventKey<int32_t>>("post_ext_" + key, P::Value); });
}

// "coins" gives "post_ext_coins_best". CreateExtKey("coins_best") reaches the same event name
// through its own map, so the two return different objects.
const EventKey<int32_t>& DefaultEventKeys::CreateExtBestKey(const std::string& key) {
    static std::map<std::string, std::unique_ptr<EventKey<int32_t>>> cache;
    return Cached(cache, key,
                  [&] { return std::make_unique<EventKey<int32_t>>("post_ext_" + key + "_best", P::Value); });
}

// "gem" gives the event "gem_get" with the parameters "gem_id" and the quantity. "skin" gives the
// same names as GetSkinKey but not the same object, so a filter that holds one does not match the
// other by address.
const EventKey<std::string, int32_t>& DefaultEventKeys::CreateGetAnyItemEventKey(const std::string& type) {
    static std::map<std::string, std::unique_ptr<EventKey<std::string, int32_t>>> cache;
    return Cached(cache, type, [&] {
        return std::make_unique<EventKey<std::string, int32_t>>(type + "_get", type + "_id", F::ParameterQuantity);
    });
}

// "gem" gives "gem_consume". The id parameter is "gem_id", just as in the get event, so both
// events describe an item under the same name.
const EventKey<std::string, int32_t>& DefaultEventKeys::CreateConsumeAnyItemEventKey(const std::string& type) {
    static std::map<std::string, std::unique_ptr<EventKey<std::string, int32_t>>> cache;
    return Cached(cache, type, [&] {
        return std::make_unique<EventKey<std::string, int32_t>>(type + "_consume", type + "_id",
                                                                 F::ParameterQuantity);
    });
}

}  // namespace Lumetta::Analytics
