#include "app/runner/FrameOverlay.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {
constexpr int kOverEverything = 32000;
}  // namespace

void FrameOverlay::Build() {
    using engine::GameObject;
    using engine::RectTransform;
    using engine::Vector2;
    GameObject* root = GameObject::Create("FrameOverlay");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kOverEverything;
    GameObject* panel = GameObject::Create("Panel");
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetParent(root->transform(), false);
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 104.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto* back = panel->AddComponent<engine::Image>();
    back->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    back->SetRaycastTarget(false);
    GameObject* label = GameObject::Create("Text");
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetParent(root->transform(), false);
    labelRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    labelRect->SetPivot({0.5f, 1.0f});
    labelRect->SetSizeDelta({-16.0f, 100.0f});
    labelRect->SetAnchoredPosition({0.0f, -4.0f});
    auto* text = label->AddComponent<engine::Text>();
    text_.Reset(text);
    text_->fontSize = 20;
    text_->SetColor(engine::Color::white);
    text_->alignment = engine::TextAnchor::UpperLeft;
    text_->SetRaycastTarget(false);
    text_->SetText(line_.empty() ? "measuring..." : line_);
    engine::Object::DontDestroyOnLoad(root);
    root_.Reset(root);
}

void FrameOverlay::Toggle() {
    shown_ = !shown_;
    if (shown_ && !root_) Build();
    if (engine::GameObject* root = root_.get()) root->SetActive(shown_);
}

void FrameOverlay::Record(const FrameTimes& t) {
    sum_.frame += t.frame;
    sum_.logic += t.logic;
    sum_.physics += t.physics;
    sum_.draw += t.draw;
    sum_.present += t.present;
    ++frames_;
    if (sum_.frame < 0.5 || frames_ == 0) return;
    const double n = static_cast<double>(frames_);
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%.0f fps  %.1f ms a frame  tier %s\nlogic %.2f  physics %.2f ms\ndraw %.2f  present %.2f ms",
                  n / sum_.frame, sum_.frame / n * 1e3, tier_.c_str(), sum_.logic / n * 1e3,
                  sum_.physics / n * 1e3, sum_.draw / n * 1e3, sum_.present / n * 1e3);
    line_ = buf;
    sum_ = FrameTimes();
    frames_ = 0;
    if (shown_ && text_) text_.get()->SetText(line_);
}

}  // namespace app
