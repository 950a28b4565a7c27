// A save killed at any moment must leave the previous or the new store whole.
// A child process saves two full states in turn as fast as it can and is
// killed with SIGKILL at a random moment; the store is then read back.

#include "engine/platform/PreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using engine::PreferenceStore;
using platform_test::TempFolder;

using Snapshot = std::map<std::string, std::string>;

// Every key and every value differ between the states, and their sizes differ,
// so any mix or cut of two files shows.
void Fill(PreferenceStore& store, char state, int keys) {
    store.DeleteAll();
    for (int i = 0; i < keys; ++i) {
        const std::string k = std::string(1, state) + std::to_string(i);
        store.SetString(k + "s", std::string(static_cast<size_t>(40 + i), state));
        store.SetInt(k + "i", i * (state == 'A' ? 7 : -13));
        store.SetFloat(k + "f", static_cast<float>(i) / (state == 'A' ? 3.0f : 7.0f));
    }
}

Snapshot Read(const PreferenceStore& store) {
    Snapshot snapshot;
    for (const std::string& key : store.Keys()) {
        switch (store.TypeOf(key)) {
            case PreferenceStore::ValueType::String: snapshot[key] = "s:" + store.GetString(key); break;
            case PreferenceStore::ValueType::Int: snapshot[key] = "i:" + std::to_string(store.GetInt(key)); break;
            case PreferenceStore::ValueType::Float: snapshot[key] = "f:" + std::to_string(store.GetFloat(key)); break;
            case PreferenceStore::ValueType::None: break;
        }
    }
    return snapshot;
}

Snapshot Expected(char state, int keys) {
    PreferenceStore store;
    Fill(store, state, keys);
    return Read(store);
}

// Writes one byte to `progressFd` after each completed save. Both states are
// built once, so nearly all the child's time goes into saving.
[[noreturn]] void SaveForever(const std::string& path, int progressFd) {
    PreferenceStore a(path);
    Fill(a, 'A', 20);
    PreferenceStore b(path);
    Fill(b, 'B', 30);
    const char byte = 1;
    for (;;) {
        a.SetInt("A0i", 0);  // same value; marks the store changed so Save writes
        if (!a.Save() || ::write(progressFd, &byte, 1) != 1) ::_exit(2);
        b.SetInt("B0i", 0);
        if (!b.Save() || ::write(progressFd, &byte, 1) != 1) ::_exit(2);
    }
}

TEST(PreferenceStoreCrashTest, AKilledSaveLeavesTheOldOrTheNewStore) {
    const Snapshot initial = Expected('I', 10);
    const Snapshot a = Expected('A', 20);
    const Snapshot b = Expected('B', 30);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // The kill lands after a random number of completed saves (none: it may hit
    // the first one), at a random moment of the save under way.
    std::uniform_int_distribution<int> savesBeforeKill(0, 3);
    std::uniform_int_distribution<int> delayMicros(0, 2000);

    TempFolder dir;
    const std::string path = dir / "prefs.json";
    int seen[3] = {0, 0, 0};
    int killedMidSave = 0;  // a temporary file was left behind
    constexpr int kTrials = 200;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        {
            PreferenceStore store(path);
            Fill(store, 'I', 10);
            ASSERT_TRUE(store.Save());
        }
        const int saves = savesBeforeKill(rng);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(path, fds[1]);
        }
        ::close(fds[1]);
        for (int i = 0; i < saves; ++i) {
            char byte = 0;
            ASSERT_EQ(::read(fds[0], &byte, 1), 1) << "the saving child died";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit status " << status;

        const std::string backup = path + ".bak";
        auto storeFiles = [&] {
            std::vector<std::string> files = engine::Files::ListFiles(dir.path().string());
            std::erase(files, backup);
            return files;
        };
        if (storeFiles().size() > 1) ++killedMidSave;
        // The backup is what a killed process read at open: a whole saved state too.
        if (engine::Files::Exists(backup)) {
            const Snapshot kept = Read(PreferenceStore(backup));
            ASSERT_TRUE(kept == initial || kept == a || kept == b) << "the backup is none of the saved states";
        }

        engine::LogCapture log;
        PreferenceStore store(path);
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Entries().front().text;
        const Snapshot got = Read(store);
        if (got == a) {
            ++seen[1];
        } else if (got == b) {
            ++seen[2];
        } else {
            ASSERT_EQ(saves, 0) << "the store is neither saved state after a completed save";
            ASSERT_EQ(got, initial) << "the store is none of the saved states";
            ++seen[0];
        }
        // Reading the store cleared the killed save's temporary file.
        ASSERT_EQ(storeFiles(), std::vector<std::string>{path});
    }
    std::printf("[ crash    ] %d kills: store initial %d, A %d, B %d; %d inside a save\n", kTrials, seen[0],
                seen[1], seen[2], killedMidSave);
    // Both states were caught, so the kills really fell between and inside saves.
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

}  // namespace
