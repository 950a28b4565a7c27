/*
 * Translates an event into a Facebook app event in Send: the event and parameter names go through
 * the two maps, each value is converted to a type FacebookService takes, and a numeric score is
 * pulled out as the value to sum. Names without an entry in a map pass through as they are. The
 * result goes to FacebookService::LogAppEvent, with no parameter list at all when nothing is left
 * to put in one.
 */
#include "services/app/FacebookAnalyticsAdapter.h"

#include <optional>

#include "services/app/AnalyticsServices.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/FacebookService.h"
#include "services/app/FirebaseNames.h"

namespace Lumetta::Analytics {
namespace {

// Returns a reference into the map or to the argument itself, so both must outlive the result.
const std::string& Mapped(const std::map<std::string, std::string, std::less<>>& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? name : it->second;
}

bool IsValueToSum(const std::string& parameterName) { return parameterName == FirebaseNames::ParameterScore; }

}  // namespace

const std::map<std::string, std::string, std::less<>>& FacebookAnalyticsAdapter::NameMap() {
    static const std::map<std::string, std::string, std::less<>> map{
        {DefaultEventKeys::EventName::FirstClearStage, "fb_mobile_level_achieved"},
        {DefaultEventKeys::EventName::PostRateScore, RateEventName},
        {FirebaseNames::EventUnlockAchievement, "fb_mobile_achievement_unlocked"},
        {FirebaseNames::EventTutorialComplete, "fb_mobile_tutorial_completion"},
    };
    return map;
}

const std::map<std::string, std::string, std::less<>>& FacebookAnalyticsAdapter::ParameterNameMap() {
    // Two names share "fb_content_id"; if one event carried both, the later one would win in the
    // logged line.
    static const std::map<std::string, std::string, std::less<>> map{
        {FirebaseNames::ParameterLevelName, "fb_level"},
        {DefaultEventKeys::ParameterName::SkinId, "fb_content_id"},
        {FirebaseNames::ParameterAchievementId, "fb_content_id"},
        {FirebaseNames::ParameterSuccess, "fb_success"},
    };
    return map;
}

FacebookAnalyticsAdapter::FacebookAnalyticsAdapter() { AddFilter({std::make_shared<AllFilter>()}); }

void FacebookAnalyticsAdapter::OnActivate(bool /*active*/) { AnalyticsServices::Instance().InitFacebookAnalytics(); }

void FacebookAnalyticsAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    const std::string& eventName = Mapped(NameMap(), key.EventName());
    std::optional<double> valueToSum;
    FacebookService::Parameters mapped;
    const auto& names = key.ParameterNames();
    for (size_t i = 0; i < parameters.size() && i < names.size(); ++i) {
        const AnalyticsValue& value = parameters[i];
        const bool numeric = !std::holds_alternative<std::string>(value) && !std::holds_alternative<bool>(value);
        // Tested on the declared name, before mapping. A text or bool score stays an ordinary
        // parameter; of two numeric scores the last one counts.
        if (numeric && IsValueToSum(names[i])) {
            valueToSum = std::visit(
                [](const auto& v) -> double {
                    // The other branch lets the text alternative compile; the numeric test has
                    // already ruled it out at run time.
                    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) return static_cast<double>(v);
                    else return 0.0;
                },
                value);
            continue;
        }
        // Integers of any width become int64_t and reals become double; the starting value is
        // replaced in every case.
        FacebookService::Value out = int64_t{0};
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) out = int64_t{v ? 1 : 0};
                else if constexpr (std::is_integral_v<T>) out = static_cast<int64_t>(v);
                else if constexpr (std::is_floating_point_v<T>) out = static_cast<double>(v);
                else out = v;
            },
            value);
        mapped.emplace_back(Mapped(ParameterNameMap(), names[i]), std::move(out));
    }
    // Compared after mapping. A rating event whose only parameter is a score of 4 goes out with
    // valueToSum 4.0 and just fb_max_rating_value 5 as parameters.
    if (eventName == RateEventName) mapped.emplace_back(MaxRatingValueName, int64_t{MaxRatingValue});
    std::optional<FacebookService::Parameters> map;
    if (!mapped.empty()) map = std::move(mapped);
    FacebookService::Instance().LogAppEvent(eventName, valueToSum, map);
}

}  // namespace Lumetta::Analytics
