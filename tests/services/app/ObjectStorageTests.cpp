/*
 * Checks the storage that keeps each record as one file in a folder, with the key as file name and
 * the content as JSON, enciphered unless that is switched off. Save writes a record and Overwrite
 * reads it back into an existing object, which keeps its values when the read fails. Much of the
 * file is about damage: a bad file is moved aside, a backup from the last good read is put back if
 * there is one, and leftovers of interrupted saves are removed. The tests write files directly
 * into the folder to set up these states.
 */
#include "services/app/ObjectStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <sys/stat.h>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/app/CipherSettings.h"
#include "services/app/StorageLogLevel.h"

namespace {

using engine::Files;
using Lumetta::Storages::FixedDataPath;
using Lumetta::Storages::ObjectStorage;

struct StageRecord {
    int plays = 0;
    float best = 0.0f;
    std::string name;
    // One visitor method serves both directions, saving and loading. The order of the calls is the
    // order of the fields in the JSON text that the tests compare, so moving a line here breaks
    // them.
    void Fields(engine::FieldVisitor& v) {
        v("plays", plays);
        v("best", best);
        v("name", name);
    }
};

class ObjectStorageTest : public servicestest::ServicesTest {
protected:
    ObjectStorage& Storage() {
        // Built at first use and then kept for the whole test, so a setting such as
        // SetEncryptData(false) still holds for later calls. A test can also put files in the
        // folder before the storage exists.
        if (!storage_) storage_ = std::make_unique<ObjectStorage>("Records", std::make_shared<FixedDataPath>(dir / "base"));
        return *storage_;
    }
    std::string FileOf(const std::string& key) const { return dir / ("base/Records/" + key); }
    std::vector<std::string> FilesInFolder() const { return Files::ListFiles(dir / "base/Records"); }

    std::unique_ptr<ObjectStorage> storage_;
};

TEST_F(ObjectStorageTest, ARecordIsAnEncipheredJsonFileNamedByItsKey) {
    ASSERT_TRUE(Storage().Save("Normal.Normal.Til100", StageRecord{3, 1.5f, "L1"}));
    const std::string path = FileOf("Normal.Normal.Til100");
    EXPECT_EQ(Storage().GetPath("Normal.Normal.Til100"), path);
    const std::optional<std::string> content = Files::ReadAllText(path);
    ASSERT_TRUE(content.has_value());
    // A JSON object cannot be written without a brace, so its absence shows that the text is not
    // plain JSON.
    EXPECT_EQ(content->find('{'), std::string::npos);

    // The storage's cipher takes its folder name as salt.
    const Lumetta::Enc cipher(Lumetta::CipherSettings::ObjectStoragePass(), "Records");
    EXPECT_EQ(cipher.DecryptString(*content), R"({"plays":3,"best":1.5,"name":"L1"})");

    StageRecord read;
    EXPECT_TRUE(Storage().Overwrite("Normal.Normal.Til100", read));
    EXPECT_EQ(read.plays, 3);
    EXPECT_EQ(read.best, 1.5f);
    EXPECT_EQ(read.name, "L1");
}

TEST_F(ObjectStorageTest, StoragesOfOtherFoldersCannotReadEachOther) {
    ObjectStorage other("Others", std::make_shared<FixedDataPath>(dir / "base"));
    ASSERT_TRUE(Storage().Save("k", StageRecord{1, 0, "a"}));
    ASSERT_TRUE(other.Save("k", StageRecord{1, 0, "a"}));
    // Key, record and base path are the same for both, so the folder name used as salt is what
    // makes the bytes differ.
    EXPECT_NE(Files::ReadAllText(FileOf("k")), Files::ReadAllText(dir / "base/Others/k"));
}

TEST_F(ObjectStorageTest, WithoutEncryptionTheFileIsThePlainJson) {
    Storage().SetEncryptData(false);
    ASSERT_TRUE(Storage().Save("plain", StageRecord{2, 0.25f, "x"}));
    EXPECT_EQ(Files::ReadAllText(FileOf("plain")), R"({"plays":2,"best":0.25,"name":"x"})");
}

TEST_F(ObjectStorageTest, OverwriteKeepsFieldsTheFileLacks) {
    Storage().SetEncryptData(false);
    ASSERT_TRUE(Storage().SaveJson("partial", R"({"plays":5})"));
    // The file holds plays alone: 0 becomes 5, while 9.0 and "kept" stay as they were set here.
    StageRecord record{0, 9.0f, "kept"};
    EXPECT_TRUE(Storage().Overwrite("partial", record));
    EXPECT_EQ(record.plays, 5);
    EXPECT_EQ(record.best, 9.0f);
    EXPECT_EQ(record.name, "kept");
}

TEST_F(ObjectStorageTest, AMissingFileIsFalseAndLoggedOnlyWhenVerbose) {
    StageRecord record{4, 0, "same"};
    {
        // This capture ends with its block, so the silent first read and the verbose second one
        // are judged separately.
        engine::LogCapture log;
        EXPECT_FALSE(Storage().Overwrite("absent", record));
        EXPECT_TRUE(log.Entries().empty());
    }
    Lumetta::Storages::StorageLogLevel::SetLogLevel(Lumetta::Storages::LogLevel::Vorbose);
    engine::LogCapture log;
    EXPECT_FALSE(Storage().Overwrite("absent", record));
    // The level is set by a static call and outlives this test's storage, so it goes back to Info
    // before the checks.
    Lumetta::Storages::StorageLogLevel::SetLogLevel(Lumetta::Storages::LogLevel::Info);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Key:absent not found"));
    EXPECT_EQ(record.plays, 4);
}

TEST_F(ObjectStorageTest, AnUnreadableFileIsReportedKeptAsideAndSurvivesTheNextSave) {
    struct Case {
        const char* what;
        bool encrypt;
        const char* content;
    };
    // The first two are read with encryption on and fail before there is any JSON. The last two
    // are read with it off, so the text reaches the parser: one is cut short, the other parses but
    // has text where plays needs a number.
    const Case cases[] = {
        {"not Base64", true, "{\"plays\":1}"},
        {"bad padding", true, "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"not JSON", false, "{\"plays\":"},
        {"a field of the wrong kind", false, "{\"plays\":\"many\"}"},
    };
    for (const Case& c : cases) {
        // Clears the record and the set-aside file of the previous case, or the count of two files
        // below would be wrong. InitDir is needed because the first round has no folder yet and
        // WriteAllText goes around the storage.
        Storage().RemoveAll();
        Storage().InitDir();
        Storage().SetEncryptData(c.encrypt);
        ASSERT_TRUE(Files::WriteAllText(FileOf("UserRecord"), c.content));

        engine::LogCapture log;
        StageRecord record{8, 2.0f, "before"};
        EXPECT_FALSE(Storage().Overwrite("UserRecord", record)) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Fail to parse json for key:UserRecord")) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UserRecord")) << c.what;
        // The record must not be left half filled, even where the JSON itself was sound and one
        // field was wrong.
        EXPECT_EQ(record.plays, 8) << c.what;
        EXPECT_EQ(record.name, "before") << c.what;

        // The next save writes a new file; the damaged one is still there.
        ASSERT_TRUE(Storage().Save("UserRecord", StageRecord{1, 0, "new"})) << c.what;
        const auto files = FilesInFolder();
        // The new record and the set-aside one. There is no backup among them, since no read in
        // this round succeeded.
        ASSERT_EQ(files.size(), 2u) << c.what;
        // The listing order is not relied on: whichever of the two is not the record must be the
        // one set aside.
        const std::string aside = files[0] == FileOf("UserRecord") ? files[1] : files[0];
        EXPECT_NE(aside.find("UserRecord.corrupt-"), std::string::npos) << c.what;
        EXPECT_EQ(Files::ReadAllText(aside), c.content) << c.what;
    }
}

TEST_F(ObjectStorageTest, KeysThatAreNotPlainFileNamesAreRefused) {
    // Empty, the two directory names, and names with a slash or backslash, which could lead out of
    // the folder. Each operation has to refuse them by itself, GetPath with an empty path and the
    // others with false.
    const char* keys[] = {"", ".", "..", "../escape", "a/b", "a\\b", "/etc/passwd"};
    for (const char* key : keys) {
        engine::LogCapture log;
        StageRecord record;
        EXPECT_EQ(Storage().GetPath(key), "") << key;
        EXPECT_FALSE(Storage().Save(key, record)) << key;
        EXPECT_FALSE(Storage().Overwrite(key, record)) << key;
        EXPECT_FALSE(Storage().Remove(key)) << key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused the key")) << key;
    }
    EXPECT_FALSE(Files::Exists(dir / "base/escape"));
    EXPECT_TRUE(FilesInFolder().empty());
    // Dots alone do not make a key bad: "a..b" and ".hidden" are ordinary file names, unlike "..".
    for (const char* key : {"CurrentLevel", "Normal.Normal.Til100", "a..b", ".hidden"})
        EXPECT_TRUE(ObjectStorage::IsValidKey(key)) << key;
}

TEST_F(ObjectStorageTest, RemoveAndRemoveAll) {
    EXPECT_FALSE(Storage().RemoveAll());  // no folder yet
    Storage().Save("a", StageRecord{});
    Storage().Save("b", StageRecord{});
    EXPECT_TRUE(Storage().Remove("a"));
    EXPECT_FALSE(Storage().Remove("a"));
    EXPECT_FALSE(Files::Exists(FileOf("a")));

    engine::LogCapture log;
    EXPECT_TRUE(Storage().RemoveAll());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Remove all object in " + (dir / "base/Records")));
    // The folder itself stays, and the storage can be used again without InitDir, as the save
    // below shows.
    EXPECT_TRUE(Files::DirectoryExists(dir / "base/Records"));
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_TRUE(Storage().Save("c", StageRecord{}));
}

TEST_F(ObjectStorageTest, TheDefaultStorageLivesInTheDataFolder) {
    ObjectStorage& storage = ObjectStorage::Default();
    EXPECT_EQ(&storage, &ObjectStorage::Default());
    EXPECT_EQ(storage.dir(), "ObjectStorage");
    EXPECT_TRUE(storage.encryptData());
    EXPECT_EQ(storage.GetPath("k"), DataDir() + "/ObjectStorage/k");
}

// A damaged record file comes back from the copy kept at its last good read.
TEST_F(ObjectStorageTest, ADamagedRecordIsRestoredFromItsLastGoodBackup) {
    ASSERT_TRUE(Storage().Save("Normal.MetaData", StageRecord{7, 2.5f, "kept"}));
    StageRecord read;
    // This read is part of the set-up: the backup is taken when a record is read well, so a save
    // alone would not prepare the restore.
    ASSERT_TRUE(Storage().Overwrite("Normal.MetaData", read));
    EXPECT_TRUE(Files::Exists(FileOf("Normal.MetaData") + ".bak")) << "a good read keeps a backup";

    ASSERT_TRUE(Files::WriteAllText(FileOf("Normal.MetaData"), "not base64 at all"));
    engine::LogCapture log;
    StageRecord restored;
    EXPECT_TRUE(Storage().Overwrite("Normal.MetaData", restored));
    EXPECT_EQ(restored.plays, 7);
    EXPECT_EQ(restored.name, "kept");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "restored key:Normal.MetaData"));
    // Put back in place, and the damaged copy kept aside.
    StageRecord again;
    EXPECT_TRUE(Storage().Overwrite("Normal.MetaData", again));
    EXPECT_EQ(again.plays, 7);
    int aside = 0;
    // Each comparison adds 0 or 1. The total stays at one because the second read found the
    // restored file in place and had nothing to set aside.
    for (const std::string& f : FilesInFolder()) aside += f.find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 1);

    // Both copies bad: the record keeps its values and the answer is false.
    ASSERT_TRUE(Files::WriteAllText(FileOf("Normal.MetaData"), "bad"));
    // The backup has to be spoiled as well, otherwise the read would restore plays 7 from it and
    // return true.
    ASSERT_TRUE(Files::WriteAllText(FileOf("Normal.MetaData") + ".bak", "bad too"));
    StageRecord none{1, 0.0f, "before"};
    EXPECT_FALSE(Storage().Overwrite("Normal.MetaData", none));
    EXPECT_EQ(none.name, "before");
}

// Saves a kill interrupted leave "<key>.tmp-<pid>-<n>" files; the next run sweeps them.
TEST_F(ObjectStorageTest, TemporaryFilesOfAKilledSaveAreSwept) {
    ASSERT_TRUE(Files::CreateDirectory(dir / "base/Records"));
    ASSERT_TRUE(Files::WriteAllText(dir / "base/Records/Normal.MetaData.tmp-999999-3", "half"));
    ASSERT_TRUE(Files::WriteAllText(dir / "base/Records/Normal.Normal.Til0.tmp-999998-0", "half"));
    // The storage is built here, after the leftovers are in place. One leftover belongs to another
    // key, so clearing up after the saved key alone would not pass.
    ASSERT_TRUE(Storage().Save("Normal.MetaData", StageRecord{1, 0.0f, "a"}));
    for (const std::string& f : FilesInFolder()) EXPECT_EQ(f.find(".tmp-"), std::string::npos) << f;
}

// A record file that is a FIFO would block the read for ever.
TEST_F(ObjectStorageTest, ARecordThatIsNoRegularFileIsRefusedUnopened) {
    ASSERT_TRUE(Files::CreateDirectory(dir / "base/Records"));
    // The path exists, so a check for existence alone would go on to open it.
    ASSERT_EQ(::mkfifo(FileOf("Normal.MetaData").c_str(), 0600), 0);
    engine::LogCapture log;
    StageRecord record;
    EXPECT_FALSE(Storage().Overwrite("Normal.MetaData", record));
    EXPECT_TRUE(log.Contains("not a regular file"));
}

}  // namespace
