#pragma once
// What the consent manager needs of its consent screen. ConsentDialog is the
// game's screen; tests put a recording one in its place.

#include <functional>

namespace Lumetta::Consent {

class IConsentScreen {
public:
    virtual ~IConsentScreen() = default;

    // Each over `duration` seconds; 0 applies the end state at once.
    virtual void ShowBackgrond(float duration) = 0;
    // `destroys` removes the whole screen at the end.
    virtual void HideBackground(float duration, bool destroys) = 0;
    virtual void ShowDialog(float duration) = 0;
    virtual void HideDialog(float duration) = 0;
    virtual void ShowIndicator() = 0;
    virtual void HideIndicator() = 0;

    // What the two buttons do; each binding replaces the previous one.
    virtual void BindPrivacyPolicyButton(std::function<void()> onClick) = 0;
    virtual void BindAcceptButton(std::function<void()> onClick) = 0;
};

}  // namespace Lumetta::Consent
