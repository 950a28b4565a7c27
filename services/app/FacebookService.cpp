/*
 * Logs Facebook SDK calls as JSON lines and plays out a delayed initialization: Init only queues
 * the completion on the main-thread container, and the service counts as initialized once that
 * action has run. Callers of Instance share the object in Slot.
 */
#include "services/app/FacebookService.h"

#include "services/app/MainThreadActionContainer.h"

namespace Lumetta::Analytics {
namespace {

std::unique_ptr<FacebookService>& Slot() {
    static std::unique_ptr<FacebookService> instance;
    return instance;
}

// The stand-in of the current run, or null once it was replaced.
FacebookService* Live(const FacebookService* expected) { return Slot().get() == expected ? Slot().get() : nullptr; }

}  // namespace

FacebookService& FacebookService::Instance() {
    if (!Slot()) Slot() = std::make_unique<FacebookService>();
    return *Slot();
}

void FacebookService::ResetInstance() { Slot().reset(); }

void FacebookService::Init(const std::string& appId, std::function<void()> onInitComplete) {
    // A repeated Init is dropped together with its callback, which then never runs.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    appId_ = appId;
    MainThreadActionContainer::AddAction([self = this, done = std::move(onInitComplete)] {
        // ResetInstance may have run since the action was queued, so self is only compared with
        // the pointer in Slot here, not dereferenced.
        FacebookService* live = Live(self);
        if (!live) return;
        live->initializing_ = false;
        live->initialized_ = true;
        if (done) done();
        live->Refresh();
    });
}

// The id is the one Init stored, so Init has to come first for the line to carry it.
void FacebookService::ActivateApp() { DeliverFirst({{"call", "ActivateApp"}, {"appId", appId_}}); }

void FacebookService::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                  const std::optional<Parameters>& parameters) {
    Json line = {{"call", "LogAppEvent"}, {"name", name}};
    // This key and "parameters" are left out when not given, rather than written as null.
    if (valueToSum) line["valueToSum"] = *valueToSum;
    if (parameters) {
        Json map = Json::object();
        for (const auto& [key, value] : *parameters) std::visit([&map, &k = key](const auto& v) { map[k] = v; }, value);
        line["parameters"] = std::move(map);
    }
    Deliver(std::move(line));
}

}  // namespace Lumetta::Analytics
