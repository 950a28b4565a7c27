#pragma once
// What the framework needs to know of the game's progress without seeing the
// game's own managers: the current level index and the colour type of the
// stage being built. The game installs the two sources once at start-up
// (lazily reaching its managers, so the order of creation hooks does not
// matter); until then the level reads 0 and the colour type Normal.

#include <functional>
#include <utility>

#include "framework/environment/ColorType.h"

namespace Tavrin {

class GameProgress {
public:
    static int CurrentLevel() { return LevelSource() ? LevelSource()() : 0; }
    static ColorType NextStageColorType() { return ColorSource() ? ColorSource()() : ColorType::Normal; }

    static const std::function<int()>& CurrentLevelSource() { return LevelSource(); }
    static const std::function<ColorType()>& NextStageColorTypeSource() { return ColorSource(); }
    static void SetCurrentLevelSource(std::function<int()> source) { LevelSource() = std::move(source); }
    static void SetNextStageColorTypeSource(std::function<ColorType()> source) { ColorSource() = std::move(source); }

private:
    static std::function<int()>& LevelSource() {
        static std::function<int()> source;
        return source;
    }
    static std::function<ColorType()>& ColorSource() {
        static std::function<ColorType()> source;
        return source;
    }
};

}  // namespace Tavrin
