/*
 * Keeps the process's one service in a slot that Instance fills on demand, and starts a service
 * once, running the waiting listeners after its back end is set up.
 */
#include "engine/platform/LocalNotificationService.h"

#include "engine/platform/FileNotificationService.h"

namespace engine {
namespace {

std::shared_ptr<LocalNotificationService>& Slot() {
    static std::shared_ptr<LocalNotificationService> service;
    return service;
}

}  // namespace

LocalNotificationService& LocalNotificationService::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<FileNotificationService>("");
    return *slot;
}

void LocalNotificationService::SetInstance(std::shared_ptr<LocalNotificationService> service) {
    Slot() = std::move(service);
}

void LocalNotificationService::AddInitializedListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void LocalNotificationService::Initialize() {
    if (initialized_) return;
    OnInitialize();
    initialized_ = true;
    std::vector<std::function<void()>> run;
    // The list is emptied before the calls, so a listener that adds another does not grow the
    // vector being looped over.
    run.swap(listeners_);
    for (auto& listener : run) listener();
}

}  // namespace engine
