#pragma once
// The one switch every outbound path of the services layer asks before data
// leaves the device: analytics back ends, remote-config fetches, attribution
// look-ups. The consent manager sets it once it knows whether the player's
// data may be sent; until then it is Undefined and senders hold or wait.
// Main thread only.

#include "engine/core/Event.h"
#include "services/app/Ternary.h"

namespace Lumetta::Consent {

class ConsentGate {
public:
    // Undefined until decided; True lets data out; False keeps it in for the run.
    static Ternary State();
    static bool IsAllowed() { return State() == Ternary::True; }
    static bool IsDenied() { return State() == Ternary::False; }

    static void SetState(Ternary state);
    // Raised after every change, with the new state.
    static engine::Event<Ternary>& OnChanged();

    // Back to Undefined without raising the event (tests, tools).
    static void Reset();
};

}  // namespace Lumetta::Consent
