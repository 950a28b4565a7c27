/*
 * Pins down how PreferenceStore behaves with the writer thread off: typed values, the size limit,
 * the exact bytes of the saved file and what happens to files it cannot accept. Values live in
 * memory from the constructor's load until Save, so most tests write through one store and check
 * with a second one opened on the same path, or with the raw bytes. Errors are observed through
 * LogCapture, which has to exist before the call that is expected to report. Stores built without
 * a path stay in memory.
 */
#include "engine/platform/PreferenceStore.h"

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <vector>

namespace {
using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using platform_test::TempFolder;
namespace fs = std::filesystem;
using ValueType = PreferenceStore::ValueType;

// Goes around PreferenceStore, because opening a store may move a damaged file aside and so change
// what is being checked.
std::string RawBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sorted, because directory_iterator gives entries in no fixed order and the tests compare whole
// lists.
std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string file = dir / "prefs.json";
};

TEST_F(PreferenceStoreTest, EachTypeSurvivesAReopen) {
    // Mixes characters that JSON must escape (newline, quote, backslash) with two-byte and
    // three-byte UTF-8.
    const std::string text = "line\n\"quoted\" \\ caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC";
    {
        PreferenceStore store(file);
        ASSERT_TRUE(store.SetString("text", text));
        ASSERT_TRUE(store.SetString("empty", ""));
        ASSERT_TRUE(store.SetInt("max", INT_MAX));
        ASSERT_TRUE(store.SetInt("min", INT_MIN));
        ASSERT_TRUE(store.SetInt("zero", 0));
        ASSERT_TRUE(store.SetFloat("tenth", 0.1f));
        ASSERT_TRUE(store.SetFloat("whole", 3.0f));  // must stay a real, not turn integer
        ASSERT_TRUE(store.SetFloat("big", -3.4e38f));
        // The smallest positive float; it would come back as 0 if the written text lost range or
        // precision.
        ASSERT_TRUE(store.SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
        ASSERT_TRUE(store.SetString("", "empty key"));
        ASSERT_TRUE(store.Save());
    }
    // The first store is closed, so every value below was parsed from the file.
    PreferenceStore store(file);
    // Ten entries, counting the one with an empty key and the one with an empty value.
    EXPECT_EQ(store.KeyCount(), 10u);
    EXPECT_EQ(store.GetString("text"), text);
    EXPECT_EQ(store.TypeOf("empty"), ValueType::String);
    // The non-empty default shows that a stored empty string is not mistaken for a missing key.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.TypeOf("zero"), ValueType::Int);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.TypeOf("whole"), ValueType::Float);
    EXPECT_EQ(store.GetFloat("whole"), 3.0f);
    EXPECT_EQ(store.GetFloat("big"), -3.4e38f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetString(""), "empty key");
    // Loading fills the store without marking it as changed.
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    PreferenceStore store;
    store.SetString("s", "12");
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);

    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    // There is no conversion even between numbers: the int 7 does not read as 7.0, nor "12" as 12.
    EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetString("missing"), "");

    // Overwriting changes the type.
    store.SetInt("s", 12);
    EXPECT_EQ(store.TypeOf("s"), ValueType::Int);
    EXPECT_EQ(store.GetString("s", "gone"), "gone");
}

TEST_F(PreferenceStoreTest, DeleteKeyDeleteAllAndHasKeyReachTheFile) {
    {
        PreferenceStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("z"));
        store.DeleteKey("b");
        // Deleting a key that is not there does nothing and is no error.
        store.DeleteKey("z");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
        // Emptying the store has to count as a change, or the Save below would write nothing and
        // "a" and "c" would come back on the next open.
        store.DeleteAll();
        EXPECT_EQ(store.KeyCount(), 0u);
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.KeyCount(), 0u);
}

TEST_F(PreferenceStoreTest, WritesStayInMemoryUntilSave) {
    PreferenceStore store(file);
    store.SetInt("level", 5);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // A second store on the same path sees only what is on disk, so it shows whether the change
    // has left the first one's memory.
    EXPECT_FALSE(PreferenceStore(file).HasKey("level"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("level"), 5);

    store.SetInt("level", 6);
    EXPECT_EQ(PreferenceStore(file).GetInt("level"), 5);
}

TEST_F(PreferenceStoreTest, ValuesJsonCannotHoldAreRefusedAndReported) {
    PreferenceStore store;
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        bool (*set)(PreferenceStore&);
    };
    // JSON has no NaN or infinity. 0xFF never occurs in UTF-8, and 0xC3 on its own starts a
    // two-byte character that is never finished.
    const Case cases[] = {
        {"NaN", [](PreferenceStore& s) { return s.SetFloat("k", std::nanf("")); }},
        {"infinity", [](PreferenceStore& s) { return s.SetFloat("k", std::numeric_limits<float>::infinity()); }},
        {"bad UTF-8 value", [](PreferenceStore& s) { return s.SetString("k", "\xFF\xFE"); }},
        {"bad UTF-8 key", [](PreferenceStore& s) { return s.SetInt("\xC3", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(c.set(store));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // All cases share one store, so a refused set that left anything behind would show here.
        EXPECT_EQ(store.KeyCount(), 0u);
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
}

TEST_F(PreferenceStoreTest, AWriteThatWouldPassTheSizeLimitIsRefused) {
    PreferenceStore store(file, 64);
    // The limit applies to the JSON text, not just the values: {"a":"..."} with 40 characters
    // takes 48 of the 64 bytes.
    ASSERT_TRUE(store.SetString("a", std::string(40, 'x')));
    LogCapture log;
    // The new entry needs 47 bytes with its comma, key and quotes: 48 + 47 = 95, over 64.
    EXPECT_FALSE(store.SetString("b", std::string(40, 'y')));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(store.HasKey("b"));
    // An overwrite is measured by the size it would lead to, here 88. When it is refused, the old
    // value stays.
    EXPECT_FALSE(store.SetString("a", std::string(80, 'x')));
    EXPECT_EQ(store.GetString("a"), std::string(40, 'x'));

    // Shrinking and equal-size writes still go through.
    EXPECT_TRUE(store.SetString("a", std::string(40, 'z')));
    EXPECT_TRUE(store.SetString("a", "short"));
    // The store is down to 13 bytes after "short"; this entry adds 27, making 40.
    EXPECT_TRUE(store.SetString("b", std::string(20, 'y')));
    EXPECT_LE(store.StoredSize(), 64u);

    // Deleting frees room.
    store.DeleteKey("b");
    // 13 + 37 = 50 fits. With "b" still counted it would be 40 + 37 = 77 and be refused.
    EXPECT_TRUE(store.SetString("c", std::string(30, 'c')));
}

TEST_F(PreferenceStoreTest, StoredSizeIsTheLengthOfTheSavedFile) {
    PreferenceStore store(file);
    EXPECT_EQ(store.StoredSize(), 2u);  // {}
    store.SetString("name", "caf\xC3\xA9 \"q\"\n\x01");
    store.SetInt("n", -123456);
    store.SetFloat("f", 0.1f);
    // Overwriting and deleting must take the old entry's bytes off the total again; the steps here
    // would expose a count that only grows.
    store.SetString("name", "again");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    store.SetString("\xE6\x97\xA5", "\t");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.StoredSize(), fs::file_size(file));
    // The size worked out while loading must agree with the one kept up through changes.
    EXPECT_EQ(PreferenceStore(file).StoredSize(), fs::file_size(file));
}

// The file is written from each entry's text as kept since its last change:
// after every kind of change it must be the compact JSON of exactly the
// store's entries, as a reader of the format expects.
TEST_F(PreferenceStoreTest, TheSavedFileIsTheCompactJsonOfTheEntriesAfterEveryKindOfChange) {
    PreferenceStore store(file);
    // A model built next to the store: each step makes the same change to both. nlohmann keeps
    // object keys sorted, so the store has to write its entries in that order as well.
    nlohmann::json expected = nlohmann::json::object();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"texts that need escaping", [&] {
             store.SetString("b", "caf\xC3\xA9 \"q\"\n\x01\\");
             expected["b"] = "caf\xC3\xA9 \"q\"\n\x01\\";
         }},
        {"numbers", [&] {
             store.SetInt("a", INT_MIN);
             store.SetFloat("c", 0.1f);
             expected["a"] = INT_MIN;
             // 0.1f is slightly more than 0.1 as a double, so the model needs the same widening or
             // the digits would differ.
             expected["c"] = static_cast<double>(0.1f);
         }},
        {"a key written over with another type", [&] {
             store.SetString("a", "now text");
             expected["a"] = "now text";
         }},
        {"a key deleted", [&] {
             store.DeleteKey("b");
             expected.erase("b");
         }},
        {"a key deleted that was never there", [&] { store.DeleteKey("nope"); }},
        {"everything deleted, then one key", [&] {
             store.DeleteAll();
             store.SetInt("\xE6\x97\xA5", 7);
             expected = nlohmann::json::object();
             expected["\xE6\x97\xA5"] = 7;
         }},
        {"a refused set leaves the entry as it was", [&] {
             // The model is left alone here, so the file must still hold 7 under this key.
             LogCapture log;
             EXPECT_FALSE(store.SetString("\xE6\x97\xA5", "\xFF"));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_TRUE(store.Save());
        // dump() without arguments gives the compact form, with no spaces or line breaks, and
        // leaves UTF-8 characters unescaped.
        EXPECT_EQ(RawBytes(file), expected.dump());
        EXPECT_EQ(store.StoredSize(), fs::file_size(file));
    }
    // Entries read from a file are kept as text too.
    PreferenceStore reopened(file);
    // One change forces a full write, in which the untouched loaded entry must come out exactly as
    // before.
    reopened.SetInt("z", 1);
    expected["z"] = 1;
    ASSERT_TRUE(reopened.Save());
    EXPECT_EQ(RawBytes(file), expected.dump());
}

// Kept, an over-limit store would refuse every new key on every run.
TEST_F(PreferenceStoreTest, AStoreOverItsLimitIsQuarantinedAndNewKeysFit) {
    {
        // Saved under the default limit as 108 bytes, which is valid until the file is opened with
        // a limit of 32 below.
        PreferenceStore store(file);
        store.SetString("a", std::string(100, 'a'));
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    PreferenceStore store(file, 32);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "over its limit of 32"));
    EXPECT_EQ(store.KeyCount(), 0u);
    // {"b":1} is 7 bytes and fits now that the old content is out of the way; the 100 characters
    // for "c" still do not.
    EXPECT_TRUE(store.SetInt("b", 1));
    EXPECT_FALSE(store.SetString("c", std::string(100, 'c')));
}

// Each damaged file: one error naming the file, an empty store, the bytes kept aside.
TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;  // part of the message
    };
    // The last four kinds differ in where they fail: numbers that parse but do not fit an int
    // (4294967296 is 2^32) or a float (1e300) are blamed on their key, while bad UTF-8 already
    // fails the parse.
    const Case cases[] = {
        {"garbage", "not json at all", "not valid JSON"},
        {"truncated", "{\"level\":5,\"coins\":12", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", "[1,2,3]", "array"},
        {"bool entry", "{\"a\":1,\"b\":true}", "\"b\""},
        {"object entry", "{\"a\":{\"x\":1}}", "\"a\""},
        {"null entry", "{\"a\":null}", "\"a\""},
        {"int out of range", "{\"a\":4294967296}", "\"a\""},
        {"real out of range", "{\"a\":1e300}", "\"a\""},
        {"bad UTF-8", "{\"a\":\"\xFF\"}", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder local;
        const std::string path = local / "prefs.json";
        WriteRaw(path, c.bytes);

        LogCapture log;
        PreferenceStore store(path);
        // ASSERT rather than EXPECT, because the message is taken from the last entry below and
        // there has to be one.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string& message = log.Entries().back().text;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        EXPECT_EQ(store.KeyCount(), 0u);

        const std::vector<std::string> names = NamesIn(local.path());
        // One file means that the damaged store was moved, not copied: nothing is left at the
        // original path, and no backup was made from bad content.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
        // The message names the file set aside as well as the original path, so the data can be
        // found again.
        EXPECT_NE(message.find(names[0]), std::string::npos) << message;
        EXPECT_EQ(RawBytes(local / names[0]), c.bytes);

        // A save writes a fresh store and leaves the damaged copy as it was.
        ASSERT_TRUE(store.SetInt("level", 1));
        ASSERT_TRUE(store.Save());
        // The new store goes to the original path and must not reuse the name of the damaged copy.
        EXPECT_EQ(RawBytes(local / names[0]), c.bytes);
        EXPECT_EQ(PreferenceStore(path).GetInt("level"), 1);
    }
}

TEST_F(PreferenceStoreTest, TwoDamagedFilesInARowAreBothKept) {
    WriteRaw(file, "first bad");
    { PreferenceStore store(file); }
    WriteRaw(file, "second bad");
    { PreferenceStore store(file); }
    const std::vector<std::string> names = NamesIn(dir.path());
    // The second file needs a name of its own even when both are moved aside in quick succession;
    // otherwise it would replace the first.
    ASSERT_EQ(names.size(), 2u);
    // Which name sorts first is not part of the promise, so the contents are sorted before
    // comparing.
    std::vector<std::string> contents{RawBytes(dir / names[0]), RawBytes(dir / names[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST_F(PreferenceStoreTest, AnUnreadableStoreIsMovedAsideToo) {
    ASSERT_TRUE(Files::CreateDirectory(file));  // a folder where the file should be
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
    store.SetInt("a", 1);
    // Can only succeed because the folder was moved away, leaving the path free for a regular
    // file.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(Files::Exists(file));
}

TEST_F(PreferenceStoreTest, AMissingFileIsAQuietEmptyStore) {
    LogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.KeyCount(), 0u);
    EXPECT_EQ(log.Entries().size(), 0u);
    // With no changes Save reports success without touching the disk.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(Files::Exists(file));  // nothing changed, nothing written
}

TEST_F(PreferenceStoreTest, SaveCreatesAMissingFolderAndReportsAFailedWrite) {
    const std::string nested = dir / "a/b/prefs.json";
    PreferenceStore store(nested);
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(nested).GetInt("x"), 1);

    // A regular file stands where a folder is needed, so creating the folder fails whatever rights
    // the test runs with.
    ASSERT_TRUE(Files::WriteAllText(dir / "blocker", ""));
    PreferenceStore blocked(dir / "blocker/prefs.json");
    blocked.SetInt("x", 1);
    LogCapture log;
    EXPECT_FALSE(blocked.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The change stays marked as unsaved after a failed write, so a later Save can try again.
    EXPECT_TRUE(blocked.HasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, LeftoverTemporaryFilesAreClearedOnOpen) {
    {
        PreferenceStore store(file);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
    }
    WriteRaw(dir / "prefs.json.tmp-999-0", "{\"half");
    // Has the form of a temporary file but belongs to another store's name, so opening prefs.json
    // must leave it alone.
    WriteRaw(dir / "other.json.tmp-1-1", "not ours");
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"other.json.tmp-1-1", "prefs.json"}));
}

TEST_F(PreferenceStoreTest, AnInMemoryStoreCountsSavesAndWritesNothing) {
    PreferenceStore store;
    EXPECT_TRUE(store.IsInMemory());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    // Nothing changed since the previous Save, yet the call is still counted, giving 2 below.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.SaveCount(), 2u);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
