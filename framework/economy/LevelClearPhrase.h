#pragma once
// "Level n\nPassed!" for the level just cleared, n as the player counts.
// English in every language.

#include <string>

#include "framework/ui/TextParts.h"

namespace Tavrin {

class LevelClearPhrase : public TextParts {
public:
    void OnEnable() override;

    // The words for the level index just cleared.
    static std::string Phrase(int levelIndex);
};

}  // namespace Tavrin
