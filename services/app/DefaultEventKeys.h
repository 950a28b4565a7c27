/*
 * Ties each event to its name, its parameter names and the C++ types of its values. The nested
 * structs hold the names particular to this layer, while other names come from FirebaseNames in
 * the .cpp. The type arguments of a returned EventKey stand in the same order as the parameter
 * names given there, so a change to a declaration needs the matching change in its definition. The
 * accessors take no arguments and return one shared object each; the Create functions at the end
 * return one object per name.
 */
#pragma once
// Every event the services layer sends, declared once. Keys are made at first
// use and live for the run, so filters can hold them by identity.

#include <cstdint>
#include <string>

#include "services/app/EventKey.h"

namespace Lumetta::Analytics {

// A plain holder for static members; the keys live inside the functions, so no instance is needed
// to reach them.
class DefaultEventKeys {
public:
    // The strings are the names the events carry, so changing one starts a new event for whoever
    // reads the data, while renaming the constant changes nothing outside the code.
    struct EventName {
        static constexpr const char* PostBestScore = "post_best_score";
        static constexpr const char* PostRateScore = "post_rate_score";
        static constexpr const char* FailToShowRateDialog = "fail_to_show_rate_dialog";
        static constexpr const char* StartStage = "stage_start";
        static constexpr const char* EndStage = "stage_end";
        static constexpr const char* FirstStartStage = "stage_first_start";
        // The string says "end" where the constant says clear; it pairs with "stage_first_start"
        // above.
        static constexpr const char* FirstClearStage = "stage_first_end";
        static constexpr const char* StartPlaythrough = "playthrough_start";
        static constexpr const char* Play10Times = "play_10_times";
        static constexpr const char* StartInterstitialAd = "ad_interstitial_start";
        static constexpr const char* ClickInterstitialAd = "ad_interstitial_click";
        static constexpr const char* EndInterstitialAd = "ad_interstitial_end";
        static constexpr const char* NotLoadedInterstitialAd = "ad_interstitial_notloaded";
        static constexpr const char* StartRewardAd = "ad_reward_start";
        static constexpr const char* ClickRewardAd = "ad_reward_click";
        static constexpr const char* EndRewardAd = "ad_reward_end";
        static constexpr const char* NotLoadedRewardAd = "ad_reward_notloaded";
        static constexpr const char* ShowBanner = "ad_banner_show";
        static constexpr const char* ClickBanner = "ad_banner_click";
        static constexpr const char* IntervalFromLastInterstitial = "interval_from_last_interstitial";
        static constexpr const char* StartCrossPromotionAd = "ad_crosspromotion_start";
        static constexpr const char* ClickCrossPromotionAd = "ad_crosspromotion_click";
        static constexpr const char* GetSkin = "skin_get";
        static constexpr const char* ChangeSkin = "skin_change";
    };
    // Names are shared between events where the meaning is shared: the interstitial, reward and
    // banner events all use "ad_key", so they can be compared by the same parameter.
    struct ParameterName {
        static constexpr const char* ScoreGroup = "score_group";
        static constexpr const char* ContinueCount = "continue_count";
        static constexpr const char* AchievementGroup = "achievement_group";
        static constexpr const char* FailureCount = "failure_count";
        static constexpr const char* AdKey = "ad_key";
        static constexpr const char* AdWatchAll = "ad_watch_all";
        static constexpr const char* Interval = "interval";
        static constexpr const char* AppIdentifier = "app_identifier";
        static constexpr const char* AdFileName = "ad_file_name";
        static constexpr const char* SkinId = "skin_id";
        static constexpr const char* Value = "value";
        static constexpr const char* SuperplayCount = "superplay_count";
    };

    // Empty type arguments mean that the event carries no values, only its name.
    static const EventKey<>& BeginTutorialKey();
    static const EventKey<bool>& CompleteTutorialKey();
    // Score, score group and continue count, in that order. PostStageScoreKey has the same event
    // name with other parameters, so the name alone does not tell the two apart.
    static const EventKey<int32_t, std::string, int32_t>& PostScoreKey();
    static const EventKey<int32_t>& PostBestScoreKey();
    static const EventKey<std::string>& UnlockAchievementKey();
    // Has the event name of UnlockAchievementKey and adds the group as a second string. They are
    // separate objects, so a filter meant for both must hold both.
    static const EventKey<std::string, std::string>& UnlockGroupAchievementKey();
    static const EventKey<int32_t>& PostRateScoreKey();
    static const EventKey<>& FailToShowRateDialogKey();
    static const EventKey<std::string>& StartStageKey();
    // The level name and whether the stage was won; StartStageKey carries the level name alone.
    static const EventKey<std::string, bool>& EndStageKey();
    static const EventKey<std::string>& FirstStartStageKey();
    // The number is the failure count, not a score.
    static const EventKey<std::string, int32_t>& FirstClearStageKey();
    static const EventKey<>& StartPlaythroughKey();
    // The level name comes first and the score is 64 bits wide here, whereas PostScoreKey starts
    // with a 32-bit score. Arguments written for one do not fit the other.
    static const EventKey<std::string, int64_t, int32_t>& PostStageScoreKey();
    static const EventKey<>& Play10TimesKey();
    static const EventKey<std::string>& StartInterstitialAdKey();
    static const EventKey<std::string>& ClickInterstitialAdKey();
    static const EventKey<std::string>& EndInterstitialAdKey();
    static const EventKey<std::string>& NotLoadedInterstitialAdKey();
    static const EventKey<std::string>& StartRewardAdKey();
    static const EventKey<std::string>& ClickRewardAdKey();
    // Unlike the interstitial end event, this one also carries a bool under "ad_watch_all".
    static const EventKey<std::string, bool>& EndRewardAdKey();
    static const EventKey<std::string>& NotLoadedRewardAdKey();
    static const EventKey<std::string>& ShowBannerKey();
    static const EventKey<std::string>& ClickBannerKey();
    // The one key here with a double, so fractions of the interval are kept.
    static const EventKey<double>& IntervalFromLastInterstitialKey();
    // Both values are strings, so the compiler cannot catch a swap: the app identifier comes first
    // and the ad's file name second.
    static const EventKey<std::string, std::string>& StartCrossPromotionAdKey();
    static const EventKey<std::string, std::string>& ClickCrossPromotionAdKey();
    // The skin's id, then the quantity; ChangeSkinKey carries the id alone.
    static const EventKey<std::string, int32_t>& GetSkinKey();
    static const EventKey<std::string>& ChangeSkinKey();

    // Made once per name and kept: "post_ext_{key}" and "post_ext_{key}_best"
    // with "value"; "{type}_get" and "{type}_consume" with "{type}_id" and the
    // quantity.
    static const EventKey<int32_t>& CreateExtKey(const std::string& key);
    // Kept apart from the keys of CreateExtKey, so one `key` can have both a plain and a best
    // event.
    static const EventKey<int32_t>& CreateExtBestKey(const std::string& key);
    // `type` becomes the start of both the event name and the id parameter, so it should already
    // be in the lower-case, underscored form of the other names.
    static const EventKey<std::string, int32_t>& CreateGetAnyItemEventKey(const std::string& type);
    static const EventKey<std::string, int32_t>& CreateConsumeAnyItemEventKey(const std::string& type);
};

}  // namespace Lumetta::Analytics
