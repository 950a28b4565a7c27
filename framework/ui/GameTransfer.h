#pragma once
// A press on it starts the game.

#include "framework/ui/Transfer.h"

namespace Tavrin {

class GameTransfer : public Transfer, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    virtual void OnPress();
    virtual void OnDown();
};

}  // namespace Tavrin
