// Fault injection: the game plays a level by itself and is killed with
// SIGKILL at every write of the preference store, once with the new file
// written but not yet in place and once just after it replaced the old one.
// The next start must find a whole store holding the child's last complete
// write, whose level was saved with exactly the coins paid for it: nothing
// lost, nothing paid twice. States a kill left are played on and must end
// where the uninterrupted run ended.
//
// Each run is a fresh run of this test program (SaveKillChild), so every
// child starts as the game does.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/runner/Runner.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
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
    bool operator==(const Saved&) const = default;
};

std::string Describe(const Saved& s) {
    return "level " + std::to_string(s.level) + " with " + std::to_string(s.coins) + " coins and " +
           std::to_string(s.keys) + " keys";
}

constexpr const char* kKeysKey = "ChestKeyCount";

// What a start of the game reads from the store kept in `file`.
Saved ReadSaved(const std::string& file) {
    engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferenceStore>(file));
    Saved s;
    s.level = EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0);
    s.keys = EncryptedPrefs::LoadEncryptedInt(kKeysKey, 0);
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

// Plays `levels` levels by itself in a fresh run of this test program (a
// process that has run other tests may not start the game afresh); its exit status.
pid_t StartChild(const fs::path& data, int levels, int killAt, Files::WriteStage stage, const std::string& snapshots) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const std::string plan = data.string() + "\n" + std::to_string(levels) + "\n" + std::to_string(killAt) + "\n" +
                                 std::to_string(static_cast<int>(stage)) + "\n" + snapshots;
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
    g_prefsPath = (fs::path(data) / engine::PlayerPrefs::kFileName).string();
    g_killAt = std::stoi(killAt);
    g_killStage = std::stoi(stage);
    Files::SetWriteObserver(&Observe);
    app::RunOptions o;
    o.headless = true;
    o.autoplay = std::stoi(levels);
    o.dataDir = data;
    const int code = app::Run(o);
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

// The chest room: a start with two keys at a level whose stages hold the
// third clears the level, enters the room, opens every chest (the autoplay
// takes the video for more keys while chests are left) and leaves.
// Every write in the room must pay each spent key's chest in that same write
// (nothing lost) and pay no coins without a key spent (nothing paid twice);
// a kill at any room write leaves exactly the state before or after it.
TEST_F(SaveKill, AKillAtAnySaveOfTheChestRoomLosesNoChestAndPaysNoneTwice) {
    // Level 10 (saved as 9) carries a chest key on the autoplay's strokes.
    constexpr int kKeyLevel = 9;
    constexpr int kKeysBefore = 2;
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
    const int status = PlayInChild(reference, 1, 0, Files::WriteStage::Replaced, snapshots.string());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference run failed: " << status;

    Saved start;
    start.level = kKeyLevel;
    start.keys = kKeysBefore;
    std::vector<Saved> states{start};
    for (int n = 1; fs::exists(snapshots / std::to_string(n)); ++n)
        states.push_back(ReadSaved((snapshots / std::to_string(n)).string()));
    const int saves = static_cast<int>(states.size()) - 1;
    // The room's writes: after the one that raised the level.
    int firstRoomWrite = 0;
    for (int n = 1; n <= saves && !firstRoomWrite; ++n)
        if (states[static_cast<size_t>(n)].level > states.front().level) firstRoomWrite = n + 1;
    ASSERT_GT(firstRoomWrite, 0) << "the level was committed";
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

    // Kills before the room's first write, one in its middle and its last:
    // each child is a whole game, so a few points keep the run short.
    struct Trial {
        int n;
        Files::WriteStage stage;
        fs::path data, copies;
        int status = 0;
    };
    std::vector<Trial> plan;
    std::vector<int> points{firstRoomWrite, (firstRoomWrite + saves) / 2, saves};
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (int n : points) {
        const std::string name = "room-" + std::to_string(n);
        plan.push_back({n, Files::WriteStage::TempWritten, Fresh(name), Fresh(name + "-copies")});
        prepare(plan.back().data);
    }
    const size_t batch = std::max<size_t>(2, std::thread::hardware_concurrency() / 2);
    for (size_t i = 0; i < plan.size(); i += batch) {
        std::vector<pid_t> pids;
        for (size_t j = i; j < std::min(plan.size(), i + batch); ++j)
            pids.push_back(StartChild(plan[j].data, 1, plan[j].n, plan[j].stage, plan[j].copies.string()));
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
        ASSERT_TRUE(fs::exists(last)) << last;
        EXPECT_EQ(found, ReadSaved(last.string())) << "found " << Describe(found);
        // Whatever write it was, the state found is one the room passes through whole.
        EXPECT_NE(std::find(states.begin(), states.end(), found), states.end()) << "found " << Describe(found);
    }
    EXPECT_GE(reached * 2, static_cast<int>(plan.size())) << "most kill points were reached";
    std::printf("[ kill     ] chest room: %d saves, %d in the room, %zu kill points, %d reached and read back\n", saves,
                saves - firstRoomWrite + 1, plan.size(), reached);
}

}  // namespace
