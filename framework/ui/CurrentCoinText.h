#pragma once
// Shows the coin keeper's shown amount, and follows it while subscribed.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/economy/MoneyManager.h"
#include "framework/ui/TextParts.h"

class CurrentCoinText : public Tavrin::TextParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Subscribes when subscribeToMoneyManager is set.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateAmount(int64_t current);
    // Subscribes once; there is no unsubscribing while the text lives.
    void EnableToSubScrive();

    // Designer-set.
    bool subscribeToMoneyManager = true;

private:
    void Subscribe();

    engine::Ref<Tavrin::MoneyManager> subscribedTo;
    engine::Event<int64_t>::Id listener = 0;
};
