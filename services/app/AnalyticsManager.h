#pragma once
// The front of analytics: one event in, handed to every adapter in order. A
// release build has the log, Tenjin, Firebase, Facebook and engine adapters;
// a development build the log and Firebase adapters only. An adapter that
// fails is logged and the next one still gets the event. Main thread only.
//
//   AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartStageKey(), stageName);

#include <memory>
#include <string>
#include <vector>

#include "services/app/AnalyticsAdapter.h"

namespace Lumetta::Analytics {

class AnalyticsManager final : public AnalyticsAdapter {
public:
    static AnalyticsManager& Instance();
    // Made again at the next Instance() (tests that switch the build kind).
    static void ResetInstance();

    AnalyticsManager();

    void AddAdapter(std::shared_ptr<AnalyticsAdapter> adapter);
    void RemoveAdapter(const AnalyticsAdapter* adapter);
    const std::vector<std::shared_ptr<AnalyticsAdapter>>& Adapters() const { return adapters_; }

    // Starts the back ends once consent allows (`active` false opts them out),
    // then asks for the deferred deep link.
    void Activate(bool active);
    bool isActivated() const { return activated_; }

    void SendEventCore(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) override;
    std::string ToString() const override { return "AnalyticsManager"; }

private:
    std::vector<std::shared_ptr<AnalyticsAdapter>> adapters_;
    bool activated_ = false;
};

}  // namespace Lumetta::Analytics
