#pragma once
// Base of the framework's observers. The one- and two-parameter forms carry
// whatever a subclass agrees on with its senders.

#include <any>

#include "engine/core/Component.h"

namespace Tavrin {

class Observer : public engine::Behaviour {
public:
    virtual void Notify() {}
    virtual void Notify(const std::any& /*param*/) {}
    virtual void Notify(const std::any& /*param1*/, const std::any& /*param2*/) {}

protected:
    Observer() = default;
};

}  // namespace Tavrin
