// Draws the game's screens for reviewers: every panel and a set of moments of
// play, each from a fresh data folder, in a real (virtual) window at
// 540 x 960 (the 1080 x 1920 layout at half size; the notched title at
// 1080 x 2340). One process draws one screen (`NAME`), so a screen that
// breaks does not take the others with it; scripts/screens runs them all.
//
//   dropstrike-screens --list            the screen names, one a line
//   dropstrike-screens --out DIR NAME    writes DIR/NAME.png (some screens
//                                        write DIR/NAME-1.png, -2, ...)
//
// A screen is a short plan: what is saved before the game starts, then
// actions and pictures at frames of a fixed 1/60 s clock, with touches fed
// through the game's own input path. A screen whose panel the scene lacks
// says so and writes nothing (exit code 3), so screens can be listed before
// their panels exist.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/LayerTypes.h"
#include "app/runner/Runner.h"
#include "app/runner/WindowLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Locale.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/ScrollSnap.h"
#include "feedback/LanguageTranslater.h"
#include "framework/core/GameManager.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/economy/MoneyManager.h"
#include "framework/panels/PanelSwitcher.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/RateManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;
// A phone's density at the layout's 1080 pixels across, so the banner has
// the size it has on one.
constexpr float kDpiAt1080 = 440.0f;
// Screen pixels per pixel of the 1080 x 1920 layout.
float g_scale = 1.0f;

// World metres on the rope plane to pixels of the 1080 x 1920 layout (origin
// bottom left), for the game camera at rest over a stage.
struct Touch {
    static float X(float wx) { return 540.0f + wx * kPixelsPerMetre; }
    static float Y(float wy) { return 960.0f + (wy - 0.5f) * kPixelsPerMetre; }
    static constexpr float kPixelsPerMetre = 43.76f;
};

// Touches due at frames counted from the first frame of the plan.
class Finger final : public engine::InputSource {
public:
    void Collect(std::int64_t frameIndex, std::vector<engine::PointerEvent>& events) override {
        if (base_ < 0) base_ = frameIndex;
        const std::int64_t now = frameIndex - base_;
        while (next_ < queue_.size() && queue_[next_].first <= now) events.push_back(queue_[next_++].second);
    }
    void At(int frame, engine::PointerEventType type, float x, float y) {
        queue_.push_back({frame, {type, x * g_scale, y * g_scale, 0}});
    }
    void Tap(int frame, float x, float y) {
        At(frame, engine::PointerEventType::Down, x, y);
        At(frame + 2, engine::PointerEventType::Up, x, y);
    }
    // Pressed at `frame`, dragged over `frames`, held until `upFrame`.
    void Swipe(int frame, float x0, float y0, float x1, float y1, int frames, int upFrame) {
        At(frame, engine::PointerEventType::Down, x0, y0);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            At(frame + i, engine::PointerEventType::Move, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
        }
        At(upFrame, engine::PointerEventType::Up, x1, y1);
    }

private:
    std::vector<std::pair<int, engine::PointerEvent>> queue_;
    size_t next_ = 0;
    std::int64_t base_ = -1;
};

struct Plan {
    std::function<void()> beforeBoot;  // saved values, language, region
    std::map<int, std::vector<std::function<void()>>> actions;
    std::map<int, std::string> shots;  // frame -> file name suffix ("" for NAME.png)
    std::function<void(Finger&)> touches;
    std::array<float, 4> insets{0, 0, 0, 0};  // unsafe edges, screen pixels
    int width = kWidth, height = kHeight;
    int lastFrame() const {
        int last = 0;
        for (const auto& [f, s] : shots) last = std::max(last, f);
        return last;
    }
};

// Set by actions: the scene lacks the screen's panel; the plan is over.
bool g_missing = false;
bool g_done = false;

Tavrin::PanelSwitcher* Switcher() { return Tavrin::PanelSwitcher::Instance(); }

// Frame at which the first stage is in play after the title's start tap.
constexpr int kStartTap = 20;
void StartGame(Finger& f) { f.Tap(kStartTap, 540.0f, 900.0f); }

// The first stage's rope hangs at x −6 between y 12 and 4.
void CutFirstRope(Finger& f, int frame, int upFrame) {
    f.Swipe(frame, Touch::X(-8.5f), Touch::Y(8.0f), Touch::X(-3.0f), Touch::Y(8.0f), 10, upFrame);
}

void ShowPanel(Plan& p, int frame, PanelType type) {
    p.actions[frame].push_back([type] {
        Tavrin::PanelSwitcher* s = Switcher();
        if (!s || !s->GetPanel(type)) {
            g_missing = true;
            return;
        }
        s->SwitchEvent(type);
    });
}

// The level-clear screen over `coins` collected in the level.
void LevelClear(Plan& p, int frame, int coins, bool bonus) {
    p.actions[frame].push_back([coins, bonus] {
        if (auto* money = Tavrin::MoneyManager::Instance()) money->EarnOnSilent(coins);
        if (bonus)
            if (auto* s = Switcher())
                if (auto* panel = s->GetPanel<Tavrin::LevelClearPanel>(PanelType::LevelClear))
                    panel->SetShowClaimButton(true);
        if (auto* game = Tavrin::GameManager::Instance()) game->LevelClear();
    });
}

// Level 3 has no tutorial to run over the level-clear screen.
void OnThirdLevel() { Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedInt("CurrentLevel", 2); }

// The third level started from the title and cleared over `coins` at frame 40.
Plan ThirdLevelCleared(int coins, bool bonus) {
    Plan p;
    p.beforeBoot = OnThirdLevel;
    p.touches = StartGame;
    LevelClear(p, 40, coins, bonus);
    return p;
}

// Closes a placeholder ad as soon as its countdown allows, every frame from `from`.
void CloseAdsFrom(Plan& p, int from, int to) {
    for (int f = from; f <= to; ++f)
        p.actions[f].push_back([] {
            auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
            if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
        });
}

std::map<std::string, std::function<Plan()>> Plans() {
    std::map<std::string, std::function<Plan()>> plans;
    plans["title"] = [] {
        Plan p;
        p.shots[90] = "";
        return p;
    };
    // A tall phone with a notch and a home bar, at its own pixel size (the
    // camera widens its view for such screens).
    // From level 11 on the title plays the cross promotion in its corner.
    plans["title-cross-promotion"] = [] {
        Plan p;
        p.beforeBoot = [] { Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedInt("CurrentLevel", 11); };
        p.shots[90] = "";
        return p;
    };
    plans["title-notched"] = [] {
        Plan p;
        p.width = 1080;
        p.height = 2340;
        p.insets = {0, 60, 0, 110};
        p.shots[90] = "";
        return p;
    };
    for (const auto& [name, language] : {std::pair{"title-japanese", engine::SystemLanguage::Japanese},
                                         std::pair{"title-chinese", engine::SystemLanguage::ChineseSimplified}}) {
        const engine::SystemLanguage lang = language;
        plans[name] = [lang] {
            Plan p;
            p.beforeBoot = [lang] { engine::Application::SetSystemLanguage(lang); };
            p.shots[90] = "";
            return p;
        };
    }
    plans["settings-open"] = [] {
        Plan p;
        p.touches = [](Finger& f) { f.Tap(30, 95.0f, 1835.0f); };
        p.shots[80] = "";
        return p;
    };
    plans["consent"] = [] {
        Plan p;
        p.beforeBoot = [] { engine::Locale::SetRegionCode("DE"); };
        p.shots[60] = "";
        return p;
    };
    plans["hanging"] = [] {
        Plan p;
        p.touches = StartGame;
        p.shots[100] = "";
        return p;
    };
    plans["mid-cut"] = [] {
        Plan p;
        p.touches = [](Finger& f) {
            StartGame(f);
            CutFirstRope(f, 60, 76);
        };
        p.shots[72] = "";
        return p;
    };
    plans["strike"] = [] {
        Plan p;
        p.touches = [](Finger& f) {
            StartGame(f);
            CutFirstRope(f, 60, 72);
        };
        p.shots[240] = "-1";
        p.shots[255] = "-2";
        p.shots[270] = "-3";
        return p;
    };
    plans["stage-clear"] = [] {
        Plan p;
        p.touches = [](Finger& f) {
            StartGame(f);
            CutFirstRope(f, 60, 72);
        };
        p.shots[290] = "-1";
        p.shots[400] = "-2";
        return p;
    };
    plans["second-level-hint"] = [] {
        Plan p;
        p.beforeBoot = [] { Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedInt("CurrentLevel", 1); };
        p.touches = StartGame;
        p.shots[150] = "";
        return p;
    };
    plans["bonus-level"] = [] {
        Plan p;
        p.beforeBoot = [] { Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedBool("IsBonusStage", true); };
        p.shots[90] = "-title";
        p.touches = [](Finger& f) { f.Tap(100, 540.0f, 900.0f); };
        p.shots[160] = "";
        return p;
    };
    plans["level-clear"] = [] {
        Plan p = ThirdLevelCleared(31, false);
        p.shots[100] = "-1";
        p.shots[260] = "-2";
        return p;
    };
    // The payout's coins burst out and gather on the counter.
    plans["coin-burst"] = [] {
        Plan p = ThirdLevelCleared(31, false);
        p.shots[180] = "-1";
        p.shots[200] = "-2";
        return p;
    };
    plans["level-clear-bonus"] = [] {
        Plan p = ThirdLevelCleared(62, true);
        p.shots[250] = "-offer";
        p.actions[260].push_back([] {
            if (auto* panel = Switcher()->GetPanel<Tavrin::LevelClearPanel>(PanelType::LevelClear))
                panel->OnTapClaimButton(5);
        });
        p.shots[290] = "-ad";
        CloseAdsFrom(p, 300, 700);
        p.shots[720] = "-claimed";
        return p;
    };
    plans["interstitial"] = [] {
        Plan p;
        p.actions[40].push_back([] {
            if (auto* ad = Lumetta::Ads::DummyAdsScreen::Create("ads/DummyAdsScreen"))
                ad->Show(Lumetta::Ads::DummyAdsScreen::AdType::Interstitial);
        });
        p.shots[80] = "";
        return p;
    };
    plans["rate-dialog"] = [] {
        Plan p;
        p.beforeBoot = OnThirdLevel;
        p.touches = StartGame;
        p.actions[40].push_back([] { Lumetta::RateManager::Instance()->ShowRateDialog(); });
        p.shots[90] = "";
        return p;
    };
    plans["garage"] = [] {
        Plan p;
        ShowPanel(p, 30, PanelType::Shop);
        for (int page = 0; page < 8; ++page) {
            const int at = 60 + page * 40;
            p.actions[at].push_back([page] {
                auto* scroll = engine::FindObjectOfType<engine::ScrollSnap>();
                if (scroll && page < scroll->horizontalPages()) scroll->GoToPage(page);
            });
            p.actions[at + 30].push_back([page] {
                auto* scroll = engine::FindObjectOfType<engine::ScrollSnap>();
                if (!scroll || page >= scroll->horizontalPages()) g_done = true;
            });
            p.shots[at + 35] = "-" + std::to_string(page + 1);
        }
        return p;
    };
    for (const auto& [name, type] : {std::pair{"new-skin", PanelType::NewSkinNotify},
                                     std::pair{"chest-room", PanelType::ChestRoom},
                                     std::pair{"box-room", PanelType::BoxRoom},
                                     std::pair{"continue", PanelType::Continue}}) {
        const PanelType t = type;
        plans[name] = [t] {
            Plan p;
            ShowPanel(p, 30, t);
            p.shots[120] = "";
            return p;
        };
    }
    return plans;
}

bool SavePicture(engine::GLRenderBackend& gl, engine::Window& window, const fs::path& file) {
    int dw = 0, dh = 0;
    window.DrawableSize(dw, dh);
    gl.Present(dw, dh);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    const bool read = app::ReadScreenshot(gl, rgba, w, h);
    window.Swap();
    if (!read) return false;
    engine::Texture2D picture(w, h);
    picture.SetPixels32(rgba);
    return picture.SavePNG(file);
}

int Draw(const std::string& name, Plan plan, const fs::path& out) {
    std::string error;
    engine::Window::Options wo;
    wo.width = plan.width;
    wo.height = plan.height;
    wo.vsync = false;
    wo.resizable = false;
    auto window = engine::Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "dropstrike-screens: %s\n", error.c_str());
        return 1;
    }
    auto gl = std::make_shared<engine::GLRenderBackend>();
    if (!gl->ok()) {
        std::fprintf(stderr, "dropstrike-screens: OpenGL 3.3 is not usable here\n");
        return 1;
    }
    engine::RenderSystem::SetBackend(gl);
    int dw = 0, dh = 0;
    window->DrawableSize(dw, dh);
    // The whole window is the picture: a plan's own shape is kept.
    engine::Screen::SetSize(dw, dh);
    g_scale = static_cast<float>(dw) / 1080.0f;
    engine::Screen::SetDpi(kDpiAt1080 * g_scale);

    std::string dataTemplate = (fs::temp_directory_path() / "dropstrike-screens-XXXXXX").string();
    if (!mkdtemp(dataTemplate.data())) {
        std::perror("dropstrike-screens: mkdtemp");
        return 1;
    }
    const fs::path data = dataTemplate;
    engine::DataFolder::SetOverride(data.string());
    engine::PlayerPrefs::UseStoreAt(engine::DataFolder::Path());
    engine::Locale::SetRegionCode("US");
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    if (plan.beforeBoot) plan.beforeBoot();
    LanguageTranslater::Reset();
    auto finger = std::make_shared<Finger>();
    if (plan.touches) plan.touches(*finger);
    engine::Input::SetSource(finger);

    app::RunOptions o;
    o.dataDir = data.string();
    std::copy(plan.insets.begin(), plan.insets.end(), o.safeInsets);
    int code = 0;
    if (!app::Boot(o)) {
        std::fprintf(stderr, "dropstrike-screens: %s: the game cannot start\n", name.c_str());
        code = 1;
    } else {
        const int last = plan.lastFrame();
        for (int frame = 0; frame <= last && code == 0; ++frame) {
            if (auto a = plan.actions.find(frame); a != plan.actions.end())
                for (const auto& act : a->second) act();
            if (g_missing) {
                std::printf("dropstrike-screens: %s: the scene has no panel for it; nothing written\n", name.c_str());
                code = 3;
                break;
            }
            if (g_done) break;
            engine::Runtime::Get().Frame(1.0f / 60.0f);
            if (auto s = plan.shots.find(frame); s != plan.shots.end()) {
                const fs::path file = out / (name + s->second + ".png");
                if (!SavePicture(*gl, *window, file)) {
                    std::fprintf(stderr, "dropstrike-screens: cannot write %s\n", file.string().c_str());
                    code = 1;
                } else {
                    std::printf("%s\n", file.string().c_str());
                }
            }
        }
        app::Shutdown();
    }
    engine::RenderSystem::SetBackend(nullptr);
    gl.reset();
    window.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::LayerTypes::RegisterAll();
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto plans = Plans();
    if (args.size() == 1 && args[0] == "--list") {
        for (const auto& [name, make] : plans) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (args.size() != 3 || args[0] != "--out") {
        std::fprintf(stderr, "usage: dropstrike-screens --list | --out DIR NAME\n");
        return 2;
    }
    const auto plan = plans.find(args[2]);
    if (plan == plans.end()) {
        std::fprintf(stderr, "dropstrike-screens: no screen named '%s' (see --list)\n", args[2].c_str());
        return 2;
    }
    std::error_code ec;
    fs::create_directories(args[1], ec);
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    return Draw(plan->first, plan->second(), args[1]);
}
