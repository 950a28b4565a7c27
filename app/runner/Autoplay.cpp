/*
 * Plays levels unattended and prints what happens as JSON lines. RunAutoplay lets Solve collect
 * strokes from a forked child, then boots the game and hands them to a Player, whose Play loop
 * calls Frame until the run is done or stuck. Each Frame sends due input, advances the runtime,
 * then lets the watchers compare the game's state with what they remembered. Solve has to come
 * before Boot, so that the child is forked from a process with no game running in it.
 */
#include "app/runner/Autoplay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/RoomWalker.h"
#include "app/runner/StageDriver.h"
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
#include "framework/economy/LevelClearPanel.h"
#include "framework/economy/MoneyManager.h"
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

// Nothing at all happening for this long means the play is stuck.
constexpr int kStuckFrames = 60 * 60;

// Finds the line that begins with the field and a colon; strtol skips the blanks after it and
// stops at the unit, so "VmRSS:   5120 kB" gives 5120. Returns -1 when the file or the field is
// missing.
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

// Row 2, stage 0 of a bonus level becomes "Bonus:2:0". The child writes its answers under this
// text and WatchStage looks them up by it, so both sides must build it here.
std::string Key(const std::string& type, int row, int stage) {
    return type + ":" + std::to_string(row) + ":" + std::to_string(stage);
}

// The outer list is indexed by attempt, the inner one holds the strokes of that attempt. An empty
// outer list means no answer was found, and the stage is skipped.
struct Solutions {
    std::map<std::string, std::vector<std::vector<AppliedStroke>>> byStage;
};

// The table row level index n plays: row n while the table lasts, then the
// rows after the first in turn.
int RowOf(int n, int rows) {
    if (rows <= 0 || n < 0) return -1;
    if (n < rows) return n;
    // With five rows, levels 0 to 4 play rows 0 to 4, then level 5 gives 5 % 4 + 1 = 2, level 6
    // gives 3, level 7 gives 4 and level 8 gives 1. The result -1 matches no row.
    return rows > 1 ? n % (rows - 1) + 1 : -1;
}

bool TookPickup(const RunResult& r) { return r.pickupsTaken > 0; }

// Looks for the names in the raw text without parsing it. A mere mention is enough for true, which
// costs no more than a second search; an unreadable file gives empty text and so false.
bool HoldsPickup(const StageEntry& s) {
    std::ifstream in(engine::Resources::AssetsRoot() / "templates" / (s.templatePath + ".json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("ChestKey") != std::string::npos || text.find("LuckyBox") != std::string::npos ||
           text.find("KeyCannon") != std::string::npos;
}

std::string StrokesText(const std::vector<std::vector<AppliedStroke>>& sets) {
    nlohmann::json all = nlohmann::json::array();
    for (const auto& set : sets) {
        nlohmann::json one = nlohmann::json::array();
        for (const AppliedStroke& s : set)
            one.push_back({{"time", s.time}, {"from", {s.from.x, s.from.y}}, {"to", {s.to.x, s.to.y}}, {"ropes", s.ropes}});
        all.push_back(one);
    }
    return all.dump();
}

std::vector<std::vector<AppliedStroke>> StrokesFromText(const nlohmann::json& all) {
    std::vector<std::vector<AppliedStroke>> sets;
    for (const auto& one : all) {
        std::vector<AppliedStroke> set;
        for (const auto& j : one) {
            AppliedStroke s;
            s.time = j.at("time").get<float>();
            s.from = {j.at("from")[0].get<float>(), j.at("from")[1].get<float>()};
            s.to = {j.at("to")[0].get<float>(), j.at("to")[1].get<float>()};
            s.ropes = j.at("ropes").get<std::vector<int>>();
            set.push_back(s);
        }
        sets.push_back(set);
    }
    return sets;
}

// The stages of every row the next `levels` levels can reach from the
// saved progress, searched as the level checker searches them, each stage
// reached by playing the answers chosen for the stages before it. The checker
// plays each run in the real scene, with start-up, saves and clock of its
// own, so it runs in a child process on a data folder of its own: nothing
// of it reaches this run's saved data, services or time.
bool Solve(int levels, Solutions& out) {
    // Read before the fork, because the child switches its prefs to a new folder that doesn't hold
    // the saved progress.
    const int level = EncryptedPrefs::LoadEncryptedInt(Tavrin::LevelManager::Key, 0);
    const int bonus = EncryptedPrefs::LoadEncryptedInt(ThisStageManager::BonusStageIdKey, 0);
    int fds[2];
    if (pipe(fds) != 0) {
        engine::Log::Error("autoplay: no pipe for the stroke search");
        return false;
    }
    // Text still buffered here would be copied into the child and could be printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) {
        engine::Log::Error("autoplay: the stroke search cannot start");
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        FILE* pipeOut = fdopen(fds[1], "w");
        std::string folder = (std::filesystem::temp_directory_path() / "dropstrike-solve-XXXXXX").string();
        int code = 1;
        // mkdtemp fills in the XXXXXX inside the string itself. If it fails, nothing is written,
        // code stays 1 and the parent reports the search as stopped.
        if (mkdtemp(folder.data())) {
            engine::Log::SetPrintEnabled(false);
            engine::DataFolder::SetOverride(folder);
            engine::PlayerPrefs::UseStoreAt(engine::DataFolder::Path());
            std::vector<StageEntry> stages;
            std::string error;
            if (ListStages(stages, error) && StageSim::Init(error)) {
                std::map<std::string, int> rowCount;
                for (const StageEntry& s : stages)
                    rowCount[s.levelType] = std::max(rowCount[s.levelType], s.row + 1);
                std::map<std::string, std::set<int>> reachable;
                for (int i = 0; i < levels; ++i) {
                    // Both kinds are advanced by every level of the run, so this can cover more
                    // rows than get played. With five rows, saved level 4 and three levels to
                    // play, the rows are 4, 2 and 3.
                    reachable["Normal"].insert(RowOf(level + i, rowCount["Normal"]));
                    reachable["Bonus"].insert(RowOf(bonus + i, rowCount["Bonus"]));
                }
                for (const StageEntry& s : stages) {
                    if (!reachable[s.levelType].count(s.row)) continue;
                    // The checker's answer: a retry after it would be a checker
                    // fault, so no second answer is searched for.
                    const SearchResult r = StageSim::Search(s, 1);
                    std::vector<std::vector<AppliedStroke>> sets;
                    if (r.solved) sets.push_back(r.winner.strokes);
                    // A stage with a chest key or a lucky box is played, where
                    // the search finds one, by an answer that also takes it.
                    if (r.solved && HoldsPickup(s) && !TookPickup(r.winner)) {
                        const SearchResult all = StageSim::Search(s, 0);
                        const auto answersEnd = all.winners.begin() + all.answers;
                        const auto taker = std::find_if(all.winners.begin(), answersEnd, TookPickup);
                        if (taker != answersEnd) sets.front() = taker->strokes;
                    }
                    // The later stages of the level are searched in the world
                    // this run leaves them: after the strokes it plays here.
                    if (!sets.empty()) StageSim::SetLeadIn(s, sets.front());
                    std::fprintf(pipeOut, "%s\n",
                                 nlohmann::json({{"key", Key(s.levelType, s.row, s.stage)}, {"label", s.Label()},
                                                 {"strokes", nlohmann::json::parse(StrokesText(sets))}})
                                     .dump()
                                     .c_str());
                }
                code = 0;
            } else {
                std::fprintf(pipeOut, "%s\n", nlohmann::json({{"error", error}}).dump().c_str());
            }
            engine::PlayerPrefs::Shutdown();
            std::filesystem::remove_all(folder);
        }
        std::fclose(pipeOut);
        // _exit leaves out the exit handlers and static destructors inherited from the parent. It
        // does not flush stdio either, which is why pipeOut is closed first.
        _exit(code);
    }
    // Reading ends only when every copy of the write end is closed, so with this one open the loop
    // below would never see the end.
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    std::string text;
    char buffer[4096];
    // The pipe is drained before waitpid: a child blocked on a full pipe could not exit, and
    // waiting first would hang both.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (j.contains("error")) {
            engine::Log::Error("autoplay: " + j["error"].get<std::string>());
            return false;
        }
        auto& list = out.byStage[j["key"].get<std::string>()];
        list = StrokesFromText(j["strokes"]);
        if (list.empty())
            engine::Log::Warning("autoplay: no stroke clears " + j["label"].get<std::string>() + "; it will be skipped");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        engine::Log::Error("autoplay: the stroke search stopped abnormally");
        return false;
    }
    return true;
}

// Runs the booted game and watches it from outside. It keeps references to the options and
// solutions, so both must outlive it. Times are held as frame numbers counted from the start of
// Play, and frame_ is not reset when a scene loads.
class Player {
public:
    Player(const RunOptions& o, Solutions& s) : options_(o), solutions_(s) {}

    int Play();

private:
    void Frame();
    void OnSceneLoaded();
    void WatchStage();
    void WatchLevelClear();
    void DriveStrokes();
    std::string LevelTypeName() const;
    int CurrentLevel() const;

    const RunOptions& options_;
    Solutions& solutions_;
    std::shared_ptr<engine::DeviceInputSource> device_;
    std::unique_ptr<StageDriver> driver_;
    int frame_ = 0;
    int lastProgress_ = 0;
    bool sceneLoaded_ = false;

    RoomWalker rooms_{Emit};

    engine::Ref<Stage> stage_;
    std::string stageKey_;
    int stageIndex_ = 0;
    std::map<std::string, int> attempts_;
    std::vector<AppliedStroke> strokes_;
    int64_t clearedBefore_ = 0;
    bool waitingForClear_ = false;

    bool levelClearSeen_ = false;
    int levelClearAt_ = 0;
    bool tappedNext_ = false;
    // Stays -1 until a money manager has been seen, so the first reading isn't taken for a
    // payment.
    int64_t balance_ = -1;

    int levelsDone_ = 0;
    int cuts_ = 0, retries_ = 0, skips_ = 0, lost_ = 0;
    bool done_ = false;
    bool stuck_ = false;
};

std::string Player::LevelTypeName() const {
    ThisStageManager* m = ThisStageManager::Instance();
    return m && m->MyLevelType() == LevelType::Bonus ? "Bonus" : "Normal";
}

int Player::CurrentLevel() const {
    auto* levels = engine::FindObjectOfType<Tavrin::LevelManager>();
    return levels ? levels->CurrentLevel() : -1;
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
    stage_.Reset();
    strokes_.clear();
    waitingForClear_ = false;
    driver_->OnSceneLoaded(frame_);
    rooms_.OnSceneLoaded();
    // Attempts count within one level; rows come round again later.
    attempts_.clear();
    // Taking the balance afresh keeps a change made during the reload from being reported as coins
    // paid.
    if (auto* money = Tavrin::MoneyManager::Instance()) balance_ = money->SavedAmount();
    if (levelsDone_ >= options_.autoplay) done_ = true;
}

// Spots a new stage by comparing the manager's current stage with the remembered one, announces it
// and gives its strokes to the driver. After that it waits for the clear counter to rise or the
// driver to give up. waitingForClear_ falls once an outcome is reported, so none is reported
// twice.
void Player::WatchStage() {
    ThisStageManager* manager = ThisStageManager::Instance();
    Stage* current = manager ? manager->CurrentStage() : nullptr;
    if (current && current != stage_.get()) {
        stage_.Reset(current);
        const auto& info = manager->GetStageInfo();
        const std::string type = manager->MyLevelType() == LevelType::Bonus ? "Bonus" : "Normal";
        const LevelTable* table = type == "Bonus" ? manager->bonusLevelTable.get() : manager->normalLevelTable.get();
        int row = -1;
        // The row is found by the address of the entry in the table's list. If nothing matches,
        // row stays -1, the key has no answer and the stage is skipped.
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
        const auto& found = solutions_.byStage[stageKey_];
        // Solve keeps at most one answer for a stage, so attempt 0 plays it and attempt 1, after a
        // retry, ends here. A key unknown to the map gets an empty list and is skipped at once.
        if (static_cast<size_t>(attempt) >= found.size()) {
            Emit({{"event", "stageSkip"}, {"stage", stageIndex_}});
            ++skips_;
            // A skip moves on as a clear does, without counting as one.
            waitingForClear_ = false;
            driver_->StartStage(current, frame_, {}, {});
            current->SkipStage();
            return;
        }
        strokes_ = found[static_cast<size_t>(attempt)];
        std::vector<float> times;
        for (const AppliedStroke& s : strokes_) times.push_back(s.time);
        driver_->StartStage(current, frame_, times, [this](size_t i, AppliedStroke& out) {
            out = strokes_[i];
            return true;
        });
    }
    if (!waitingForClear_) return;
    if (PlayReport::stagesCleared() > clearedBefore_) {
        waitingForClear_ = false;
        lastProgress_ = frame_;
        Stage* played = stage_.get();
        if (played && played->RemainTargetCount() > 0) {
            // A bonus stage ends when its balls are used up, pins standing or not.
            ++lost_;
            Emit({{"event", "stageLost"}, {"stage", stageIndex_}});
            return;
        }
        Emit({{"event", "stageClear"}, {"stage", stageIndex_}});
        return;
    }
    if (driver_->GaveUp(frame_) && manager && manager->CanRetry()) {
        // Clearing the flag keeps Retry from being called again on the following frames; the next
        // attempt is noticed when the manager shows another stage object.
        waitingForClear_ = false;
        ++retries_;
        Emit({{"event", "retry"}, {"stage", stageIndex_}});
        manager->Retry();
    }
}

// Has to run before the runtime's frame, so that the input is there for that same frame. A
// negative result means no stroke was lifted; otherwise it is the index of the one that was, and
// the cut is reported.
void Player::DriveStrokes() {
    const int lifted = driver_->BeforeFrame(frame_);
    if (lifted < 0) return;
    const AppliedStroke& s = strokes_[static_cast<size_t>(lifted)];
    ++cuts_;
    Json ropes = Json::array();
    for (int r : s.ropes) ropes.push_back(r + 1);
    Json j;
    j["event"] = "cut";
    j["stage"] = stageIndex_;
    j["ropes"] = ropes;
    // Widening to double and rounding gives 0.1 where the float alone would print as
    // 0.10000000149011612.
    j["time"] = std::round(static_cast<double>(s.time) * 100.0) / 100.0;
    Emit(j);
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
        // Waits over half a second of play after the panel came up: seen at frame 1000, it is
        // tapped at 1031 at the earliest. tappedNext_ then holds further taps back until the next
        // scene.
        tappedNext_ = true;
        panel->OnTapNextButton();
    }
}

// The order matters: input goes in first, then the game moves, then a finished scene load is
// handled so the watchers see the new scene. The level-clear panel is left alone while a room is
// busy.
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
    // With the last progress at frame 5000 the run is called stuck at 8601, the first frame more
    // than 3600 later.
    if (frame_ - lastProgress_ > kStuckFrames) stuck_ = true;
}

int Player::Play() {
    device_ = std::make_shared<engine::DeviceInputSource>();
    engine::Input::SetSource(device_);
    driver_ = std::make_unique<StageDriver>(device_);
    // The listener holds this, so the Player must still exist whenever a scene loads; RunAutoplay
    // keeps it until after Shutdown. The scene already booted was loaded too early for it, hence
    // the direct call below.
    engine::SceneManager::AddLoadedListener([this](engine::Scene&) { sceneLoaded_ = true; });
    OnSceneLoaded();
    // The boot's first stage is looked at before the first frame, as a
    // loaded scene's is after the frame that loaded it.
    if (!done_) WatchStage();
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
        j["lost"] = lost_;
        j["coins"] = balance_;
        j["frames"] = frame_;
        j["peakRssKiB"] = PeakResidentKiB();
        j["rssKiB"] = ResidentKiB();
        Emit(j);
    }
    if (retries_ + skips_ + lost_ > 0)
        engine::Log::Error("autoplay: " + std::to_string(retries_) + " retries, " + std::to_string(skips_) +
                           " skips, " + std::to_string(lost_) + " lost stages: the level checker's strokes did not "
                           "clear every stage here");
    // The condition groups as stuck_ || sum > 0, so a stuck run also returns 1 when the counters
    // are all zero.
    return stuck_ || retries_ + skips_ + lost_ > 0 ? 1 : 0;
}

}  // namespace

long ResidentKiB() { return StatusKiB("VmRSS"); }
long PeakResidentKiB() { return StatusKiB("VmHWM"); }

// Works on a copy so that headless can be forced without touching the caller's options. The data
// folder is overridden before the prefs store opens, since the store is placed at its path. A
// failed search returns before Boot; a failed Boot still goes through Shutdown.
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
