// The game binary run headless: same arguments, same log and saved state.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "integration/RunCommand.h"

namespace fs = std::filesystem;

namespace {

// Runs the real game binary as a separate process and judges it by its exit status, its output and
// the files it saves. RunGame empties a data folder, runs the game on it and reads the folder back
// into a RunResult, so whole runs can be compared. Input scripts live in the fixture's base
// folder, beside the data folders and not in them, because RunGame wipes its folder before the
// game starts.
struct RunResult {
    // Starts as a failure, so a status that was never filled in cannot pass for success.
    int status = -1;
    std::string output;
    std::map<std::string, std::string> saved;  // file name -> bytes
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The arguments are pasted into the command as they are, so a caller must quote what needs it, as
// the empty script name '' below does.
RunResult RunGame(const std::string& args, const fs::path& dataDir) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    RunResult r;
    r.output = integration::RunCommand(
        std::string(DS_BINARY_DIR) + "/dropstrike --headless --data-dir " + dataDir.string() + " " + args, r.status);
    // Keys are relative to the data folder; with full paths, runs in "a" and "b" could never
    // compare equal.
    for (const auto& e : fs::recursive_directory_iterator(dataDir))
        if (e.is_regular_file()) r.saved[fs::relative(e.path(), dataDir).string()] = ReadAll(e.path());
    return r;
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Per process: runs of the suite in other checkouts share the temp folder.
        base_ = fs::temp_directory_path() /
                ("ds-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        fs::create_directories(base_);
    }
    void TearDown() override { fs::remove_all(base_); }
    fs::path base_;
};

}  // namespace

TEST_F(HeadlessRun, SameArgumentsGiveTheSameLogAndSavedState) {
    const fs::path script = base_ / "touches.txt";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the game opens it.
    std::ofstream(script) << "# a stroke across the screen\n30 down 100 1000\n31 move 500 1000\n33 move 980 1000\n"
                             "40 up 980 1000\n";
    const std::string args = "--frames 240 --seed 7 --input " + script.string();
    const RunResult a = RunGame(args, base_ / "a");
    const RunResult b = RunGame(args, base_ / "b");
    // Checked first, since two runs that fail alike would also compare equal.
    ASSERT_EQ(a.status, 0) << a.output;
    EXPECT_EQ(a.output, b.output);
    EXPECT_EQ(a.saved, b.saved);
    EXPECT_NE(a.output.find("ran 240 frames"), std::string::npos) << a.output;
}

TEST_F(HeadlessRun, BadArgumentsAndScriptsStopBeforeTheRun) {
    const fs::path script = base_ / "bad.txt";
    // The fault sits on the second line, hence "bad.txt:2" below.
    std::ofstream(script) << "0 down 1 1\n1 wiggle 2 2\n";
    // Opened, a FIFO without a writer would hang the start for ever.
    const fs::path fifo = base_ / "touches.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {"--input " + script.string(), "bad.txt:2"},
        {"--frames -3", "--frames"},
        {"--size 10by20", "--size"},
        {"--bogus", "unknown option"},
        {"--scene NoSuchScene --frames 1", "NoSuchScene"},
        {"--input '' --frames 1", "--input needs a script file"},
        {"--input " + fifo.string() + " --frames 1", "touches.fifo': not a regular file"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunGame(c.args, base_ / "data");
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " said: " << r.output;
        EXPECT_EQ(r.output.find("ran "), std::string::npos) << c.args;
        // A failed start shuts down as cleanly as a finished run.
        EXPECT_EQ(r.output.find("LeakSanitizer"), std::string::npos) << c.args << " said: " << r.output;
    }
}
