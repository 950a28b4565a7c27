#pragma once
// The player's level index: read from the saved "CurrentLevel" at creation,
// raised after a won normal level (up to index 998, so the shown number stops
// at 999), and the number the player sees.

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"
#include "framework/ui/LevelGauge.h"

namespace Tavrin {

class LevelManager : public SingletonComponent<LevelManager> {
public:
    static constexpr const char* Key = "CurrentLevel";
    static constexpr int32_t maxLevel = 998;

    LevelManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Init();

    int32_t CurrentLevel() const { return currentLevel_; }
    void SetCurrentLevel(int32_t level) { currentLevel_ = level; }
    int32_t NextLevel() const { return currentLevel_ + 1; }
    int32_t ShownCurrentLevel() const { return currentLevel_ + 1; }
    int32_t CurrentAddScore() const { return currentLevel_ + 1 < 999 ? currentLevel_ + 1 : 999; }

    // One level up and saved, unless already at maxLevel.
    void Increase();
    void ResistLevel();
    // Saves any index and reloads the scene, where it takes effect.
    void ChangeLevel(int32_t num);
    void UpdateProgress(float rate);

    // Designer-set.
    engine::Ref<LevelGauge> levelGauge;

private:
    int32_t currentLevel_ = 0;
};

}  // namespace Tavrin
