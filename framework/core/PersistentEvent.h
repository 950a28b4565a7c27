#pragma once
// Button events bound by designers: each call names a scene behaviour and one
// of its methods, with an optional argument. Methods are reached through a
// small table that each class fills from its own source file:
//
//   TAVRIN_BIND_METHOD(Tavrin::Panel, Show)          // panel->Show()
//   TAVRIN_BIND_METHOD_INT(LevelClearPanel, OnTapClaimButton)  // (call.intValue)
//
// Scene files write {"target": "#panel", "method": "Show"} (plus "intValue",
// "floatValue", "stringValue" or "boolValue" for methods that take one).
// Code listeners join through listeners (an engine event), after the bound calls.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Tavrin {

struct PersistentCall {
    engine::Ref<engine::Behaviour> target;
    std::string method;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool boolValue = false;

    void Fields(engine::FieldVisitor& v) {
        v("target", target);
        v("method", method);
        v("intValue", intValue);
        v("floatValue", floatValue);
        v("stringValue", stringValue);
        v("boolValue", boolValue);
    }
};

class MethodTable {
public:
    using Invoker = std::function<void(engine::Behaviour&, const PersistentCall&)>;
    using Accepts = bool (*)(const engine::Behaviour*);

    static bool Register(Accepts accepts, std::string name, Invoker invoker);
    // The method of that name on a class the target is; null when none is bound.
    static const Invoker* Find(const engine::Behaviour& target, std::string_view name);
};

class PersistentEvent {
public:
    void Fields(engine::FieldVisitor& v) { v("calls", calls); }

    // The bound calls in order, then the code listeners. A call whose target
    // is gone or whose method is not bound logs an error and is skipped.
    void Invoke();

    std::vector<PersistentCall> calls;
    engine::Event<> listeners;
};

}  // namespace Tavrin

// Binds a public method by name, as one statement of a layer's registration
// list (framework/core/FrameworkTypes.cpp and the game's lists).
#define TAVRIN_BIND_WITH_(T, Method, ...)                                                             \
    ::Tavrin::MethodTable::Register(                                                                  \
        [](const ::engine::Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; }, #Method,  \
        [](::engine::Behaviour& b, [[maybe_unused]] const ::Tavrin::PersistentCall& call) {          \
            dynamic_cast<T&>(b).Method(__VA_ARGS__);                                                 \
        })
#define TAVRIN_BIND_METHOD(T, Method) TAVRIN_BIND_WITH_(T, Method)
#define TAVRIN_BIND_METHOD_INT(T, Method) TAVRIN_BIND_WITH_(T, Method, call.intValue)
#define TAVRIN_BIND_METHOD_FLOAT(T, Method) TAVRIN_BIND_WITH_(T, Method, call.floatValue)
#define TAVRIN_BIND_METHOD_STRING(T, Method) TAVRIN_BIND_WITH_(T, Method, call.stringValue)
#define TAVRIN_BIND_METHOD_BOOL(T, Method) TAVRIN_BIND_WITH_(T, Method, call.boolValue)
