/*
 * Exercises a map of text values under text keys that is kept as one file in an object storage. A
 * typed Set turns its value into text and, with auto-save on, writes the whole map at once; inside
 * a multi-key scope the write waits until the scope ends. Load replaces the map with the file's
 * content, and typed reads convert the text only when asked. The dirty flag links the two sides,
 * marking changes that have not reached the file. The last test covers the shared repository,
 * which hands out one loaded store per name.
 */
#include "services/app/KeyValueStore.h"

#include <gtest/gtest.h>

#include <memory>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

using engine::Files;
using Lumetta::Storages::FixedDataPath;
using Lumetta::Storages::KeyValueStore;
using Lumetta::Storages::ObjectStorage;

// Record with two integers, stored inside a value as JSON text and read back through the same
// Fields visits.
struct Point {
    int x = 0;
    int y = 0;
    void Fields(engine::FieldVisitor& v) {
        v("x", x);
        v("y", y);
    }
};

class KeyValueStoreTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Files land in base/KVS below the test's own directory, under the name of the store.
        storage = std::make_unique<ObjectStorage>("KVS", std::make_shared<FixedDataPath>(dir / "base"));
        storage->SetEncryptData(false);  // the file is read back as JSON below
    }
    std::string File(const std::string& key = "Records") const {
        // The marker tells a file that does not exist from one that is empty.
        return Files::ReadAllText(dir / ("base/KVS/" + key)).value_or("<missing>");
    }
    std::unique_ptr<ObjectStorage> storage;
};

TEST_F(KeyValueStoreTest, TheFileHoldsParallelKeysAndValuesInTheMapsOrder) {
    KeyValueStore store("Records", storage.get());
    EXPECT_TRUE(store.autoSave());
    // Auto-save is on from the start, so no explicit save is needed before the file is read below.
    store.Set("zeta", 5);
    store.Set("alpha", true);
    store.Set("mid", 1.5f);
    store.Set("zeta", 6);  // a change keeps the key's place
    // Position i of "keys" belongs to position i of "values". The order is that of first
    // insertion, so "zeta" stays in front with its new value, and the keys are not sorted.
    EXPECT_EQ(File(), R"({"keys":["zeta","alpha","mid"],"values":["6","True","1.5"]})");
    EXPECT_FALSE(store.isDirty());
}

TEST_F(KeyValueStoreTest, ValueTextsByType) {
    // Built without a name or storage: the values are read back from memory, so no file is
    // involved.
    KeyValueStore store;
    store.Set("int", -42);
    // Too large for 32 bits, so it shows that the wide integer is not cut down.
    store.Set("long", int64_t{5000000000});
    // A float must be formatted as a float. Widened to double first, 0.1f would show digits such
    // as 0.10000000149.
    store.Set("float", 0.1f);
    store.Set("double", 0.1);
    store.Set("true", true);
    store.Set("false", false);
    store.Set("text", std::string("ガレージ"));
    // A character pointer converts to bool more readily than to std::string in C++, so without its
    // own handling this text could be stored as "True".
    store.Set("chars", "plain");
    store.Set("record", Point{1, -2});
    const std::pair<const char*, const char*> expected[] = {
        {"int", "-42"},      {"long", "5000000000"}, {"float", "0.1"},      {"double", "0.1"},
        {"true", "True"},    {"false", "False"},     {"text", "ガレージ"}, {"chars", "plain"},
        {"record", R"({"x":1,"y":-2})"}};
    for (const auto& [key, text] : expected) EXPECT_EQ(store.GetString(key, "<none>"), text) << key;
}

TEST_F(KeyValueStoreTest, TypedReadsAndTheirDefaults) {
    KeyValueStore store;
    store.Set("one", "1");
    store.Set("yes", "true");
    store.Set("No", "FALSE");
    store.Set("n", "12");
    store.Set("f", "1,234.5");
    store.Set("word", "abc");

    // A stored "1" is no bool; as text it is "1".
    EXPECT_FALSE(store.GetBool("one", false));
    // Asking twice with opposite defaults shows that "1" is not understood at all, rather than
    // read as false. Bools here are the words true and false in any of the letter cases tried.
    EXPECT_TRUE(store.GetBool("one", true));
    EXPECT_EQ(store.GetString("one", ""), "1");
    EXPECT_TRUE(store.GetBool("yes", false));
    EXPECT_FALSE(store.GetBool("No", true));
    EXPECT_TRUE(store.GetBool("missing", true));

    EXPECT_EQ(store.GetInt("n", -1), 12);
    EXPECT_EQ(store.GetInt("word", -1), -1);
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    // As in the encrypted preferences, the comma is a thousands separator.
    EXPECT_EQ(store.GetFloat("f", -1), 1234.5f);
    EXPECT_EQ(store.GetFloat("word", -1), -1.0f);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
}

TEST_F(KeyValueStoreTest, GetTurnsTheTextBackIntoTheTypeAskedFor) {
    KeyValueStore store;
    store.Set("n", 7);
    store.Set("b", true);
    store.Set("p", Point{3, 4});
    store.Set("word", "abc");
    EXPECT_EQ(store.Get<int>("n"), 7);
    // The store keeps no type, just the text "7", so the same entry can be read as an int, a float
    // or a string.
    EXPECT_EQ(store.Get<float>("n"), 7.0f);
    EXPECT_EQ(store.Get<std::string>("n"), "7");
    EXPECT_TRUE(store.Get<bool>("b"));
    EXPECT_EQ(store.Get<Point>("p").y, 4);
    // Missing keys and texts that do not convert give the empty value.
    EXPECT_EQ(store.Get<int>("missing"), 0);
    EXPECT_EQ(store.Get<std::string>("missing"), "");
    engine::LogCapture log;
    EXPECT_EQ(store.Get<int>("word"), 0);
    EXPECT_EQ(store.Get<Point>("word").x, 0);
    // One warning for each of the two failed conversions. The missing keys were read before the
    // capture began.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(KeyValueStoreTest, AMultiKeyScopeWritesOnce) {
    KeyValueStore store("Records", storage.get());
    store.SetMultiKeysScope([&] {
        store.Set("a", 1);
        store.Set("b", 2);
        EXPECT_EQ(File(), "<missing>");  // nothing written inside the scope
        EXPECT_TRUE(store.isDirty());
    });
    // The scope switches auto-save off for its duration and then puts the earlier setting back.
    EXPECT_TRUE(store.autoSave());
    EXPECT_EQ(File(), R"({"keys":["a","b"],"values":["1","2"]})");

    store.SetAutoSave(false);
    // The scope writes once at its end even though auto-save is off, and leaves it off afterwards.
    store.SetMultiKeysScope([&] { store.Set("c", 3); });
    EXPECT_FALSE(store.autoSave());
    EXPECT_EQ(File(), R"({"keys":["a","b","c"],"values":["1","2","3"]})");
}

TEST_F(KeyValueStoreTest, LoadReplacesUnsavedChangesAndSaysSo) {
    KeyValueStore writer("Records", storage.get());
    writer.Set("saved", 1);

    KeyValueStore reader("Records", storage.get());
    reader.Load();
    EXPECT_EQ(reader.GetInt("saved", 0), 1);
    // With auto-save on, the next Set would go straight to the file and there would be no unsaved
    // change to lose.
    reader.SetAutoSave(false);
    reader.Set("unsaved", 2);
    engine::LogCapture log;
    reader.Load();
    EXPECT_TRUE(log.Contains("KVS:Records is marked dirty"));
    EXPECT_FALSE(reader.HasKey("unsaved"));
    EXPECT_FALSE(reader.isDirty());
    EXPECT_EQ(reader.Keys(), std::vector<std::string>{"saved"});
}

TEST_F(KeyValueStoreTest, RemoveAndRemoveAll) {
    KeyValueStore store("Records", storage.get());
    store.Set("a", 1);
    store.Set("b", 2);
    EXPECT_TRUE(store.Remove("a"));
    // The result says whether the key was there, so a second removal gives false.
    EXPECT_FALSE(store.Remove("a"));
    EXPECT_EQ(File(), R"({"keys":["b"],"values":["2"]})");

    engine::LogCapture log;
    store.RemoveAll();
    EXPECT_TRUE(log.Contains("Remove all keys of KVS:Records"));
    EXPECT_EQ(store.Count(), 0u);
    // Removing everything deletes the file instead of writing two empty lists.
    EXPECT_EQ(File(), "<missing>");
    EXPECT_FALSE(store.isDirty());
}

TEST_F(KeyValueStoreTest, UnpairedKeysInTheFileAreDropped) {
    // Three keys against two values: the last "a" has no partner and is dropped, so it neither
    // repeats the key nor disturbs the 1 already read for it.
    ASSERT_TRUE(storage->SaveJson("Records", R"({"keys":["a","b","a"],"values":["1","2"]})"));
    KeyValueStore store("Records", storage.get());
    engine::LogCapture log;
    store.Load();
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(store.GetInt("a", 0), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "KVS:Records"));
}

TEST_F(KeyValueStoreTest, ADamagedFileLeavesTheStoreEmptyWithoutLosingTheFile) {
    // Encryption is switched back on so that the plain garbage fails to decipher.
    storage->SetEncryptData(true);
    storage->InitDir();
    ASSERT_TRUE(Files::WriteAllText(dir / "base/KVS/Records", "garbage that is no cipher text"));
    KeyValueStore store("Records", storage.get());
    engine::LogCapture log;
    store.Load();
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Records"));

    // This write creates a new Records file. The unreadable one must have been moved out of the
    // way by then, or it would be overwritten.
    store.Set("fresh", 1);
    const auto files = Files::ListFiles(dir / "base/KVS");
    ASSERT_EQ(files.size(), 2u);
    bool keptDamaged = false;
    // Searches by content, so the test does not depend on the name given to the kept copy.
    for (const auto& f : files)
        if (Files::ReadAllText(f) == "garbage that is no cipher text") keptDamaged = true;
    EXPECT_TRUE(keptDamaged);
}

TEST_F(KeyValueStoreTest, TheRepositoryMakesEachStoreOnceLoadedAtOnce) {
    {
        // Puts a file in place before the repository is first asked for this name. The store goes
        // out of scope, so the value below can come only from storage.
        KeyValueStore first("Stage", &ObjectStorage::Default());
        first.Set("plays", 4);
    }
    KeyValueStore& store = KeyValueStore::Get("Stage");
    // Addresses are compared, since two separate stores for one name would overwrite each other's
    // file.
    EXPECT_EQ(&store, &KeyValueStore::Get("Stage"));
    EXPECT_EQ(&store, &KeyValueStore::Repo().Get("Stage"));
    EXPECT_NE(&store, &KeyValueStore::Get("Other"));
    // Found without a call to Load, so the repository loads the store when it makes it.
    EXPECT_EQ(store.GetInt("plays", 0), 4);
    EXPECT_TRUE(store.autoSave());
    store.Set("clears", 1);
    EXPECT_TRUE(Files::Exists(DataDir() + "/ObjectStorage/Stage"));
}

}  // namespace
