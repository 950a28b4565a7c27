#pragma once
// The framework's score keeper: the current score (saved as "CurrentScore"),
// the best score (saved as "BestScore" when a run is reset) and their
// displays. This game's stages never score, so it stays idle in play.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/core/Observer.h"
#include "framework/core/SingletonComponent.h"

namespace Tavrin {

class ScoreManager : public SingletonComponent<ScoreManager> {
public:
    static constexpr const char* Key = "CurrentScore";
    static constexpr const char* BestScoreKey = "BestScore";
    static constexpr int32_t MaxScore = 999999999;

    ScoreManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Joins the manager group and makes the score display when none is set.
    void Awake() override;

    void InitObserver();
    // Reads the saved scores and shows them.
    void Init();
    void UpdateScore();
    void UpdateScore(const engine::Vector3& worldPos, const std::string& message);
    // Adds value (capped at MaxScore) and shows it.
    void Increase(int32_t value);
    void Increase(int32_t value, const engine::Vector3& worldPos, const std::string& message);
    // Saves a better current score as the best, then starts again from 0.
    void ResetCurrentScore();
    void SaveCurrentScore();

    int32_t CurrentScore() const { return currentScore; }
    int32_t CurrentBestScore() const { return currentBestScore; }
    int32_t AdditionalScore() const { return additionalScore; }
    bool IsBestScore() const { return isBestScore; }

    engine::Ref<Observer> scoreObserver;
    // Designer-set; may be empty.
    engine::Ref<Observer> bestScoreObserver;

private:
    void Add(int32_t value);

    int32_t currentScore = 0;
    int32_t currentBestScore = 0;
    int32_t additionalScore = 0;
    bool isBestScore = false;
};

}  // namespace Tavrin
