#pragma once
// Part of the actor family; does nothing until a game derives from it.

#include "engine/core/Component.h"

namespace Tavrin {

class ActorModel : public engine::Behaviour {
public:
    virtual void Init() {}
};

}  // namespace Tavrin
