/*
 * Forwards analytics events to the Firebase service, at once or after a wait for its start. Send
 * asks AnalyticsServices whether Firebase is initialised; if so it logs the event directly,
 * otherwise it leaves copies with a timed routine that later logs or drops them. Both paths end in
 * LogToFirebase, which pairs names with values.
 */
#include "services/app/FirebaseAnalyticsAdapter.h"

#include "engine/core/Log.h"
#include "services/app/AnalyticsServices.h"
#include "services/app/ApplicationStatusDetector.h"
#include "services/app/FirebaseAnalyticsService.h"
#include "services/app/TimedRoutines.h"

namespace Lumetta::Analytics {
namespace {

void LogToFirebase(const std::string& name, const std::vector<std::string>& names,
                   const std::vector<AnalyticsValue>& values) {
    std::vector<FirebaseAnalyticsService::Parameter> parameters;
    parameters.reserve(values.size());
    // Names and values are matched by position and the shorter list decides: three values with two
    // names give two parameters.
    for (size_t i = 0; i < values.size() && i < names.size(); ++i) {
        FirebaseAnalyticsService::Parameter p{names[i], int64_t{0}};
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The explicit conversions fix which alternative of the variant is set, whatever
                // the width of the source type.
                if constexpr (std::is_same_v<T, bool>) p.value = int64_t{v ? 1 : 0};
                else if constexpr (std::is_integral_v<T>) p.value = static_cast<int64_t>(v);
                else if constexpr (std::is_floating_point_v<T>) p.value = static_cast<double>(v);
                else p.value = v;
            },
            values[i]);
        parameters.push_back(std::move(p));
    }
    FirebaseAnalyticsService::Instance().LogEvent(name, parameters);
}

}  // namespace

// The base class rejects every event while its filter list is empty, so one has to be added here.
FirebaseAnalyticsAdapter::FirebaseAnalyticsAdapter() { AddFilter({std::make_shared<AllFilter>()}); }

void FirebaseAnalyticsAdapter::OnActivate(bool active) { AnalyticsServices::Instance().InitFirebaseAnalytics(active); }

void FirebaseAnalyticsAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    if (AnalyticsServices::Instance().IsFirebaseAnalyticsInited()) {
        LogToFirebase(key.EventName(), key.ParameterNames(), parameters);
        return;
    }
    // The callback captures the names and values by value, since key and parameters are references
    // that may be gone when it runs.
    TimedRoutines::DoAfterFlagActivated(
        ApplicationStatusDetector::Instance(), [] { return AnalyticsServices::Instance().IsFirebaseAnalyticsInited(); },
        [name = key.EventName(), names = key.ParameterNames(), parameters](bool inited) {
            if (inited) LogToFirebase(name, names, parameters);
            else engine::Log::Warning("AnalyticsEvent:" + name + " dropped: Firebase did not start in time");
        },
        StartUpWaitSeconds);
}

}  // namespace Lumetta::Analytics
