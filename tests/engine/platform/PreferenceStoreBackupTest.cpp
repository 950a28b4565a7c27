// The last-good backup, broken stores restored from it, and saves written
// behind the frame by the SaveWriter.

#include "engine/platform/PreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/SaveWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {
using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::SaveWriter;
using platform_test::TempFolder;
namespace fs = std::filesystem;

// Reads the file without going through PreferenceStore, so the checks see the bytes on disk and
// opening a store cannot repair or move them first.
std::string RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// rfind with position 0 matches only at the start of the name, and each true adds 1 to the count.
int CountStartingWith(const fs::path& dir, const std::string& prefix) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

// The writer thread on for one test; whatever waits is written when it ends.
struct WriterOn {
    WriterOn() { SaveWriter::Get().SetEnabled(true); }
    // Runs even when a failed ASSERT leaves the test early. SaveWriter is shared by the whole
    // process, so later tests would otherwise find it still on.
    ~WriterOn() { SaveWriter::Get().SetEnabled(false); }
};

class PreferenceBackupTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string file = dir / "prefs.json";
    std::string backup = file + ".bak";

    // A store that was read back once and saved again: its backup is the first state.
    void SaveTwoStates() {
        {
            PreferenceStore store(file);
            store.SetInt("coins", 364);
            ASSERT_TRUE(store.Save());
        }
        // Opening reads 364, and that content becomes the backup when 400 is saved. A failed
        // ASSERT in here ends only this helper, not the calling test.
        PreferenceStore store(file);
        store.SetInt("coins", 400);
        ASSERT_TRUE(store.Save());
    }
};

TEST_F(PreferenceBackupTest, TheBackupIsTheStoreAsReadBeforeTheFirstWrite) {
    {
        PreferenceStore store(file);
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_FALSE(Files::Exists(backup)) << "nothing was read yet, so nothing is known good";
    // The file already holds 1. The helper's first store reads 1 and writes 364, its second reads
    // 364 and writes 400, so the backup moves on from 1 to 364.
    SaveTwoStates();
    EXPECT_EQ(PreferenceStore(backup).GetInt("coins"), 364);
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 400);

    // Opening without writing leaves the backup as it was.
    { PreferenceStore store(file); }
    EXPECT_EQ(PreferenceStore(backup).GetInt("coins"), 364);
}

// Every way a store can be broken: restored from a good backup, started
// afresh with both files kept aside when the backup is bad too.
TEST_F(PreferenceBackupTest, ABrokenStoreIsRestoredFromTheBackupOrStartsAfreshWhenBothAreBad) {
    // Good expects a restore; Bad and Missing both expect an empty store, but only Bad leaves a
    // second file aside.
    enum class Backup { Good, Bad, Missing };
    struct Case {
        const char* name;
        std::string bytes;  // empty with fifo/folder set
        bool fifo = false;
        bool folder = false;
        Backup backup = Backup::Good;
        const char* problem;
    };
    // 308 bytes in all, 300 of them x, against the limit of 256 given to the store below. It is
    // valid JSON, so only its size can be the reason for refusing it.
    const std::string big = "{\"a\":\"" + std::string(300, 'x') + "\"}";
    const std::vector<Case> cases = {
        {"truncated", "{\"coins\":36", false, false, Backup::Good, "not valid JSON"},
        {"empty file", "", false, false, Backup::Good, "not valid JSON"},
        {"garbage", "\x89PNG\r\n\x1a\n", false, false, Backup::Good, "not valid JSON"},
        {"array", "[1,2]", false, false, Backup::Good, "not an object"},
        {"nested object", "{\"a\":{}}", false, false, Backup::Good, "\"a\""},
        {"int out of range", "{\"a\":99999999999}", false, false, Backup::Good, "out of range"},
        {"over the limit", big, false, false, Backup::Good, "over its limit"},
        {"fifo", "", true, false, Backup::Good, "not a regular file"},
        {"folder", "", false, true, Backup::Good, "cannot be read"},
        {"bad backup", "{\"coins\":", false, false, Backup::Bad, "damaged too"},
        {"no backup", "nonsense", false, false, Backup::Missing, "no backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case keeps the count of files set aside at exactly one.
        TempFolder local;
        const std::string path = local / "prefs.json";
        if (c.backup == Backup::Good) WriteRaw(path + ".bak", "{\"coins\":364,\"level\":7}");
        if (c.backup == Backup::Bad) WriteRaw(path + ".bak", "{\"coins\":3");
        if (c.fifo) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (c.folder) ASSERT_TRUE(Files::CreateDirectory(path));
        else WriteRaw(path, c.bytes);

        // Capture must start before the store is built, because loading, restoring and reporting
        // all happen in the constructor.
        LogCapture log;
        PreferenceStore store(path, 256);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << "one clear message";
        const std::string& message = log.Entries().back().text;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        // The prefix does not match a backup set aside as "prefs.json.bak.corrupt-", which is
        // counted separately below.
        EXPECT_EQ(CountStartingWith(local.path(), "prefs.json.corrupt-"), 1) << "the broken store is kept aside";
        if (c.backup == Backup::Good) {
            EXPECT_NE(message.find("restored the last good copy"), std::string::npos) << message;
            EXPECT_EQ(store.GetInt("coins"), 364);
            EXPECT_EQ(store.GetInt("level"), 7);
            // Restored at once, so the next run reads it even if this one is killed.
            EXPECT_EQ(PreferenceStore(path).GetInt("coins"), 364);
            // The restore reads the backup but leaves it byte for byte as it was, so it can serve
            // again.
            EXPECT_EQ(RawBytes(path + ".bak"), "{\"coins\":364,\"level\":7}");
        } else {
            EXPECT_EQ(store.KeyCount(), 0u);
            // A bad backup is moved aside like the store itself; a missing one leaves nothing to
            // move. Either way no .bak remains.
            EXPECT_EQ(CountStartingWith(local.path(), "prefs.json.bak.corrupt-"), c.backup == Backup::Bad ? 1 : 0);
            EXPECT_FALSE(Files::Exists(path + ".bak"));
        }
    }
}

TEST_F(PreferenceBackupTest, ADamagedEntryIsRestoredFromTheBackupsGoodCopy) {
    SaveTwoStates();
    // "coins" now reads 400, the backup holds 364; damage the live copy.
    WriteRaw(file, "{\"coins\":400,\"user\":\"bad!\"}");
    WriteRaw(backup, "{\"coins\":364,\"user\":\"good\"}");
    // Both files are valid JSON, so the store opens without complaint. The damage is known only to
    // the entry check installed below.
    PreferenceStore store(file);
    // Returns nothing for a sound entry and a description for a damaged one. Here a '!' in the
    // value stands for damage, so "bad!" fails while "good" passes.
    auto check = [](std::string_view, std::string_view value) -> std::optional<std::string> {
        if (value.find('!') == std::string_view::npos) return std::nullopt;
        return std::string("the entry \"user\" is damaged");
    };
    LogCapture log;
    // The check also covers entries loaded before it was set: "user" is taken from the backup
    // while "coins" keeps 400 and does not fall back to 364.
    store.SetEntryCheck(check);
    EXPECT_EQ(store.GetString("user"), "good");
    EXPECT_EQ(store.GetInt("coins"), 400) << "sound entries keep their newer value";
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Entries()[0].text.find("restored it from"), std::string::npos);
    // Saved at once; the backup written with it carries the good copy, not the damaged one.
    EXPECT_EQ(PreferenceStore(file).GetString("user"), "good");
    EXPECT_EQ(PreferenceStore(backup).GetString("user"), "good");
}

TEST_F(PreferenceBackupTest, LeftoverTemporaryFilesOfOtherProcessesAreSwept) {
    // Temporary names end in a process id and a second number. The id is what tells this process's
    // own file from one left by another.
    const std::string own = file + ".tmp-" + std::to_string(::getpid()) + "-7";
    WriteRaw(file + ".tmp-999999-0", "{\"half");
    WriteRaw(backup + ".tmp-999999-1", "{\"half");
    WriteRaw(own, "{}");
    // Starts like a temporary file but has no numbers after the prefix, so the sweep must pass it
    // over.
    WriteRaw(dir / "prefs.json.tmp-notes", "not a temporary file");
    // Opening alone does the sweep; there is no store file yet and nothing is saved.
    PreferenceStore store(file);
    EXPECT_FALSE(fs::exists(file + ".tmp-999999-0"));
    EXPECT_FALSE(fs::exists(backup + ".tmp-999999-1"));
    EXPECT_TRUE(fs::exists(own)) << "a write of this process may be under way";
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-notes"));
}

TEST_F(PreferenceBackupTest, AFifoIsRefusedBeforeItIsOpened) {
    const std::string fifo = dir / "input.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string error;
    // Opening a FIFO without a writer would block here for ever.
    EXPECT_FALSE(Files::ReadAllText(fifo, &error));
    EXPECT_NE(error.find(fifo), std::string::npos) << error;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST_F(PreferenceBackupTest, WriteBehindTurnsAFramesSavesIntoOneWriteAtItsEnd) {
    // Declared before the store and so destroyed after it: the writer is still on when the store
    // goes away.
    WriterOn writer;
    PreferenceStore store(file);
    // The counter belongs to the shared writer and may include writes of earlier tests, so only
    // the difference counts.
    const uint64_t before = SaveWriter::Get().WritesDone();
    for (int i = 0; i < 10; ++i) {
        store.SetInt("coins", i);
        ASSERT_TRUE(store.Save());
    }
    // Without this wait the missing file would prove little, since a write could still be on its
    // way.
    SaveWriter::Get().Drain();
    EXPECT_FALSE(Files::Exists(file)) << "nothing is written during the frame";
    EXPECT_TRUE(store.SaveRequested());
    store.EndFrame();
    SaveWriter::Get().Drain();
    // Ten saves end up as one write, holding the last value, 9.
    EXPECT_EQ(SaveWriter::Get().WritesDone() - before, 1u);
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 9);

    // A flush point hands the change over without waiting for the frame's end.
    store.SetInt("coins", 42);
    store.Save();
    ASSERT_TRUE(store.Flush());
    // The request is cleared once the change is handed over, which may be before the bytes are on
    // disk. Hence the Drain before the file is read.
    EXPECT_FALSE(store.SaveRequested());
    SaveWriter::Get().Drain();
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 42);
}

// With the writer on, the frame does not touch the file system: the writer
// thread makes the folder, as a save on the spot does.
TEST_F(PreferenceBackupTest, WithTheWriterOnAFolderRemovedDuringTheRunIsMadeAgain) {
    WriterOn writer;
    const std::string nested = dir / "data/prefs.json";
    PreferenceStore store(nested);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
    SaveWriter::Get().Drain();
    ASSERT_TRUE(Files::Exists(nested));
    // The Drain above makes sure that no write is still running while the folder is deleted.
    fs::remove_all(dir / "data");
    store.SetInt("coins", 2);
    // Succeeds although the folder is gone, because nothing is written on this thread; an error
    // could only come from the writer.
    ASSERT_TRUE(store.Flush());
    LogCapture log;
    SaveWriter::Get().Drain();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(PreferenceStore(nested).GetInt("coins"), 2);
}

TEST_F(PreferenceBackupTest, ABatchLandsInOneWriteEvenWithoutTheWriter) {
    PreferenceStore store(file);
    store.BeginBatch();
    store.SetInt("coins", 10);
    store.Save();
    // Save inside a batch is held back, even with the writer off.
    EXPECT_FALSE(Files::Exists(file));
    store.SetInt("level", 2);
    store.Save();
    // No Save follows, so it is EndBatch that puts both values in the file.
    EXPECT_TRUE(store.EndBatch());
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("coins"), 10);
    EXPECT_EQ(again.GetInt("level"), 2);
}

TEST(SaveWriterTest, AReadSeesTheContentThatWaitsAndTheLastOneWins) {
    TempFolder dir;
    const std::string path = dir / "record";
    // Declared after dir and so destroyed first: content still waiting is written while the folder
    // exists.
    WriterOn writer;
    SaveWriter& w = SaveWriter::Get();
    for (int i = 0; i < 50; ++i) w.Submit(path, "v" + std::to_string(i));
    // The writer may already have taken the content, so an empty answer is fine too. If something
    // waits, it must be one of "v0" to "v49".
    const std::optional<std::string> pending = w.Pending(path);
    if (pending) {
        EXPECT_EQ(pending->front(), 'v');
    }
    w.Drain();
    // After Drain nothing waits, and the file holds the last submission, i = 49, however many of
    // the earlier ones were written.
    EXPECT_FALSE(w.Pending(path));
    EXPECT_EQ(RawBytes(path), "v49");

    w.Submit(path, "gone");
    w.Cancel(path);
    w.Drain();
    // Cancel races with the writer thread, so the file may hold "v49" or "gone". Only an empty
    // file would be wrong.
    EXPECT_NE(RawBytes(path), "") << "the file holds a whole content";
}

}  // namespace
