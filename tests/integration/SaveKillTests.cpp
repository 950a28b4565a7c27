// Fault injection: the game plays a level by itself and is killed with
// SIGKILL at every write of the preference store, once with the new file
// written but not yet in place and once just after it replaced the old one.
// The next start must find a whole store holding the child's last complete
// write, whose level was saved with exactly the coins paid for it: nothing
// lost, nothing paid twice. States a kill left are played on and must end
// where the uninterrupted run ended.
//
// Each run is a fresh run of this test program (SaveKillChild), so every
// child starts as the game does. Besides whole levels the children play two
// scripted visits: the garage's paid random unlocks and the box room a video
// paid for; there the rule is that every state a kill leaves holds each
// purchase whole (its price with what it bought) or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/runner/RoomWalker.h"
#include "app/runner/Runner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/panels/PanelSwitcher.h"
#include "game/skins/GaragePanel.h"
#include "game/skins/UnlockRandomButton.h"
#include "services/app/CipherSettings.h"
#include "services/app/Enc.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveWriter.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/UserDataManager.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using Lumetta::UserDataManager;
using Lumetta::IOUtility::EncryptedPrefs;

struct Saved {
    int level = 0;
    long long coins = 0;
    int keys = 0;  // chest keys
    int skins = 0;    // skins saved as owned (not counting those owned from the start)
    int unlocks = 0;  // the garage's paid random unlocks
    bool operator==(const Saved&) const = default;
};

std::string Describe(const Saved& s) {
    return "level " + std::to_string(s.level) + " with " + std::to_string(s.coins) + " coins, " +
           std::to_string(s.keys) + " keys, " + std::to_string(s.skins) + " skins bought and " +
           std::to_string(s.unlocks) + " paid unlocks";
}

constexpr const char* kKeysKey = "ChestKeyCount";

// A skin's owned flag is stored under "<group>_<name>".
bool IsSkinKey(const std::string& key) {
    const size_t bar = key.find('_');
    return bar > 0 && bar != std::string::npos && bar + 1 < key.size() &&
           std::all_of(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(bar),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// What a start of the game reads from the store kept in `file`.
Saved ReadSaved(const std::string& file) {
    auto store = std::make_shared<engine::PreferenceStore>(file);
    engine::PlayerPrefs::SetStore(store);
    Saved s;
    s.level = EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0);
    s.keys = EncryptedPrefs::LoadEncryptedInt(kKeysKey, 0);
    s.unlocks = EncryptedPrefs::LoadEncryptedInt(UnlockRandomButton::key, 0);
    const Lumetta::Enc cipher(Lumetta::CipherSettings::PrefsPass(), Lumetta::CipherSettings::PrefsSalt());
    for (const std::string& stored : store->Keys())
        if (std::optional<std::string> key = cipher.DecryptString(stored))
            if (IsSkinKey(*key) && EncryptedPrefs::LoadEncryptedBool(*key, false)) ++s.skins;
    if (auto user = EncryptedPrefs::LoadEncryptedObject<UserDataManager::UserData>(UserDataManager::UserDataKey))
        for (const auto& coin : user->VirtualCoins)
            if (coin.key == "VirtualCoin") s.coins = coin.current;
    engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferenceStore>());
    EncryptedPrefs::ResetDamageReports();
    return s;
}

// The child's plan, read by the write observer on the writer thread.
std::atomic<int> g_killAt{0};  // the n-th write of prefs.json; 0: never
std::atomic<int> g_killStage{0};
std::atomic<int> g_writes{0};
std::string g_prefsPath;
std::string g_snapshots;  // folder for a copy of every write, or empty

void Observe(std::string_view path, Files::WriteStage stage) {
    if (path != g_prefsPath) return;
    const int n = stage == Files::WriteStage::TempWritten ? g_writes.fetch_add(1) + 1 : g_writes.load();
    if (n == g_killAt.load() && static_cast<int>(stage) == g_killStage.load()) ::raise(SIGKILL);
    if (stage == Files::WriteStage::Replaced && !g_snapshots.empty())
        fs::copy_file(g_prefsPath, g_snapshots + "/" + std::to_string(n), fs::copy_options::overwrite_existing);
}

constexpr const char* kChildFlag = "DS_SAVE_KILL_CHILD";

// What a child plays: `levels` whole levels by itself, or a scripted visit.
enum class Visit { Levels, Garage, BoxRoom, ChestRoom };

// The garage: two paid random unlocks, the second tapped once the first
// roulette is over, then the child stays a while.
constexpr int kGarageOpenAt = 5;
constexpr int kGarageTaps[] = {60, 320};
// The box room: the level-clear screen's box video, then the room opens the box.
constexpr int kBoxTapAt = 30;
// The chest room: entered with the saved keys, walked as the autoplay walks it.
constexpr int kChestOpenAt = 5;
constexpr int kVisitFrames = 720;
constexpr int kChestFrames = 2400;

// Frame-by-frame script of a visit; the game runs headless as --headless does.
int PlayVisit(Visit visit, const app::RunOptions& o) {
    engine::RenderSystem::SetBackend(nullptr);
    engine::AudioSystem::SetBackend(nullptr);
    if (!app::Boot(o)) return 1;
    // The ad network's part: a video that pays once it has played a second.
    std::function<void()> reward;
    int rewardAt = 0, frame = 0;
    if (visit != Visit::Garage) {
        Tavrin::LevelClearFlow::Calls calls;
        calls.showRewardedVideo = [&](const std::string&, std::function<void()> onReward, std::function<void()>) {
            reward = std::move(onReward);
            rewardAt = frame + 60;
        };
        Tavrin::LevelClearFlow::Install(std::move(calls));
    }
    app::RoomWalker walker([](const nlohmann::ordered_json&) {});
    const int frames = visit == Visit::ChestRoom ? kChestFrames : kVisitFrames;
    for (; frame < frames; ++frame) {
        if (reward && frame >= rewardAt) std::exchange(reward, nullptr)();
        auto* switcher = Tavrin::PanelSwitcher::Instance();
        if (visit == Visit::ChestRoom) {
            if (frame == kChestOpenAt && switcher) switcher->SwitchEvent(PanelType::ChestRoom);
            if (frame > kChestOpenAt) walker.Frame(frame);
        } else if (visit == Visit::Garage) {
            if (frame == kGarageOpenAt && switcher) switcher->SwitchEvent(PanelType::Shop);
            for (int tap : kGarageTaps)
                if (frame == tap)
                    if (auto* garage = engine::FindObjectOfType<GaragePanel>()) garage->OnTapRandomUnlock();
        } else if (visit == Visit::BoxRoom && frame == kBoxTapAt && switcher) {
            const auto& panels = switcher->PanelDict();
            auto it = panels.find(PanelType::LevelClear);
            if (auto* clear = it == panels.end() ? nullptr : dynamic_cast<Tavrin::LevelClearPanel*>(it->second.get()))
                clear->OnTapOpenBoxButton();
        }
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        // Headless frames take far less than a frame's time: each frame's
        // write is let finish, so every run of the script folds its saves
        // into the same writes.
        engine::SaveWriter::Get().Drain();
    }
    app::Shutdown();
    return 0;
}

// Plays `levels` levels by itself in a fresh run of this test program (a
// process that has run other tests may not start the game afresh); its exit status.
pid_t StartChild(const fs::path& data, int levels, int killAt, Files::WriteStage stage, const std::string& snapshots,
                 Visit visit = Visit::Levels) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string plan = data.string() + "\n" + std::to_string(levels) + "\n" + std::to_string(killAt) + "\n" +
                                 std::to_string(static_cast<int>(stage)) + "\n" + snapshots + "\n" +
                                 std::to_string(static_cast<int>(visit));
        ::setenv(kChildFlag, plan.c_str(), 1);
        ::execl(self.c_str(), self.c_str(), "--gtest_filter=SaveKillChild.PlaysAsPlanned", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int WaitChild(pid_t pid) {
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    return status;
}

int PlayInChild(const fs::path& data, int levels, int killAt, Files::WriteStage stage, const std::string& snapshots) {
    return WaitChild(StartChild(data, levels, killAt, stage, snapshots));
}

// The child's side: runs only when started by PlayInChild.
TEST(SaveKillChild, PlaysAsPlanned) {
    const char* plan = std::getenv(kChildFlag);
    if (!plan) GTEST_SKIP() << "started by the kill test only";
    std::istringstream lines(plan);
    std::string data, levels, killAt, stage;
    std::getline(lines, data);
    std::getline(lines, levels);
    std::getline(lines, killAt);
    std::getline(lines, stage);
    std::getline(lines, g_snapshots);
    std::string visit;
    std::getline(lines, visit);
    g_prefsPath = (fs::path(data) / engine::PlayerPrefs::kFileName).string();
    g_killAt = std::stoi(killAt);
    g_killStage = std::stoi(stage);
    Files::SetWriteObserver(&Observe);
    app::RunOptions o;
    o.headless = true;
    o.dataDir = data;
    const auto kind = static_cast<Visit>(std::stoi(visit));
    int code = 0;
    if (kind == Visit::Levels) {
        o.autoplay = std::stoi(levels);
        code = app::Run(o);
    } else {
        code = PlayVisit(kind, o);
    }
    ::_exit(code == 0 ? 0 : 10 + code);
}

class SaveKill : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ds-save-kill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path Fresh(const std::string& name) {
        const fs::path dir = root / name;
        fs::create_directories(dir);
        return dir;
    }
    fs::path root;
};

TEST_F(SaveKill, AKillAtAnySaveOfALevelLosesNothingAndPaysNothingTwice) {
    constexpr int kLevels = 1;
    // The uninterrupted run, with a copy of the store after every save.
    const fs::path reference = Fresh("reference");
    const fs::path snapshots = Fresh("snapshots");
    const int status = PlayInChild(reference, kLevels, 0, Files::WriteStage::Replaced, snapshots.string());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference run failed: " << status;

    std::vector<Saved> states{Saved{}};  // states[n]: after the n-th save; 0 before any
    for (int n = 1; fs::exists(snapshots / std::to_string(n)); ++n)
        states.push_back(ReadSaved((snapshots / std::to_string(n)).string()));
    const int saves = static_cast<int>(states.size()) - 1;
    ASSERT_GE(saves, kLevels) << "each level saves at least its payout";

    // The coins of each saved level: one value, or a level was saved apart from its pay.
    std::map<int, long long> paidAt;
    for (const Saved& s : states) {
        auto [it, added] = paidAt.emplace(s.level, s.coins);
        EXPECT_EQ(it->second, s.coins) << "level " << s.level << " was saved with two coin balances";
    }
    ASSERT_EQ(paidAt.size(), static_cast<size_t>(kLevels + 1)) << "every level was committed";
    ASSERT_GT(paidAt.rbegin()->second, 0) << "the levels paid coins";

    // The writer thread folds saves that wait into one write, so how many writes a run makes
    // depends on timing: each child keeps its own copies, and a kill point past its last write
    // is a run that ends well.
    struct Trial {
        int n;
        Files::WriteStage stage;
        fs::path data, copies;
        int status = 0;
    };
    std::vector<Trial> plan;
    for (int n = 1; n <= saves; ++n)
        for (Files::WriteStage stage : {Files::WriteStage::TempWritten, Files::WriteStage::Replaced}) {
            const std::string name =
                "kill-" + std::to_string(n) + (stage == Files::WriteStage::Replaced ? "-after" : "-before");
            plan.push_back({n, stage, Fresh(name), Fresh(name + "-copies")});
        }
    // Each child is a whole game; one after another they take many minutes
    // under sanitizers, so they run side by side in batches.
    const size_t batch = std::max<size_t>(2, std::thread::hardware_concurrency() / 2);
    for (size_t i = 0; i < plan.size(); i += batch) {
        std::vector<pid_t> pids;
        for (size_t j = i; j < std::min(plan.size(), i + batch); ++j)
            pids.push_back(StartChild(plan[j].data, kLevels, plan[j].n, plan[j].stage, plan[j].copies.string()));
        for (size_t k = 0; k < pids.size(); ++k) plan[i + k].status = WaitChild(pids[k]);
    }

    int trials = 0, reached = 0, playedOn = 0;
    for (const Trial& trial : plan) {
        {
            const int n = trial.n;
            const Files::WriteStage stage = trial.stage;
            const bool replaced = stage == Files::WriteStage::Replaced;
            SCOPED_TRACE("killed at save " + std::to_string(n) + (replaced ? " after it replaced the file" : " before"));
            const fs::path& data = trial.data;
            const fs::path& copies = trial.copies;
            const int killed = trial.status;
            ++trials;
            if (WIFEXITED(killed) && WEXITSTATUS(killed) == 0) continue;
            ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "status " << killed;
            ++reached;

            const std::string file = (data / engine::PlayerPrefs::kFileName).string();
            const Saved found = ReadSaved(file);
            // Nothing lost, nothing paid twice: the level found was saved with its own pay.
            ASSERT_TRUE(paidAt.count(found.level)) << "found " << Describe(found);
            EXPECT_EQ(found.coins, paidAt[found.level]) << "found " << Describe(found);
            // Killed before the rename, the store is the child's last whole write.
            if (!replaced) {
                const fs::path last = copies / std::to_string(n - 1);
                const Saved before = n > 1 ? ReadSaved(last.string()) : Saved{};
                EXPECT_EQ(found, before) << "found " << Describe(found) << ", the last write held " << Describe(before);
            }
            // No temporary file survives the next start.
            for (const std::string& left : Files::ListFiles(data.string()))
                EXPECT_EQ(left.find(".tmp-"), std::string::npos) << left;

            // The player carries on: the game plays the rest without paying a level twice.
            // Played on: the state just before the level's commit and every fourth save.
            const bool beforeCommit = !replaced && found.level < kLevels &&
                                      static_cast<size_t>(n) < states.size() && states[static_cast<size_t>(n)].level != found.level;
            if (found.level >= kLevels || !(beforeCommit || (!replaced && n % 4 == 1))) continue;
            ++playedOn;
            const int resumed = PlayInChild(data, kLevels - found.level, 0, stage, "");
            ASSERT_TRUE(WIFEXITED(resumed) && WEXITSTATUS(resumed) == 0) << "status " << resumed;
            const Saved end = ReadSaved(file);
            EXPECT_EQ(end, states.back()) << "played on to " << Describe(end) << ", the unbroken run reached "
                                          << Describe(states.back());
        }
    }
    EXPECT_GE(reached * 4, trials * 3) << "most kill points were reached";
    std::printf("[ kill     ] %d saves in %d level(s), %d kill points, %d reached and read back, %d played on\n",
                saves, kLevels, trials, reached, playedOn);
}

// The chest room: a start with all three keys saved enters the room (no
// level's content is needed for its keys), opens every chest (the autoplay
// takes the video for more keys while chests are left) and leaves.
// Every write in the room must pay each spent key's chest in that same write
// (nothing lost) and pay no coins without a key spent (nothing paid twice);
// a kill at any room write leaves exactly the state before or after it.
TEST_F(SaveKill, AKillAtAnySaveOfTheChestRoomLosesNoChestAndPaysNoneTwice) {
    constexpr int kKeyLevel = 0;
    constexpr int kKeysBefore = 3;
    const auto prepare = [](const fs::path& data) {
        const std::string file = (data / engine::PlayerPrefs::kFileName).string();
        auto store = std::make_shared<engine::PreferenceStore>(file);
        engine::PlayerPrefs::SetStore(store);
        EncryptedPrefs::SaveEncryptedInt(kKeysKey, kKeysBefore);
        EncryptedPrefs::SaveEncryptedInt("CurrentLevel", kKeyLevel);
        store->Flush();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferenceStore>());
        EncryptedPrefs::ResetDamageReports();
    };
    const fs::path reference = Fresh("reference");
    const fs::path snapshots = Fresh("snapshots");
    prepare(reference);
    const int status =
        WaitChild(StartChild(reference, 0, 0, Files::WriteStage::Replaced, snapshots.string(), Visit::ChestRoom));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference run failed: " << status;

    Saved start;
    start.level = kKeyLevel;
    start.keys = kKeysBefore;
    std::vector<Saved> states{start};
    for (int n = 1; fs::exists(snapshots / std::to_string(n)); ++n)
        states.push_back(ReadSaved((snapshots / std::to_string(n)).string()));
    const int saves = static_cast<int>(states.size()) - 1;
    // Every write of the visit is the room's.
    const int firstRoomWrite = 1;
    ASSERT_LE(firstRoomWrite, saves) << "the room saved";
    ASSERT_EQ(states.back().keys, 0) << "the room was left with its keys spent";

    int keyWritesWithoutCoins = 0;
    std::string room;
    for (int n = firstRoomWrite - 1; n <= saves; ++n) room += "\n  " + Describe(states[static_cast<size_t>(n)]);
    SCOPED_TRACE("the room's writes:" + room);
    for (int n = firstRoomWrite; n <= saves; ++n) {
        const Saved& before = states[static_cast<size_t>(n - 1)];
        const Saved& after = states[static_cast<size_t>(n)];
        SCOPED_TRACE("room write " + std::to_string(n) + ": " + Describe(before) + " -> " + Describe(after));
        EXPECT_EQ(after.level, before.level);
        EXPECT_GE(after.coins, before.coins);
        if (after.coins > before.coins) {
            EXPECT_LT(after.keys, before.keys) << "coins paid without a key spent";
        }
        // A key spent on a chest pays its coins in the same write; the one
        // prize chest may hold a skin instead. (A key video's refill raises the keys.)
        if (after.keys < before.keys && after.coins == before.coins) ++keyWritesWithoutCoins;
    }
    EXPECT_LE(keyWritesWithoutCoins, 1) << "keys were spent in writes that did not pay their chests";
    ASSERT_GT(states.back().coins, states[static_cast<size_t>(firstRoomWrite - 1)].coins) << "the chests paid coins";

    // A kill before each of the room's writes.
    struct Trial {
        int n;
        Files::WriteStage stage;
        fs::path data, copies;
        int status = 0;
    };
    std::vector<Trial> plan;
    for (int n = firstRoomWrite; n <= saves; ++n) {
        const std::string name = "room-" + std::to_string(n);
        plan.push_back({n, Files::WriteStage::TempWritten, Fresh(name), Fresh(name + "-copies")});
        prepare(plan.back().data);
    }
    const size_t batch = std::max<size_t>(2, std::thread::hardware_concurrency() / 2);
    for (size_t i = 0; i < plan.size(); i += batch) {
        std::vector<pid_t> pids;
        for (size_t j = i; j < std::min(plan.size(), i + batch); ++j)
            pids.push_back(
                StartChild(plan[j].data, 0, plan[j].n, plan[j].stage, plan[j].copies.string(), Visit::ChestRoom));
        for (size_t k = 0; k < pids.size(); ++k) plan[i + k].status = WaitChild(pids[k]);
    }
    int reached = 0;
    for (const Trial& trial : plan) {
        SCOPED_TRACE("killed at save " + std::to_string(trial.n) + " before it replaced the file");
        if (WIFEXITED(trial.status) && WEXITSTATUS(trial.status) == 0) continue;
        ASSERT_TRUE(WIFSIGNALED(trial.status) && WTERMSIG(trial.status) == SIGKILL) << "status " << trial.status;
        ++reached;
        const Saved found = ReadSaved((trial.data / engine::PlayerPrefs::kFileName).string());
        // The child's own last whole write: its writes may fold differently from the reference's.
        const fs::path last = trial.copies / std::to_string(trial.n - 1);
        ASSERT_TRUE(trial.n == 1 || fs::exists(last)) << last;
        EXPECT_EQ(found, trial.n == 1 ? start : ReadSaved(last.string())) << "found " << Describe(found);
        // Whatever write it was, the state found is one the room passes through whole.
        EXPECT_NE(std::find(states.begin(), states.end(), found), states.end()) << "found " << Describe(found);
    }
    EXPECT_GE(reached * 2, static_cast<int>(plan.size())) << "most kill points were reached";
    std::printf("[ kill     ] chest room: %d saves, %d in the room, %zu kill points, %d reached and read back\n", saves,
                saves - firstRoomWrite + 1, plan.size(), reached);
}


// Kills at every write of a scripted visit, once before the new file replaced
// the old one and once after; each next start must hold a state `whole`
// accepts, and a kill before the rename the child's last complete write.
struct VisitTrial {
    int n;
    Files::WriteStage stage;
    fs::path data, copies;
    int status = 0;
};

void KillEveryWriteOfAVisit(Visit visit, int saves, const Saved& start,
                            const std::function<fs::path(const std::string&)>& fresh,
                            const std::function<void(const fs::path&)>& prepare,
                            const std::function<std::string(const Saved&)>& whole) {
    std::vector<VisitTrial> plan;
    for (int n = 1; n <= saves; ++n)
        for (Files::WriteStage stage : {Files::WriteStage::TempWritten, Files::WriteStage::Replaced}) {
            const std::string name = "kill-" + std::to_string(n) + (stage == Files::WriteStage::Replaced ? "-after" : "-before");
            plan.push_back({n, stage, fresh(name), fresh(name + "-copies")});
            prepare(plan.back().data);
        }
    const size_t batch = std::max<size_t>(2, std::thread::hardware_concurrency() / 2);
    for (size_t i = 0; i < plan.size(); i += batch) {
        std::vector<pid_t> pids;
        for (size_t j = i; j < std::min(plan.size(), i + batch); ++j)
            pids.push_back(StartChild(plan[j].data, 0, plan[j].n, plan[j].stage, plan[j].copies.string(), visit));
        for (size_t k = 0; k < pids.size(); ++k) plan[i + k].status = WaitChild(pids[k]);
    }
    int reached = 0;
    for (const VisitTrial& trial : plan) {
        const bool replaced = trial.stage == Files::WriteStage::Replaced;
        SCOPED_TRACE("killed at save " + std::to_string(trial.n) + (replaced ? " after it replaced the file" : " before"));
        if (WIFEXITED(trial.status) && WEXITSTATUS(trial.status) == 0) continue;
        ASSERT_TRUE(WIFSIGNALED(trial.status) && WTERMSIG(trial.status) == SIGKILL) << "status " << trial.status;
        ++reached;
        const Saved found = ReadSaved((trial.data / engine::PlayerPrefs::kFileName).string());
        EXPECT_EQ(whole(found), "") << "found " << Describe(found);
        if (!replaced) {
            const Saved before = trial.n > 1 ? ReadSaved((trial.copies / std::to_string(trial.n - 1)).string()) : start;
            EXPECT_EQ(found, before) << "found " << Describe(found) << ", the last write held " << Describe(before);
        }
        for (const std::string& left : Files::ListFiles(trial.data.string()))
            EXPECT_EQ(left.find(".tmp-"), std::string::npos) << left;
    }
    EXPECT_GE(reached * 4, static_cast<int>(plan.size()) * 3) << "most kill points were reached";
    std::printf("[ kill     ] %d saves, %zu kill points, %d reached and read back\n", saves, plan.size(), reached);
}

// The states of an uninterrupted visit: states[n] after the n-th write.
std::vector<Saved> ReferenceStates(const Saved& start, const fs::path& snapshots) {
    std::vector<Saved> states{start};
    for (int n = 1; fs::exists(snapshots / std::to_string(n)); ++n)
        states.push_back(ReadSaved((snapshots / std::to_string(n)).string()));
    return states;
}

// The garage's random unlock: the coins, the skin they win and the count
// that sets the next price are one purchase. A state holding the price
// without the skin (or the skin twice paid) breaks the rule.
TEST_F(SaveKill, AKillAtAnySaveOfAGaragePurchaseKeepsEveryUnlockWholeOrNotAtAll) {
    constexpr int64_t kCoins = 5000;
    const auto prepare = [](const fs::path& data) {
        auto store = std::make_shared<engine::PreferenceStore>((data / engine::PlayerPrefs::kFileName).string());
        engine::PlayerPrefs::SetStore(store);
        UserDataManager::UserData user;
        UserDataManager::VirtualCoin coin;
        coin.key = "VirtualCoin";
        coin.accumulation = coin.current = kCoins;
        user.VirtualCoins.push_back(coin);
        EncryptedPrefs::SaveEncryptedObject(UserDataManager::UserDataKey, user);
        store->Flush();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferenceStore>());
        EncryptedPrefs::ResetDamageReports();
    };
    const fs::path reference = Fresh("reference");
    const fs::path snapshots = Fresh("snapshots");
    prepare(reference);
    const Saved start = ReadSaved((reference / engine::PlayerPrefs::kFileName).string());
    ASSERT_EQ(start.coins, kCoins);
    const int ran = WaitChild(StartChild(reference, 0, 0, Files::WriteStage::Replaced, snapshots.string(), Visit::Garage));
    ASSERT_TRUE(WIFEXITED(ran) && WEXITSTATUS(ran) == 0) << "the reference run failed: " << ran;

    const auto whole = [start](const Saved& s) -> std::string {
        if (s.unlocks < 0 || s.unlocks > 2) return "paid unlocks out of range";
        int64_t price = 0;
        for (int i = 0; i < s.unlocks; ++i) price += UnlockRandomButton::PriceFor(i);
        if (s.coins != start.coins - price) return "the coins do not match the paid unlocks";
        if (s.skins != start.skins + s.unlocks) return "the skins bought do not match the paid unlocks";
        return "";
    };
    const std::vector<Saved> states = ReferenceStates(start, snapshots);
    const int saves = static_cast<int>(states.size()) - 1;
    ASSERT_EQ(states.back().unlocks, 2) << "both unlocks were paid: " << Describe(states.back());
    for (int n = 0; n <= saves; ++n)
        EXPECT_EQ(whole(states[static_cast<size_t>(n)]), "") << "write " << n << ": " << Describe(states[static_cast<size_t>(n)]);
    KillEveryWriteOfAVisit(Visit::Garage, saves, start, [this](const std::string& name) { return Fresh(name); }, prepare,
                           whole);
}

// The box room a video paid for: the level raised by the video and the
// skin in the box are one save; a start that finds the level raised without
// the skin has lost what the video paid for (the offer is gone with the level).
TEST_F(SaveKill, AKillAtAnySaveOfAPaidBoxRoomKeepsTheLevelAndItsSkinTogether) {
    const fs::path reference = Fresh("reference");
    const fs::path snapshots = Fresh("snapshots");
    const Saved start;
    const int ran = WaitChild(StartChild(reference, 0, 0, Files::WriteStage::Replaced, snapshots.string(), Visit::BoxRoom));
    ASSERT_TRUE(WIFEXITED(ran) && WEXITSTATUS(ran) == 0) << "the reference run failed: " << ran;
    const auto whole = [start](const Saved& s) -> std::string {
        if (s.level < start.level || s.level > start.level + 1) return "the level moved by more than the box's video";
        if (s.skins < start.skins || s.skins > start.skins + 1) return "more than the box's skin was won";
        if ((s.level > start.level) != (s.skins > start.skins)) return "the level and the box's skin were saved apart";
        return "";
    };
    const std::vector<Saved> states = ReferenceStates(start, snapshots);
    const int saves = static_cast<int>(states.size()) - 1;
    ASSERT_EQ(states.back().skins, start.skins + 1) << "the video paid and the box held a skin: " << Describe(states.back());
    for (int n = 0; n <= saves; ++n)
        EXPECT_EQ(whole(states[static_cast<size_t>(n)]), "") << "write " << n << ": " << Describe(states[static_cast<size_t>(n)]);
    KillEveryWriteOfAVisit(Visit::BoxRoom, saves, start, [this](const std::string& name) { return Fresh(name); },
                           [](const fs::path&) {}, whole);
}

}  // namespace
