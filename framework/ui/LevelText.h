#pragma once
// The game panel's "LEVEL n", n as the player counts.

#include <string>

#include "framework/ui/TextParts.h"

class LevelText : public Tavrin::TextParts {
public:
    void OnEnable() override;

    static std::string Words(int levelIndex);
};
