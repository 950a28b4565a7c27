#pragma once
// Every event to Firebase Analytics, once Firebase has started: an event sent
// earlier waits for the start-up up to 30 seconds (checked once per frame)
// and is dropped after that. Integers go as integer parameters, reals as
// real parameters, bools as 1 or 0, texts as texts.

#include "services/app/FilteredAnalyticsAdapter.h"

namespace Lumetta::Analytics {

class FirebaseAnalyticsAdapter final : public FilteredAnalyticsAdapter {
public:
    static constexpr float StartUpWaitSeconds = 30.0f;

    FirebaseAnalyticsAdapter();
    void OnActivate(bool active) override;
    std::string ToString() const override { return "FirebaseAnalyticsAdapter"; }

protected:
    void Send(const IEventKey& key, const std::vector<AnalyticsValue>& parameters) override;
};

}  // namespace Lumetta::Analytics
