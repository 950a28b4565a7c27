// Saving on the main thread, with the data folder on the temp folder's disk
// (ext4 on the build machines; not tmpfs). Each case runs twice: /1 with the
// writer thread as the game runs it, /0 with every save written and synced
// on the spot (the store's behaviour without the writer).
//
// BM_FrameSaves: one frame's burst of saves as a level clear makes it: the
// user record, the level, the chest keys, two flags, a score, and two stage
// records of the object storage, then the frame's end. Its time is the main
// thread's time in saving during that frame.
//
// BM_LevelChange: the level clear's commit (coins paid and level raised in
// one save), the scene reload into the next level and the new level's first
// frame, as the game runs them. Time per level change (mean).
//
// Both report the median, the 99th percentile and the slowest iteration.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveWriter.h"
#include "framework/economy/MoneyManager.h"
#include "game/stages/LevelManager.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/ObjectStorage.h"
#include "services/app/UserDataManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Lumetta::IOUtility::EncryptedPrefs;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Median, 99th percentile and slowest of the iterations, in microseconds.
void Spread(benchmark::State& state, std::vector<double> times) {
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["p50_us"] = times[times.size() / 2] * 1e6;
    state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1e6;
    state.counters["max_us"] = times.back() * 1e6;
}

fs::path BenchFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct StageRecord {
    int playCount = 0;
    int clearCount = 0;
    int64_t bestScore = 0;
    void Fields(engine::FieldVisitor& v) {
        v("playCount", playCount);
        v("clearCount", clearCount);
        v("bestScore", bestScore);
    }
};

void BM_FrameSaves(benchmark::State& state) {
    const bool writer = state.range(0) != 0;
    const fs::path dir = BenchFolder("ds-save-bench-frame");
    engine::SaveWriter::Get().SetEnabled(writer);
    engine::PlayerPrefs::UseStoreAt(dir.string());
    Lumetta::Storages::ObjectStorage records("ObjectStorage", std::make_shared<Lumetta::Storages::FixedDataPath>(dir.string()));
    Lumetta::UserDataManager::UserData user;
    user.VirtualCoins.resize(1);
    user.VirtualCoins[0].key = "VirtualCoin";
    // A store of the game's size: settings, skins, consent and the like.
    for (int i = 0; i < 40; ++i) EncryptedPrefs::SetEncryptedString("Skin_" + std::to_string(i), "{\"isUnlock\":true}");
    EncryptedPrefs::Flush(true);

    std::vector<double> times;
    int level = 0;
    for (auto _ : state) {
        ++level;
        user.VirtualCoins[0].current += 25;
        const auto start = Clock::now();
        EncryptedPrefs::SaveEncryptedObject("UserData", user);
        EncryptedPrefs::SaveEncryptedInt("CurrentLevel", level);
        EncryptedPrefs::SaveEncryptedInt("ChestKeyCount", level % 3);
        EncryptedPrefs::SaveEncryptedBool("IsBonusStage", level % 3 == 2);
        EncryptedPrefs::SaveEncryptedBool("IsShowGarage", false);
        EncryptedPrefs::SaveEncryptedInt("CurrentScore", level * 10);
        records.Save("Normal.Normal.Til0", StageRecord{level, level, int64_t{level} * 10});
        records.Save("Normal.MetaData", StageRecord{level, level, 0});
        engine::PlayerPrefs::EndFrame();
        const double t = Since(start);
        times.push_back(t);
        state.SetIterationTime(t);
        // The next frame starts after 1/60 s; the writer has had it to write.
        if (writer) engine::SaveWriter::Get().Drain();
    }
    Spread(state, times);
    engine::PlayerPrefs::Shutdown();
    engine::SaveWriter::Get().SetEnabled(false);
    fs::remove_all(dir);
}
BENCHMARK(BM_FrameSaves)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_LevelChange(benchmark::State& state) {
    const bool writer = state.range(0) != 0;
    const fs::path dir = BenchFolder("ds-save-bench-level");
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    if (!app::Boot(o)) {
        state.SkipWithError("the game did not boot");
        app::Shutdown();
        return;
    }
    // Boot turns the writer on, as the game runs; /0 measures without it.
    engine::SaveWriter::Get().SetEnabled(writer);
    for (int i = 0; i < 3; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);

    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        EncryptedPrefs::Commit([] {
            if (auto* money = Tavrin::MoneyManager::Instance()) money->Earn(25);
            if (auto* levels = Tavrin::LevelManager::Instance()) {
                // Kept below the last level so every change saves.
                levels->SetCurrentLevel(levels->CurrentLevel() % 900);
                levels->Increase();
            }
        });
        engine::SceneManager::LoadScene("Game");
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        const double t = Since(start);
        times.push_back(t);
        state.SetIterationTime(t);
        if (writer) engine::SaveWriter::Get().Drain();
    }
    Spread(state, times);
    app::Shutdown();
    fs::remove_all(dir);
}
BENCHMARK(BM_LevelChange)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
