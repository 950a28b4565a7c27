/*
 * Keeps the list of bound methods and runs designer-made events against it. Invoke resolves each
 * call's method anew every time, so bindings must be in place before the first event fires.
 */
#include "framework/core/PersistentEvent.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Tavrin {

namespace {

struct Entry {
    MethodTable::Accepts accepts;
    std::string name;
    MethodTable::Invoker invoker;
};

// A function-local static is built on first use, so registering works even during static
// initialisation.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool MethodTable::Register(Accepts accepts, std::string name, Invoker invoker) {
    Entries().push_back({accepts, std::move(name), std::move(invoker)});
    return true;
}

// Returns the first match in registration order. The pointer goes into the vector, so a later
// Register may invalidate it; use it at once.
const MethodTable::Invoker* MethodTable::Find(const engine::Behaviour& target, std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name && e.accepts(&target)) return &e.invoker;
    return nullptr;
}

void PersistentEvent::Invoke() {
    for (const PersistentCall& call : calls) {
        engine::Behaviour* target = call.target.get();
        if (!target) {
            engine::Log::Error("error. the target of " + call.method + " is gone");
            continue;
        }
        const MethodTable::Invoker* invoker = MethodTable::Find(*target, call.method);
        if (!invoker) {
            engine::Log::Error("error. " + target->name() + " has no bound method " + call.method);
            continue;
        }
        engine::Runtime::Guarded(target, call.method.c_str(), [&] { (*invoker)(*target, call); });
    }
    listeners.Invoke();
}

}  // namespace Tavrin
