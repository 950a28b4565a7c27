/*
 * Plays one stage template file inside the real game scene and loads it again when the file
 * changes. Load checks the file, boots the scene with the template put in as the first stage of
 * the first level row, and hands the touches to a StageDriver. If any step fails, the errors are
 * shown in an otherwise empty world, and driver_ stays null so BeforeFrame does nothing. Poll
 * limits how often the file is looked at, and ReloadIfChanged compares its stamp with the one
 * taken by the last Load.
 */
#include "app/runner/StagePreview.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "app/runner/AssetCheck.h"
#include "app/runner/TextPanel.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/stages/LevelManager.h"
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"
#include "game/stages/ThisGameManager.h"
#include "game/stages/ThisStageManager.h"
#include "services/app/EncryptedPrefs.h"

namespace fs = std::filesystem;
using Lumetta::IOUtility::EncryptedPrefs;

namespace app {
namespace {
// Long error lists are cut here; the first errors are the ones to fix first.
constexpr size_t kShownErrors = 12;
}  // namespace

StagePreview::StagePreview(std::string file, RunOptions options, std::shared_ptr<engine::DeviceInputSource> device)
    : file_(std::move(file)), options_(std::move(options)), device_(std::move(device)) {}

// Any failure returns the default stamp, so a file that is briefly gone while an editor replaces
// it is no error here. The size goes with the time because two quick writes can share a timestamp.
StagePreview::Stamp StagePreview::Look() const {
    Stamp s;
    std::error_code ec;
    const auto status = fs::status(file_, ec);
    if (ec || !fs::is_regular_file(status)) return s;
    const auto time = fs::last_write_time(file_, ec);
    if (ec) return s;
    const auto size = fs::file_size(file_, ec);
    if (ec) return s;
    s.exists = true;
    s.mtime = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    s.size = size;
    return s;
}

bool StagePreview::Load() {
    // The stamp before the read: a write that lands during it shows at the next look.
    loaded_ = Look();
    ++loads_;
    // Dropped before the checks, so a failed load cannot leave the driver of the previous scene
    // running.
    driver_.reset();
    started_ = false;
    frame_ = 0;
    errors_ = CheckStageFile(file_);
    // Boot normally fills errors_ itself. The second test adds a general message only if it failed
    // without one, since an empty list counts as success below.
    if (errors_.empty() && !Boot() && errors_.empty()) errors_.push_back("the game scene does not start");
    if (!errors_.empty()) {
        ShowErrors();
        engine::Log::Warning("Preview of " + file_ + ": " + errors_.front());
        return false;
    }
    engine::Log::Info("Preview: playing " + file_);
    return true;
}

bool StagePreview::Boot() {
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    PlayReport::Reset();
    engine::LogCapture log;
    // The preview plays level 1 as its stage; garage and bonus stay out of the way.
    const bool booted = app::Boot(options_, [] {
        // Written on each load, so progress saved while playing the last version does not carry
        // over.
        EncryptedPrefs::SaveEncryptedInt(Tavrin::LevelManager::Key, 0);
        EncryptedPrefs::SaveEncryptedBool(ThisStageManager::BonusStageKey, false);
        EncryptedPrefs::SaveEncryptedInt(ThisStageManager::BonusStageIdKey, 0);
        EncryptedPrefs::SaveEncryptedBool(ThisGameManager::showGarageKey, false);
    });
    // Used only when the boot fails: the captured error lines then come before the general message
    // and give the cause.
    auto logged = [&] {
        for (const auto& e : log.Entries())
            if (e.level == engine::LogLevel::Error) errors_.push_back(e.text);
    };
    if (!booted) {
        logged();
        errors_.push_back("the game scene does not start");
        return false;
    }
    ThisStageManager* manager = ThisStageManager::Instance();
    if (!manager || !manager->normalLevelTable || manager->normalLevelTable->levelInfoList().empty()) {
        errors_.push_back("the game scene has no stage manager with a normal level table");
        return false;
    }
    std::vector<std::string> errors;
    // A template that reads with errors is refused even if an object came back.
    engine::GameObject* original = engine::ObjectReader::ReadTemplate(fs::path(file_), errors);
    if (!errors.empty() || !original) {
        errors_ = errors.empty() ? std::vector<std::string>{file_ + ": cannot be read as a template"} : errors;
        return false;
    }
    auto& row = manager->normalLevelTable->levelInfoList().front();
    // An empty row gets a slot first, because front() on an empty list is undefined. Only the
    // first slot is replaced; later stages of the row stay as loaded.
    if (row.stageList.empty()) row.stageList.emplace_back();
    row.stageList.front().Reset(original);
    // Set after app::Boot, which does its own input set-up, so that the driver and the game share
    // this device.
    engine::Input::SetSource(device_);
    driver_ = std::make_unique<StageDriver>(device_);
    driver_->OnSceneLoaded(0);
    return true;
}

// True means a reload was tried, not that it worked; a failed one has changed the picture to the
// error text.
bool StagePreview::ReloadIfChanged() {
    if (Look() == loaded_) return false;
    Load();
    return true;
}

bool StagePreview::Poll(double now) {
    // A negative lastPoll_ stands for no poll yet, so that call looks at once.
    if (lastPoll_ >= 0.0 && now - lastPoll_ < kPollSeconds) return false;
    lastPoll_ = now;
    return ReloadIfChanged();
}

void StagePreview::BeforeFrame() {
    if (!driver_) return;
    if (!started_) {
        ThisStageManager* manager = ThisStageManager::Instance();
        if (Stage* current = manager ? manager->CurrentStage() : nullptr) {
            // With no lift times the driver sends just the title tap and leaves the strokes to the
            // person at the window. It is started once per load, in the same frame as the driver's
            // BeforeFrame below, which the title press depends on.
            driver_->StartStage(current, frame_, {}, {});
            started_ = true;
        }
    }
    driver_->BeforeFrame(frame_);
    ++frame_;
}

std::string StagePreview::ErrorText() const {
    std::string text = "This stage cannot be played:\n";
    // With 15 errors, 12 are listed and the closing line says 3 more.
    for (size_t i = 0; i < errors_.size() && i < kShownErrors; ++i) text += "\n" + errors_[i] + "\n";
    if (errors_.size() > kShownErrors)
        text += "\n... and " + std::to_string(errors_.size() - kShownErrors) + " more\n";
    text += options_.watch ? "\nWatching the file: save it to try again." : "\nSave the file and press R to try again.";
    return text;
}

// Clears whatever a failed boot left in the world before building the panel. errors_ must be
// filled first, as the text is made from it here.
void StagePreview::ShowErrors() {
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    // The empty world needs a camera to clear the screen behind the text.
    engine::GameObject* eye = engine::GameObject::Create("PreviewCamera");
    eye->AddComponent<engine::Camera>();
    const TextPanel p = TextPanel::Build("PreviewErrors", engine::Color(0.35f, 0.05f, 0.05f, 1.0f), 24);
    p.backRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    p.backRect->SetSizeDelta({0.0f, 0.0f});
    p.textRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors on the parent's corners the size delta is relative to the parent: the text
    // area is 64 narrower and 96 shorter than the panel.
    p.textRect->SetSizeDelta({-64.0f, -96.0f});
    p.text->SetText(ErrorText());
    text_.Reset(p.text);
}

}  // namespace app
