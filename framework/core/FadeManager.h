#pragma once
// The full-screen fade to and from a colour that covers every scene load.
// A fade-out makes the image catch touches from its first frame, so nothing
// behind it can be tapped until the scene is gone; after a fade-in the image
// is hidden and lets touches through.

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"
#include "framework/ui/ImageParts.h"

namespace Tavrin {

class FadeManager : public SingletonComponent<FadeManager> {
public:
    using Action = std::function<void()>;
    static constexpr const char* kTemplate = "TavrinTemplates/UI/FadeBackground";

    FadeManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Without a fade image of the scene's, makes one from the template and
    // stretches it over the screen canvas.
    void Awake() override;

    // From color to clear; then the image hides and action runs.
    void FadeIn(const engine::Color& color, float duration, Action action = {});
    // From clear to color; then action runs, the image staying and blocking.
    void FadeOut(const engine::Color& color, float duration, Action action = {});

    ImageParts* Background() const { return background.get(); }

    engine::Ref<ImageParts> background;

private:
    // The image cannot animate (no image, or an inactive one): the caller's
    // flow must still go on.
    bool CanAnimate() const;
};

}  // namespace Tavrin
