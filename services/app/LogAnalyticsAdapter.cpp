/*
 * Turns an event key and its values into one readable line and logs it in development builds.
 * LineOf itself does no build check, so it gives the same text anywhere.
 */
#include "services/app/LogAnalyticsAdapter.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Lumetta::Analytics {

std::string LogAnalyticsAdapter::LineOf(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    std::string line = "AnalyticsEvent:" + key.EventName();
    const auto& names = key.ParameterNames();
    // Names and values pair by position; the shorter list ends the loop, so a surplus on either
    // side is left out.
    for (size_t i = 0; i < parameters.size() && i < names.size(); ++i)
        line += ", " + names[i] + "=" + ToText(parameters[i]);
    return line;
}

void LogAnalyticsAdapter::SendEventCore(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    if (engine::Application::isDevelopmentBuild()) engine::Log::Info(LineOf(key, parameters));
}

void LogAnalyticsAdapter::OnActivate(bool /*active*/) {
    if (engine::Application::isDevelopmentBuild()) engine::Log::Info("Initizalize AnalyticsServices.");
}

}  // namespace Lumetta::Analytics
