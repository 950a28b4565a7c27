#pragma once
// The consent screen: a dimmed background, a dialog panel with the privacy
// policy and accept buttons, and a spinning wait mark. Its parts are found
// below its own object by name ("Background", "Dialog", "Dialog/PrivacyPolicy
// Button", "Dialog/Accept Button", "Indicator"), once, so a designer's
// template can replace the built-in layout (CreateDefault). It survives scene
// loads; the consent manager takes it down when the launch flow ends.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "services/ads/IConsentScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class CanvasScaler;
}  // namespace engine

namespace Lumetta::Consent {

class ConsentDialog final : public engine::Behaviour, public IConsentScreen {
public:
    enum class ScreenFormat { Portrait = 0, Square = 1, Landscape = 2 };

    static constexpr float IndicatorStepSeconds = 0.1f;
    static constexpr float IndicatorStepDegrees = 30.0f;

    // The screen with the built-in layout and texts, awake and hidden.
    static ConsentDialog* CreateDefault();
    // By the screen's shape: Portrait when narrower than tall.
    static ScreenFormat GetScreenFormat();
    static engine::Vector2 ReferenceResolutionFor(ScreenFormat format);

    void ShowBackgrond(float duration) override;
    void HideBackground(float duration, bool destroys) override;
    void ShowDialog(float duration) override;
    void HideDialog(float duration) override;
    void ShowIndicator() override;
    void HideIndicator() override;
    void BindPrivacyPolicyButton(std::function<void()> onClick) override;
    void BindAcceptButton(std::function<void()> onClick) override;

    engine::Button* PrivacyPolicyButton();
    engine::Button* AcceptButton();
    engine::CanvasGroup* Background();
    engine::CanvasGroup* Dialog();
    engine::Transform* Indicator();

protected:
    void Awake() override;

private:
    void FindParts();
    void SetButtonsInteractable(bool on);
    void Fade(engine::CanvasGroup* group, float from, float to, float duration, std::function<void()> finish,
              engine::RoutineHandle& handle);

    bool found_ = false;
    engine::Ref<engine::CanvasScaler> scaler_;
    engine::Ref<engine::CanvasGroup> background_;
    engine::Ref<engine::CanvasGroup> dialog_;
    engine::Ref<engine::Button> privacyButton_;
    engine::Ref<engine::Button> acceptButton_;
    engine::Ref<engine::Transform> indicator_;
    engine::RoutineHandle backgroundFade_;
    engine::RoutineHandle dialogFade_;
    engine::RoutineHandle spin_;
    engine::Event<>::Id privacyListener_ = 0;
    engine::Event<>::Id acceptListener_ = 0;
};

}  // namespace Lumetta::Consent
