// A first launch of a release build in a privacy-sensitive region, through
// the real scene: the consent screen comes before anything is sent; after
// Accept (pressed with the pointer) a played stage leaves its events in the
// file of every analytics back end.
//
// The services start once per process, so the launch runs in a child
// process of its own (a fresh program, as a real first launch is).

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/runner/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/Locale.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ropes/BaseRope.h"
#include "game/stages/PlayReport.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/ConsentDialog.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/ConsentGate.h"

namespace fs = std::filesystem;

namespace {

// The stage events each back end's filter lets through, under its own names.
struct BackEnd {
    const char* file;
    std::vector<const char*> events;
};
const BackEnd kBackEnds[] = {
    {"firebase", {"stage_start", "stage_end", "stage_first_end"}},
    {"tenjin", {"stage_first_end"}},
    {"facebook", {"stage_start", "stage_end", "fb_mobile_level_achieved"}},
    {"dropstrike", {"stage_start", "stage_end", "stage_first_end"}},
};

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "first launch: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}
void Require(bool ok, const std::string& why) {
    if (!ok) Fail(why);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every analytics file of the data folder, read whole.
std::string AllAnalytics(const fs::path& data) {
    std::string all;
    if (!fs::exists(data / "Analytics")) return all;
    for (const auto& e : fs::directory_iterator(data / "Analytics"))
        if (e.is_regular_file()) all += ReadAll(e.path());
    return all;
}

class Launch {
public:
    explicit Launch(fs::path data) : data_(std::move(data)) {}

    void Run() {
        engine::Application::SetDevelopmentBuild(false);
        engine::Locale::SetRegionCode(std::string("FR"));
        engine::Runtime::Reset();
        PlayReport::Reset();
        app::RunOptions o;
        o.headless = true;
        o.dataDir = data_.string();
        Require(app::Boot(o), "the game did not boot");
        device_ = std::make_shared<engine::DeviceInputSource>();
        engine::Input::SetSource(device_);

        Frames(30);
        auto* screen = engine::FindObjectOfType<Lumetta::Consent::ConsentDialog>();
        Require(screen != nullptr, "no consent screen at the first launch");
        Require(screen->Dialog() && screen->Dialog()->gameObject()->activeInHierarchy(), "the dialog is not shown");
        // The title behind the screen takes no press either.
        Click(540, 960);
        Frames(60);
        Require(AllAnalytics(data_).empty(), "sent before consent: " + AllAnalytics(data_).substr(0, 300));
        Require(Lumetta::Consent::ConsentGate::State() == Lumetta::Ternary::Undefined, "the gate opened alone");

        engine::Button* accept = screen->AcceptButton();
        Require(accept != nullptr, "no accept button");
        PressCentreOf(accept->gameObject()->GetComponent<engine::RectTransform>());
        Require(FramesUntil([] { return !engine::FindObjectOfType<Lumetta::Consent::ConsentDialog>(); }, 600),
                "the consent screen stayed after Accept");
        Require(Lumetta::Consent::ConsentGate::IsAllowed(), "the gate is closed after Accept");

        // The title, then the first stage played.
        Click(540, 960);
        Frames(60);
        ThisStageManager* manager = ThisStageManager::Instance();
        Require(manager && manager->CurrentStage(), "no stage in play");
        Frames(60);
        CutEveryRope(manager->CurrentStage());
        Require(FramesUntil([] { return PlayReport::stagesCleared() > 0; }, 900), "the first stage was not cleared");
        Frames(120);

        for (const BackEnd& backEnd : kBackEnds) {
            const std::string text = ReadAll(data_ / "Analytics" / (std::string(backEnd.file) + ".jsonl"));
            for (const char* event : backEnd.events)
                Require(text.find('"' + std::string(event) + '"') != std::string::npos,
                        std::string(backEnd.file) + " has no " + event);
        }
        app::Shutdown();
    }

private:
    // Frames of a player who closes each placeholder ad once it lets them, at
    // the pace of a running game, so the ad network stand-in's thread answers
    // as it would on a device.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60.0f);
            auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
            if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    template <class Pred>
    static bool FramesUntil(Pred pred, int limit) {
        for (int i = 0; i < limit && !pred(); ++i) Frames(1);
        return pred();
    }
    void Click(float x, float y) {
        device_->MouseDown(x, y);
        Frames(2);
        device_->MouseUp(x, y);
        Frames(2);
    }
    void PressCentreOf(engine::RectTransform* rect) {
        Require(rect != nullptr, "the accept button has no rectangle");
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        Click((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    }
    void Stroke(const engine::Vector3& from, const engine::Vector3& to) {
        device_->MouseDown(from.x, from.y);
        Frames(2);
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            device_->MouseMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Frames(1);
        }
        device_->MouseUp(to.x, to.y);
        Frames(2);
    }
    void CutEveryRope(Stage* stage) {
        engine::Camera* camera = engine::Camera::main();
        Require(camera != nullptr, "no main camera");
        for (BaseRope* rope : stage->GetComponentsInChildren<BaseRope>()) {
            const auto& nodes = rope->NodeList();
            if (nodes.size() < 2 || !nodes[nodes.size() / 2]) continue;
            const engine::Vector3 mid = camera->WorldToScreenPoint(nodes[nodes.size() / 2]->position());
            Stroke({mid.x - 160, mid.y, 0}, {mid.x + 160, mid.y, 0});
        }
    }

    fs::path data_;
    std::shared_ptr<engine::DeviceInputSource> device_;
};

}  // namespace

TEST(ConsentFirstLaunch, ASensitiveRegionShowsTheScreenFirstAndAfterAcceptEveryBackEndGetsTheStage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A folder of this process (the suites of other builds run this test at
    // the same time); the launch runs re-executed, so it clears its own.
    const fs::path data = fs::temp_directory_path() / ("ds-consent-first-launch-" + std::to_string(getpid()));
    fs::remove_all(data);
    EXPECT_EXIT(
        {
            Launch(data).Run();
            fs::remove_all(data);
            std::fprintf(stderr, "first launch: ok\n");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "first launch: ok");
    fs::remove_all(data);
}
