/*
 * Adds up frame times and shows their averages as text over the game. Record sums times whether or
 * not the overlay is shown and keeps the finished text in line_, so Build, called by the first
 * Toggle that needs it, can show the latest figures at once. The tier given through SetTier
 * appears with the next refresh.
 */
#include "app/runner/FrameOverlay.h"

#include <cstdio>

#include "app/runner/TextPanel.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

namespace app {
void FrameOverlay::Build() {
    const TextPanel p = TextPanel::Build("FrameOverlay", engine::Color(0.0f, 0.0f, 0.0f, 0.6f), 20);
    p.backRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    p.backRect->SetPivot({0.5f, 1.0f});
    p.backRect->SetSizeDelta({0.0f, 104.0f});
    p.backRect->SetAnchoredPosition({0.0f, 0.0f});
    p.textRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    p.textRect->SetPivot({0.5f, 1.0f});
    p.textRect->SetSizeDelta({-16.0f, 100.0f});
    p.textRect->SetAnchoredPosition({0.0f, -4.0f});
    text_.Reset(p.text);
    text_->SetText(line_.empty() ? "measuring..." : line_);
    engine::Object::DontDestroyOnLoad(p.root);
    root_.Reset(p.root);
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
    // Half a second of frame time makes one refresh: 30 frames summing to 0.5 s read as 60 fps and
    // 16.7 ms. A zero count would divide by zero below.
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
