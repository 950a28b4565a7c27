/*
 * Keeps one state for the whole process. SetState stores the new value before it raises the event,
 * so a handler that calls State() already sees it.
 */
#include "services/app/ConsentGate.h"

namespace Lumetta::Consent {
namespace {

Ternary& Slot() {
    static Ternary state = Ternary::Undefined;
    return state;
}

}  // namespace

Ternary ConsentGate::State() { return Slot(); }

void ConsentGate::SetState(Ternary state) {
    // Setting the current state again raises nothing.
    if (Slot() == state) return;
    Slot() = state;
    OnChanged().Invoke(state);
}

engine::Event<Ternary>& ConsentGate::OnChanged() {
    static engine::Event<Ternary> event;
    return event;
}

void ConsentGate::Reset() { Slot() = Ternary::Undefined; }

}  // namespace Lumetta::Consent
