/*
 * Turns Firebase-style calls into JSON objects and hands them to the base class's Deliver.
 * Readiness maps the collection switch to three states: unset is Undefined, on is True, off is
 * False. SetAnalyticsCollectionEnabled changes the switch and then has the base class refresh.
 */
#include "services/app/FirebaseAnalyticsService.h"

#include "services/app/MainThreadActionContainer.h"

namespace Lumetta::Analytics {
namespace {

// Holds the one instance. ResetInstance empties it and the next Instance call builds a new
// service, so references from before a reset must not be used.
std::unique_ptr<FirebaseAnalyticsService>& Slot() {
    static std::unique_ptr<FirebaseAnalyticsService> instance;
    return instance;
}

}  // namespace

FirebaseAnalyticsService& FirebaseAnalyticsService::Instance() {
    if (!Slot()) Slot() = std::make_unique<FirebaseAnalyticsService>();
    return *Slot();
}

void FirebaseAnalyticsService::ResetInstance() { Slot().reset(); }

Ternary FirebaseAnalyticsService::Readiness() const {
    if (!collectionEnabled_) return Ternary::Undefined;
    return *collectionEnabled_ ? Ternary::True : Ternary::False;
}

void FirebaseAnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    // Set before Refresh, because Readiness reads this field.
    collectionEnabled_ = enabled;
    Refresh();
}

void FirebaseAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (!done) return;
    // Copied now, so a later SetDependencyStatus does not alter an answer already queued, and the
    // action needs no pointer to this object.
    const DependencyStatus status = dependencyStatus_;
    MainThreadActionContainer::AddAction([done = std::move(done), status] { done(status); });
}

void FirebaseAnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    Json params = Json::array();
    for (const Parameter& p : parameters) {
        Json entry = Json::object();
        entry["name"] = p.name;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The key carries the type: an integer 3 is stored under "long", a real 3.0 under
                // "double".
                if constexpr (std::is_same_v<T, int64_t>) entry["long"] = v;
                else if constexpr (std::is_same_v<T, double>) entry["double"] = v;
                else entry["string"] = v;
            },
            p.value);
        params.push_back(std::move(entry));
    }
    Deliver({{"call", "LogEvent"}, {"name", name}, {"parameters", std::move(params)}});
}

void FirebaseAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Deliver({{"call", "SetUserProperty"}, {"name", name}, {"value", value}});
}

void FirebaseAnalyticsService::SetUserId(const std::string& userId) {
    Deliver({{"call", "SetUserId"}, {"userId", userId}});
}

}  // namespace Lumetta::Analytics
