/*
 * Builds the adapter list for the build kind on first use and hands events to it in list order.
 * Activate and SendEventCore walk a copy of the list, so an adapter may add or remove adapters
 * while it runs. The shared pointers in that copy keep a removed adapter alive until the loop
 * ends.
 */
#include "services/app/AnalyticsManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/app/AnalyticsServices.h"
#include "services/app/EngineAnalyticsAdapter.h"
#include "services/app/FacebookAnalyticsAdapter.h"
#include "services/app/FirebaseAnalyticsAdapter.h"
#include "services/app/LogAnalyticsAdapter.h"
#include "services/app/TenjinAdapter.h"

namespace Lumetta::Analytics {
namespace {

std::unique_ptr<AnalyticsManager>& Slot() {
    static std::unique_ptr<AnalyticsManager> instance;
    return instance;
}

}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<AnalyticsManager>();
    return *Slot();
}

// References taken from Instance() dangle after this. The next manager has only the constructor's
// adapters and is not activated.
void AnalyticsManager::ResetInstance() { Slot().reset(); }

AnalyticsManager::AnalyticsManager() {
    adapters_.push_back(std::make_shared<LogAnalyticsAdapter>());
    if (engine::Application::isDevelopmentBuild()) {
        adapters_.push_back(std::make_shared<FirebaseAnalyticsAdapter>());
        return;
    }
    adapters_.push_back(std::make_shared<TenjinAdapter>());
    adapters_.push_back(std::make_shared<FirebaseAnalyticsAdapter>());
    adapters_.push_back(std::make_shared<FacebookAnalyticsAdapter>());
    adapters_.push_back(std::make_shared<EngineAnalyticsAdapter>());
}

void AnalyticsManager::AddAdapter(std::shared_ptr<AnalyticsAdapter> adapter) {
    // Null is dropped here, so the loops dereference without a check. An adapter added twice gets
    // each event twice.
    if (adapter) adapters_.push_back(std::move(adapter));
}

void AnalyticsManager::RemoveAdapter(const AnalyticsAdapter* adapter) {
    std::erase_if(adapters_, [&](const std::shared_ptr<AnalyticsAdapter>& a) { return a.get() == adapter; });
}

void AnalyticsManager::Activate(bool active) {
    activated_ = true;
    // Copied: an adapter's start-up may change the list.
    const auto adapters = adapters_;
    for (const auto& adapter : adapters) adapter->OnActivate(active);
    // Comes after the loop because SetDeeplink asks for nothing until Tenjin and Firebase are both
    // started.
    AnalyticsServices::Instance().SetDeeplink();
}

void AnalyticsManager::SendEventCore(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) {
    const auto adapters = adapters_;
    for (const auto& adapter : adapters) {
        // The try sits inside the loop so that a failure ends only this adapter's turn.
        try {
            adapter->SendEventCore(key, parameters);
        } catch (const std::exception& e) {
            engine::Log::Warning("Fail to send event:" + key.ToString() + " @ " + adapter->ToString() + "\n" + e.what());
        }
    }
}

}  // namespace Lumetta::Analytics
