#pragma once
// The rating dialog's screen: a title and five stars. Pressing a star lights
// the stars up to it, dragging across the row follows the finger, and
// releasing rates with the stars lit. A tap on the background postpones.
// Taps count only after a short wait, so a tap meant for the screen below
// does not answer it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Lumetta {

class RateStar;

class RateDialog : public engine::Behaviour {
public:
    static constexpr float waitTapDuration = 0.5f;
    static constexpr int32_t MinRateScore = 0;
    static constexpr int32_t MaxRateScore = 5;

    RateDialog() { SetFrameHooks(0); }

    // Fits the canvas to the screen's orientation, connects the stars, turns
    // them off and makes sure pointer events reach them.
    void Awake() override;

    // Activates, sets the title; taps count after waitTapDuration.
    void Show(const std::string& title);
    // Destroys the dialog.
    void Hide();
    // The background tap: postpones and closes.
    void PostponeToRate();
    // Clamps to 0..5 and lights the stars up to the score.
    void SetRateScore(int32_t rate, bool animate);

    bool IsAvailable() const { return isAvailable; }
    bool IsSelecting() const { return isSelecting; }
    int32_t RateScore() const { return rateScore; }
    const std::string& Title() const { return title_; }
    const std::vector<engine::Ref<RateStar>>& Stars() const { return stars_; }

    // The star events, also called by tests.
    void OnStarDown(int32_t index);
    void OnStarEnter(int32_t index);
    void OnStarUp(int32_t index);

private:
    engine::Routine BecomeAvailable();

    bool isAvailable = false;
    bool isSelecting = false;
    int32_t rateScore = 0;
    std::string title_;
    std::vector<engine::Ref<RateStar>> stars_;
};

}  // namespace Lumetta
