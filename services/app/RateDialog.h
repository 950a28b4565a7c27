#pragma once
// The rating dialog's screen: a title, and taps that count only after a
// short wait so a tap meant for the screen below does not answer it. A tap
// on the background postpones the rating.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Lumetta {

class RateDialog : public engine::Behaviour {
public:
    static constexpr float waitTapDuration = 0.5f;

    RateDialog() { SetFrameHooks(0); }

    // Activates, sets the title; taps count after waitTapDuration.
    void Show(const std::string& title);
    // Destroys the dialog.
    void Hide();
    // The background tap: postpones and closes.
    void PostponeToRate();

    bool IsAvailable() const { return isAvailable; }
    const std::string& Title() const { return title_; }

private:
    engine::Routine BecomeAvailable();

    bool isAvailable = false;
    std::string title_;
};

}  // namespace Lumetta
