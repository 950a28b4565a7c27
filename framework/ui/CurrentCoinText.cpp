/*
 * Keeps a text equal to the amount held by MoneyManager, read at each enabling and, once
 * subscribed, rewritten from the update event. Awake or a later EnableToSubScrive adds the
 * listener, and OnDestroy removes it.
 */
#include "framework/ui/CurrentCoinText.h"

#include <string>

#include "framework/core/PersistentEvent.h"

using Tavrin::MoneyManager;

void CurrentCoinText::Fields(engine::FieldVisitor& v) {
    TextParts::Fields(v);
    v("subscribeToMoneyManager", subscribeToMoneyManager);
}

void CurrentCoinText::Awake() {
    TextParts::Awake();
    if (subscribeToMoneyManager) Subscribe();
}

void CurrentCoinText::OnEnable() {
    TextParts::OnEnable();
    UpdateAmount(MoneyManager::Instance()->CurrentAmount());
}

void CurrentCoinText::OnDestroy() {
    // The keeper may outlive the text.
    if (MoneyManager* money = subscribedTo.get()) money->onUpdateAmountAction.Remove(listener);
    TextParts::OnDestroy();
}

void CurrentCoinText::UpdateAmount(int64_t current) { UpdateText(std::to_string(current)); }

void CurrentCoinText::EnableToSubScrive() {
    if (subscribeToMoneyManager && subscribedTo) return;
    subscribeToMoneyManager = true;
    Subscribe();
}

void CurrentCoinText::Subscribe() {
    MoneyManager* money = MoneyManager::Instance();
    // subscribedTo also guards against a second listener on the same keeper, which would overwrite
    // the id needed to remove the first.
    if (!money || subscribedTo.get() == money) return;
    subscribedTo.Reset(money);
    // The listener holds a Ref, not a bare this, and skips the update when the Ref gives null.
    engine::Ref<CurrentCoinText> self(this);
    listener = money->onUpdateAmountAction.Add([self](int64_t current) {
        if (CurrentCoinText* text = self.get()) text->UpdateAmount(current);
    });
}
