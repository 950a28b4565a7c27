/*
 * Turns engine analytics calls into JSON lines and passes each to the base class's Deliver.
 * Callers of Instance share the one object held in Slot.
 */
#include "services/app/EngineAnalyticsService.h"

namespace Lumetta::Analytics {
namespace {

std::unique_ptr<EngineAnalyticsService>& Slot() {
    static std::unique_ptr<EngineAnalyticsService> instance;
    return instance;
}

}  // namespace

EngineAnalyticsService& EngineAnalyticsService::Instance() {
    if (!Slot()) Slot() = std::make_unique<EngineAnalyticsService>();
    return *Slot();
}

// References got from Instance earlier are dead after this; the next Instance call makes a new
// service.
void EngineAnalyticsService::ResetInstance() { Slot().reset(); }

void EngineAnalyticsService::CustomEvent(const std::string& name) {
    Deliver({{"call", "CustomEvent"}, {"name", name}});
}

void EngineAnalyticsService::CustomEvent(const std::string& name, const EventData& data) {
    Json map = Json::object();
    // A name given twice keeps its later value.
    for (const auto& [key, value] : data) std::visit([&map, &k = key](const auto& v) { map[k] = v; }, value);
    Deliver({{"call", "CustomEvent"}, {"name", name}, {"data", std::move(map)}});
}

void EngineAnalyticsService::SetUserId(const std::string& userId) {
    Deliver({{"call", "SetUserId"}, {"userId", userId}});
}

}  // namespace Lumetta::Analytics
