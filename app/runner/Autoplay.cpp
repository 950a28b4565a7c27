#include "app/runner/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/RoomWalker.h"
#include "app/runner/StageSim.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/EmptyInputSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "framework/LevelClearPanel.h"
#include "framework/MoneyManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/EncryptedPrefs.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Lumetta::IOUtility::EncryptedPrefs;

// A found stroke that has not cleared the stage this long after its last
// cut counts as failed here; the next found one is tried after a retry.
constexpr int kGiveUpFrames = 8 * 60;
// A stroke: press, two still frames, six moves, lift.
constexpr int kStrokeFrames = 8;
// Nothing at all happening for this long means the play is stuck.
constexpr int kStuckFrames = 60 * 60;

long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

void Emit(const Json& j) {
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
}

std::string Key(const std::string& type, int row, int stage) {
    return type + ":" + std::to_string(row) + ":" + std::to_string(stage);
}

struct Solutions {
    std::map<std::string, std::vector<std::vector<AppliedStroke>>> byStage;
};

// The table row level index n plays: row n while the table lasts, then the
// rows after the first in turn.
int RowOf(int n, int rows) {
    if (rows <= 0 || n < 0) return -1;
    if (n < rows) return n;
    return rows > 1 ? n % (rows - 1) + 1 : -1;
}

bool TookPickup(const RunResult& r) { return r.pickupsTaken > 0; }

bool HoldsPickup(const StageEntry& s) {
    std::ifstream in(engine::Resources::AssetsRoot() / "templates" / (s.templatePath + ".json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("ChestKey") != std::string::npos || text.find("LuckyBox") != std::string::npos ||
           text.find("KeyCannon") != std::string::npos;
}

// Found before the scene starts, since the engine holds one world at a time:
// the stages of every row the next `levels` levels can reach from the saved
// progress.
bool Solve(int levels, Solutions& out) {
    std::vector<StageEntry> stages;
    std::string error;
    if (!ListStages(stages, error) || !StageSim::Init(error)) {
        engine::Log::Error("autoplay: " + error);
        return false;
    }
    std::map<std::string, int> rowCount;
    for (const StageEntry& s : stages) rowCount[s.levelType] = std::max(rowCount[s.levelType], s.row + 1);
    const int level = EncryptedPrefs::LoadEncryptedInt(Tavrin::LevelManager::Key, 0);
    const int bonus = EncryptedPrefs::LoadEncryptedInt(ThisStageManager::BonusStageIdKey, 0);
    std::map<std::string, std::set<int>> reachable;
    for (int i = 0; i < levels; ++i) {
        reachable["Normal"].insert(RowOf(level + i, rowCount["Normal"]));
        reachable["Bonus"].insert(RowOf(bonus + i, rowCount["Bonus"]));
    }
    for (const StageEntry& s : stages) {
        if (!reachable[s.levelType].count(s.row)) continue;
        SearchResult r = StageSim::Search(s, 2);
        // A stage with a chest key or a lucky box is played, where the
        // search finds one, by strokes that also take it.
        if (HoldsPickup(s) && std::none_of(r.winners.begin(), r.winners.end(), TookPickup)) {
            r = StageSim::Search(s, 0);
            std::stable_partition(r.winners.begin(), r.winners.end(), TookPickup);
        }
        auto& list = out.byStage[Key(s.levelType, s.row, s.stage)];
        for (const RunResult& w : r.winners) list.push_back(w.strokes);
        if (list.empty()) engine::Log::Warning("autoplay: no stroke clears " + s.Label() + "; it will be skipped");
    }
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    return true;
}

class Player {
public:
    Player(const RunOptions& o, Solutions& s) : options_(o), solutions_(s) {}

    int Play();

private:
    struct Stroke {
        int down = 0;  // frame of the press; the lift is kStrokeFrames later
        AppliedStroke stroke;
    };

    void Frame();
    void OnSceneLoaded();
    void WatchStage();
    void WatchLevelClear();
    void DriveStrokes();
    void Press(const engine::Vector2& from, const engine::Vector2& to, int step);
    engine::Vector2 ToScreen(const engine::Vector2& local) const;
    std::string LevelTypeName() const;
    int CurrentLevel() const;

    const RunOptions& options_;
    Solutions& solutions_;
    std::shared_ptr<engine::DeviceInputSource> device_;
    int frame_ = 0;
    int lastProgress_ = 0;
    bool sceneLoaded_ = false;
    int titleTapAt_ = -1;

    engine::Ref<Stage> stage_;
    std::string stageKey_;
    int stageIndex_ = 0;
    std::map<std::string, int> attempts_;
    std::vector<Stroke> strokes_;
    size_t nextStroke_ = 0;
    int lastLift_ = 0;
    int64_t clearedBefore_ = 0;
    bool waitingForClear_ = false;

    bool levelClearSeen_ = false;
    int levelClearAt_ = 0;
    bool tappedNext_ = false;
    int64_t balance_ = -1;

    int levelsDone_ = 0;
    int cuts_ = 0, retries_ = 0, skips_ = 0;
    bool done_ = false;
    bool stuck_ = false;
    RoomWalker rooms_{Emit};
};

std::string Player::LevelTypeName() const {
    ThisStageManager* m = ThisStageManager::Instance();
    return m && m->MyLevelType() == LevelType::Bonus ? "Bonus" : "Normal";
}

int Player::CurrentLevel() const {
    auto* levels = engine::FindObjectOfType<Tavrin::LevelManager>();
    return levels ? levels->CurrentLevel() : -1;
}

engine::Vector2 Player::ToScreen(const engine::Vector2& local) const {
    engine::Camera* camera = engine::Camera::main();
    Stage* stage = stage_.get();
    if (!camera || !stage) return local;
    const engine::Vector3 origin = stage->transform()->position();
    const engine::Vector3 p = camera->WorldToScreenPoint({origin.x + local.x, origin.y + local.y, origin.z});
    return {p.x, p.y};
}

void Player::Press(const engine::Vector2& from, const engine::Vector2& to, int step) {
    const engine::Vector2 a = ToScreen(from), b = ToScreen(to);
    if (step == 0) {
        device_->MouseDown(a.x, a.y);
    } else if (step >= 2 && step < kStrokeFrames) {
        const float t = static_cast<float>(step - 1) / static_cast<float>(kStrokeFrames - 2);
        device_->MouseMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    } else if (step == kStrokeFrames) {
        device_->MouseUp(b.x, b.y);
    }
}

void Player::OnSceneLoaded() {
    sceneLoaded_ = false;
    Json j;
    j["event"] = "sceneLoaded";
    j["level"] = CurrentLevel();
    j["levelType"] = LevelTypeName();
    Emit(j);
    lastProgress_ = frame_;
    levelClearSeen_ = tappedNext_ = false;
    rooms_.OnSceneLoaded();
    stage_.Reset();
    strokes_.clear();
    waitingForClear_ = false;
    // Attempts count within one level; rows come round again later.
    attempts_.clear();
    if (auto* money = Tavrin::MoneyManager::Instance()) balance_ = money->SavedAmount();
    if (levelsDone_ >= options_.autoplay) {
        done_ = true;
        return;
    }
    // The title waits for a press; a tap cuts nothing.
    titleTapAt_ = frame_ + 1;
}

void Player::WatchStage() {
    ThisStageManager* manager = ThisStageManager::Instance();
    Stage* current = manager ? manager->CurrentStage() : nullptr;
    if (current && current != stage_.get()) {
        stage_.Reset(current);
        const auto& info = manager->GetStageInfo();
        const std::string type = manager->MyLevelType() == LevelType::Bonus ? "Bonus" : "Normal";
        const LevelTable* table = type == "Bonus" ? manager->bonusLevelTable.get() : manager->normalLevelTable.get();
        int row = -1;
        if (table && info.levelInfo) {
            const auto& rows = table->levelInfoList();
            for (size_t i = 0; i < rows.size(); ++i)
                if (&rows[i] == info.levelInfo) row = static_cast<int>(i);
        }
        stageIndex_ = info.currentLevel;
        stageKey_ = Key(type, row, stageIndex_);
        const int attempt = attempts_[stageKey_]++;
        Json j;
        j["event"] = "stageStart";
        j["level"] = CurrentLevel();
        j["levelType"] = type;
        j["row"] = row;
        j["stage"] = stageIndex_;
        j["attempt"] = attempt;
        Emit(j);
        lastProgress_ = frame_;
        clearedBefore_ = PlayReport::stagesCleared();
        waitingForClear_ = true;
        strokes_.clear();
        nextStroke_ = 0;
        const auto& found = solutions_.byStage[stageKey_];
        if (static_cast<size_t>(attempt) >= found.size()) {
            Emit({{"event", "stageSkip"}, {"stage", stageIndex_}});
            ++skips_;
            // A skip moves on as a clear does, without counting as one.
            waitingForClear_ = false;
            current->SkipStage();
            return;
        }
        for (const AppliedStroke& s : found[static_cast<size_t>(attempt)]) {
            const int lift = frame_ + static_cast<int>(std::lround(s.time * 60.0f));
            strokes_.push_back({std::max(frame_ + 1, lift - kStrokeFrames), s});
        }
        lastLift_ = strokes_.empty() ? frame_ : strokes_.back().down + kStrokeFrames;
    }
    if (!waitingForClear_) return;
    if (PlayReport::stagesCleared() > clearedBefore_) {
        waitingForClear_ = false;
        lastProgress_ = frame_;
        Emit({{"event", "stageClear"}, {"stage", stageIndex_}});
        return;
    }
    if (nextStroke_ >= strokes_.size() && frame_ - lastLift_ > kGiveUpFrames && manager && manager->CanRetry()) {
        waitingForClear_ = false;
        ++retries_;
        Emit({{"event", "retry"}, {"stage", stageIndex_}});
        manager->Retry();
    }
}

void Player::DriveStrokes() {
    if (titleTapAt_ >= 0) {
        if (frame_ == titleTapAt_) device_->MouseDown(540, 960);
        if (frame_ == titleTapAt_ + 2) {
            device_->MouseUp(540, 960);
            titleTapAt_ = -1;
        }
        return;
    }
    if (nextStroke_ >= strokes_.size()) return;
    const Stroke& s = strokes_[nextStroke_];
    const int step = frame_ - s.down;
    if (step < 0) return;
    Press(s.stroke.from, s.stroke.to, step);
    if (step == kStrokeFrames) {
        ++cuts_;
        Json ropes = Json::array();
        for (int r : s.stroke.ropes) ropes.push_back(r + 1);
        Json j;
        j["event"] = "cut";
        j["stage"] = stageIndex_;
        j["ropes"] = ropes;
        j["time"] = std::round(static_cast<double>(s.stroke.time) * 100.0) / 100.0;
        Emit(j);
        ++nextStroke_;
    }
}

void Player::WatchLevelClear() {
    if (auto* money = Tavrin::MoneyManager::Instance()) {
        const int64_t now = money->SavedAmount();
        if (balance_ >= 0 && now != balance_) {
            Emit({{"event", "coinsPaid"}, {"coins", now - balance_}, {"balance", now}});
            lastProgress_ = frame_;
        }
        balance_ = now;
    }
    auto* panel = engine::FindObjectOfType<Tavrin::LevelClearPanel>();
    if (!panel || !panel->IsActive()) return;
    if (!levelClearSeen_) {
        levelClearSeen_ = true;
        levelClearAt_ = frame_;
        lastProgress_ = frame_;
        ++levelsDone_;
        // The resident size at each level's end shows whether memory stays flat.
        Emit({{"event", "levelClear"}, {"level", CurrentLevel()}, {"levelType", LevelTypeName()}, {"rssKiB", ResidentKiB()}});
    }
    if (tappedNext_) return;
    auto shown = [](const engine::Ref<Tavrin::ButtonParts>& b) {
        return b && b->gameObject()->activeInHierarchy();
    };
    // After a bonus level the plain payout: no rewarded video is asked for.
    if (shown(panel->noThanksButton)) panel->OnTapNoThanksButton();
    else if (shown(panel->nextButton) && frame_ - levelClearAt_ > 30) {
        tappedNext_ = true;
        panel->OnTapNextButton();
    }
}

void Player::Frame() {
    DriveStrokes();
    engine::Runtime::Get().Frame(1.0f / 60.0f);
    ++frame_;
    auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>();
    if (ad && ad->IsShown() && ad->CanClose()) ad->OnClickCloseButton();
    if (sceneLoaded_) OnSceneLoaded();
    if (done_) return;
    WatchStage();
    const RoomWalker::State rooms = rooms_.Frame(frame_);
    if (rooms.acted) lastProgress_ = frame_;
    if (!rooms.busy) WatchLevelClear();
    if (frame_ - lastProgress_ > kStuckFrames) stuck_ = true;
}

int Player::Play() {
    device_ = std::make_shared<engine::DeviceInputSource>();
    engine::Input::SetSource(device_);
    engine::SceneManager::AddLoadedListener([this](engine::Scene&) { sceneLoaded_ = true; });
    OnSceneLoaded();
    while (!done_ && !stuck_) Frame();
    if (stuck_) engine::Log::Error("autoplay: nothing happened for a minute of play; stopped");
    if (options_.report) {
        Json j;
        j["event"] = "report";
        j["levelsPlayed"] = levelsDone_;
        j["level"] = CurrentLevel();
        j["levelType"] = LevelTypeName();
        j["stagesCleared"] = PlayReport::stagesCleared();
        j["cuts"] = cuts_;
        j["retries"] = retries_;
        j["skips"] = skips_;
        j["coins"] = balance_;
        j["frames"] = frame_;
        j["peakRssKiB"] = PeakResidentKiB();
        j["rssKiB"] = ResidentKiB();
        Emit(j);
    }
    return stuck_ ? 1 : 0;
}

}  // namespace

long ResidentKiB() { return StatusKiB("VmRSS"); }
long PeakResidentKiB() { return StatusKiB("VmHWM"); }

int RunAutoplay(const RunOptions& options) {
    RunOptions o = options;
    o.headless = true;
    // Stdout carries the event lines; only warnings and errors join them.
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    engine::RenderSystem::SetBackend(nullptr);
    engine::AudioSystem::SetBackend(nullptr);
    if (!o.assetsDir.empty()) engine::Resources::SetAssetsRoot(o.assetsDir);
    if (!o.dataDir.empty()) engine::DataFolder::SetOverride(o.dataDir);
    engine::PlayerPrefs::UseStoreAt(engine::DataFolder::Path());
    engine::Input::SetSource(std::make_shared<engine::EmptyInputSource>());
    Solutions solutions;
    if (!Solve(o.autoplay, solutions)) return 1;
    if (!Boot(o)) {
        Shutdown();
        return 1;
    }
    Player player(o, solutions);
    const int code = player.Play();
    Shutdown();
    return code;
}

}  // namespace app

