/*
 * Fades the screen by animating the alpha of one image. Awake uses the scene's image or builds one
 * from a template, and both fades first ask CanAnimate. When it says no, they run the caller's
 * action at once, so a flow waiting on the fade still continues.
 */
#include "framework/core/FadeManager.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/TavrinCanvas.h"

namespace Tavrin {

using engine::Color;

void FadeManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("background", background);
}

void FadeManager::Awake() {
    SingletonComponent::Awake();
    SetParent(GameStructureType::Manager);
    if (background) return;
    const engine::GameObject* tpl = engine::Resources::Load<engine::GameObject>(kTemplate);
    if (!tpl) {
        engine::Log::Error(std::string("FadeManager: the fade template ") + kTemplate + " is missing");
        return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(tpl);
    // An inactive copy would fail CanAnimate, and no fade would be seen.
    copy->SetActive(true);
    background.Reset(copy->GetComponent<ImageParts>());
    if (!background) {
        engine::Log::Error(std::string("FadeManager: ") + kTemplate + " has no ImageParts");
        return;
    }
    if (TavrinCanvas* canvas = engine::FindObjectOfType<TavrinCanvas>()) background->SetParent(canvas->transform());
    else engine::Log::Warning("FadeManager: the scene has no TavrinCanvas for the fade image");
    // Runs after the parenting, since offsets are measured from anchors within the parent. Zero
    // offsets put the image's edges exactly on its anchors.
    if (engine::RectTransform* rect = background->RectTrans()) {
        rect->SetOffsetMin(engine::Vector2::zero);
        rect->SetOffsetMax(engine::Vector2::zero);
    }
    background->transform()->SetLocalScale(engine::Vector3::one);
}

bool FadeManager::CanAnimate() const { return background && background->gameObject()->activeInHierarchy(); }

void FadeManager::FadeIn(const Color& color, float duration, Action action) {
    if (!CanAnimate()) {
        if (action) action();
        return;
    }
    ImageParts* image = background.get();
    image->Show();
    // Same colour with alpha 0, so only the opacity changes: red goes from (1, 0, 0, 1) to (1, 0,
    // 0, 0).
    const Color clear{color.r, color.g, color.b, 0.0f};
    image->ChangeColor(color, clear, duration, [image, action] {
        // Hiding and unblocking come before the action, because the action may start a fade-out,
        // which shows the image and blocks touches again.
        image->Hide();
        image->UpdateRaycastTarget(false);
        if (action) action();
    });
}

void FadeManager::FadeOut(const Color& color, float duration, Action action) {
    if (!CanAnimate()) {
        if (action) action();
        return;
    }
    ImageParts* image = background.get();
    image->Show();
    // Set before the animation starts, while the image is still clear.
    image->UpdateRaycastTarget(true);
    const Color clear{color.r, color.g, color.b, 0.0f};
    image->ChangeColor(clear, color, duration, std::move(action));
}

}  // namespace Tavrin
