#pragma once
// The game steps of the showcase scene, which has no game: a continue opens
// the item shop, a retry or the way to the title loads the scene again.

#include "framework/core/GameManager.h"

namespace Tavrin {

class ShowcaseGameManager : public GameManager {
public:
    void Continue() override;
    void Retry() override;
};

}  // namespace Tavrin
