/*
 * Checks the typed, enciphered layer over the plain preference store, from the exact text written
 * for a value to what a read gives back when that text is odd, absent or damaged. A write turns
 * the value into text, enciphers key and text separately and puts the pair in the store as one
 * string entry; a read enciphers the key again to find it. Set calls change the store in memory,
 * Save calls also flush it to disk, and the load-and-save calls write back what they read. The
 * tests share the static store, and Relaunch stands for a new run that reads the file again. The
 * later fixture covers entries that cannot be read, which are reported, copied to a separate file
 * and left in place.
 */
#include "services/app/EncryptedPrefs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/app/CipherSettings.h"

namespace {

using engine::PlayerPrefs;
using Lumetta::IOUtility::EncryptedPrefs;
using Lumetta::IOUtility::ReadStatus;

// The order of the visits in Fields is the order of the members in the stored JSON, which a test
// below compares as exact text.
struct Progress {
    int level = 0;
    std::string name;
    void Fields(engine::FieldVisitor& v) {
        v("level", level);
        v("name", name);
    }
};

// The helpers look beneath the typed reads, at the raw or deciphered entry, so that a test can
// tell a stored value from a default that happens to be equal.
class EncryptedPrefsTest : public servicestest::ServicesTest {
protected:
    // What the store holds for a logical key, deciphered; empty when absent.
    static std::string StoredText(std::string_view key) {
        const std::string raw = PlayerPrefs::GetString(EncryptedPrefs::StoredKey(key), "");
        // An empty raw value can stand for "absent" because even an empty text enciphers to 24
        // characters.
        if (raw.empty()) return {};
        // The marker keeps a failed decipherment apart from an entry that holds the empty text.
        return EncryptedPrefs::enc().DecryptString(raw).value_or("<undecipherable>");
    }
    static std::string RawValue(std::string_view key) {
        return PlayerPrefs::GetString(EncryptedPrefs::StoredKey(key), "");
    }
    // A value text written as it is, to test the read rules.
    static void StoreText(std::string_view key, std::string_view text) {
        // A fatal assertion needs a function returning void. It leaves only this helper, so the
        // calling test goes on after a failure.
        ASSERT_TRUE(EncryptedPrefs::SetEncryptedString(key, text));
    }
    std::string FileText() const { return engine::Files::ReadAllText(PrefsFile()).value_or(""); }
};

TEST_F(EncryptedPrefsTest, AnIntegerIsOneTextEntryOfTwentyFourCharacterKeyAndValue) {
    ASSERT_TRUE(EncryptedPrefs::SaveEncryptedInt("CurrentLevel", 3));

    const engine::PreferenceStore& store = PlayerPrefs::Store();
    ASSERT_EQ(store.KeyCount(), 1u);
    const std::string storedKey = store.Keys().front();
    EXPECT_EQ(storedKey, EncryptedPrefs::StoredKey("CurrentLevel"));
    // "CurrentLevel" has 12 bytes, which pad to one 16-byte block and so to 24 Base64 characters.
    // The one-byte value "3" comes to the same length.
    EXPECT_EQ(storedKey.size(), 24u);
    EXPECT_EQ(store.TypeOf(storedKey), engine::PreferenceStore::ValueType::String);
    EXPECT_EQ(RawValue("CurrentLevel").size(), 24u);
    EXPECT_EQ(StoredText("CurrentLevel"), "3");

    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0), 3);
    EncryptedPrefs::DeleteEncryptedKey("CurrentLevel");
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0), 0);
}

TEST_F(EncryptedPrefsTest, KeysOfSixteenBytesOrMoreTakeTwoBlocks) {
    struct Case {
        const char* key;
        size_t stored;
    };
    // The limits lie at multiples of 16 bytes: 15 fit one block, 16 need two. The two long Skin
    // keys have 31 and 32 bytes, so the first still takes two blocks (44 characters) and the
    // second takes three (64).
    const Case cases[] = {{"SE", 24}, {"ChestKeyCount", 24}, {"123456789012345", 24},
                          {"1234567890123456", 44}, {"CountOfRandomUnlock", 44}, {"Skin_01234567890123456789012345", 44},
                          {"Skin_012345678901234567890123456", 64}};
    for (const Case& c : cases) {
        EXPECT_TRUE(EncryptedPrefs::SetEncryptedBool(c.key, true));
        EXPECT_EQ(EncryptedPrefs::StoredKey(c.key).size(), c.stored) << c.key;
        EXPECT_TRUE(EncryptedPrefs::HasEncryptedKey(c.key)) << c.key;
    }
}

TEST_F(EncryptedPrefsTest, EqualWritesGiveByteIdenticalEntries) {
    ASSERT_TRUE(EncryptedPrefs::SaveEncryptedString("RateData", "same"));
    const std::string first = RawValue("RateData");
    const std::string fileFirst = FileText();
    // The second write must find the entry of the first, which works only because the key
    // enciphers to the same text again. A random IV would add a second entry and change the file.
    ASSERT_TRUE(EncryptedPrefs::SaveEncryptedString("RateData", "same"));
    EXPECT_EQ(RawValue("RateData"), first);
    EXPECT_EQ(FileText(), fileFirst);
    EXPECT_EQ(PlayerPrefs::Store().KeyCount(), 1u);
}

// These texts are the storage format. A different spelling of a float or a bool would change what
// is written for values that players already have.
TEST_F(EncryptedPrefsTest, ValueTextsByType) {
    EncryptedPrefs::SetEncryptedInt("i", -12);
    EncryptedPrefs::SetEncryptedFloat("half", 1.5f);
    EncryptedPrefs::SetEncryptedFloat("tenth", 0.1f);
    // Floats are written with about seven significant digits, so a third is cut to 0.3333333.
    // Large and small magnitudes switch to a capital E with a signed exponent of at least two
    // digits.
    EncryptedPrefs::SetEncryptedFloat("third", 1.0f / 3.0f);
    EncryptedPrefs::SetEncryptedFloat("big", 1e10f);
    EncryptedPrefs::SetEncryptedFloat("small", 1e-5f);
    EncryptedPrefs::SetEncryptedBool("yes", true);
    EncryptedPrefs::SetEncryptedBool("no", false);
    EncryptedPrefs::SetEncryptedString("text", "ガレージ");
    EncryptedPrefs::SetEncryptedObject("record", Progress{4, "drop"});

    EXPECT_EQ(StoredText("i"), "-12");
    EXPECT_EQ(StoredText("half"), "1.5");
    EXPECT_EQ(StoredText("tenth"), "0.1");
    EXPECT_EQ(StoredText("third"), "0.3333333");
    EXPECT_EQ(StoredText("big"), "1E+10");
    EXPECT_EQ(StoredText("small"), "1E-05");
    EXPECT_EQ(StoredText("yes"), EncryptedPrefs::TrueString);
    EXPECT_EQ(StoredText("no"), EncryptedPrefs::FalseString);
    EXPECT_EQ(StoredText("text"), "ガレージ");
    EXPECT_EQ(StoredText("record"), R"({"level":4,"name":"drop"})");
}

// A present text other than "1" reads as false even if the default is true, so "true" and " 1"
// both give false. The empty text counts as no value and gives the default.
TEST_F(EncryptedPrefsTest, BoolsReadTrueOnlyForOne) {
    struct Case {
        const char* stored;  // null: no entry
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {{"1", false, true},    {"0", true, false},  {"true", true, false}, {"True", true, false},
                          {"2", true, false},    {" 1", true, false}, {"", true, true},      {"", false, false},
                          {nullptr, true, true}, {nullptr, false, false}};
    for (const Case& c : cases) {
        // Clears the entry of the previous row; otherwise the rows with a null text would read
        // that one instead of finding nothing.
        EncryptedPrefs::DeleteEncryptedKey("flag");
        if (c.stored) StoreText("flag", c.stored);
        EXPECT_EQ(EncryptedPrefs::LoadEncryptedBool("flag", c.defaultValue), c.expected)
            << (c.stored ? c.stored : "(absent)") << " default " << c.defaultValue;
    }
}

TEST_F(EncryptedPrefsTest, NumbersThatDoNotParseReadAsTheDefault) {
    struct IntCase {
        const char* stored;
        int expected;
    };
    // Blanks around the number and a leading sign are accepted. A fraction is refused rather than
    // cut to 1, a comma is refused, and 99999999999 does not fit 32 bits, so it gives the default
    // instead of wrapping. The largest int still reads.
    const IntCase ints[] = {{"12", 12},      {" 7 ", 7},  {"-3", -3},  {"+4", 4},          {"abc", -1},
                            {"1.5", -1},     {"", -1},    {"1,000", -1}, {"99999999999", -1}, {"2147483647", 2147483647}};
    for (const IntCase& c : ints) {
        // Overwrites the same key in each round, so no deletion is needed here.
        StoreText("n", c.stored);
        EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("n", -1), c.expected) << c.stored;
    }
    struct FloatCase {
        const char* stored;
        float expected;
    };
    // Thousands separators are allowed, so a comma is never a decimal separator.
    const FloatCase floats[] = {{"1.5", 1.5f}, {"-0.25", -0.25f}, {"1,234.5", 1234.5f}, {"1e3", 1000.0f},
                                {"1,5", 15.0f}, {"abc", -1.0f},    {"", -1.0f},          {"1.5.0", -1.0f}};
    for (const FloatCase& c : floats) {
        StoreText("f", c.stored);
        EXPECT_EQ(EncryptedPrefs::LoadEncryptedFloat("f", -1.0f), c.expected) << c.stored;
    }
}

TEST_F(EncryptedPrefsTest, TextsAndRecordsReadBackAndMissingOnesGiveTheDefault) {
    ReadStatus status = ReadStatus::Ok;
    // The status tells a default given for an absent entry from a stored value that equals the
    // default.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString("name", "none", &status), "none");
    EXPECT_EQ(status, ReadStatus::Missing);
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedObject<Progress>("UserData", &status).has_value());
    EXPECT_EQ(status, ReadStatus::Missing);

    EncryptedPrefs::SetEncryptedString("name", "drop");
    EncryptedPrefs::SetEncryptedString("empty", "");
    EncryptedPrefs::SetEncryptedObject("UserData", Progress{7, "x"});
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString("name", "none", &status), "drop");
    EXPECT_EQ(status, ReadStatus::Ok);
    // An entry holding the empty text is that text; an entry absent is the default.
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedString("empty", "none"), "");
    // The same empty entry that is a valid string counts as missing when a record is asked for,
    // since there is no JSON to read. It is not reported as damaged.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedObject<Progress>("empty", &status).has_value());
    EXPECT_EQ(status, ReadStatus::Missing);
    std::optional<Progress> p = EncryptedPrefs::LoadEncryptedObject<Progress>("UserData");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->level, 7);
    EXPECT_EQ(p->name, "x");
}

TEST_F(EncryptedPrefsTest, SetDoesNotFlushSaveDoes) {
    // Compared as a difference, so saves made by the set-up do not matter.
    const size_t saves = PlayerPrefs::Store().SaveCount();
    EncryptedPrefs::SetEncryptedInt("CurrentScore", 5);
    EXPECT_EQ(PlayerPrefs::Store().SaveCount(), saves);
    EXPECT_TRUE(PlayerPrefs::Store().HasUnsavedChanges());
    // The set value exists only in memory so far. A crash at this point would lose it.
    EXPECT_FALSE(engine::Files::Exists(PrefsFile()));

    // A save flushes the whole store, not just its own key, so CurrentScore, which was only set,
    // reaches the disk too and is found after the relaunch.
    EXPECT_TRUE(EncryptedPrefs::SaveEncryptedInt("BestScore", 9));
    EXPECT_EQ(PlayerPrefs::Store().SaveCount(), saves + 1);
    EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    Relaunch();
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentScore", 0), 5);
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("BestScore", 0), 9);
}

TEST_F(EncryptedPrefsTest, SettingsPersistAcrossLaunchesWithNothingPlainOnDisk) {
    ASSERT_TRUE(EncryptedPrefs::SaveEncryptedBool("SE", false));
    ASSERT_TRUE(EncryptedPrefs::SaveEncryptedBool("Vibration", true));
    Relaunch();
    // Both defaults are the opposite of the saved value, so a lost entry cannot pass as a correct
    // read.
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedBool("SE", true));
    EXPECT_TRUE(EncryptedPrefs::LoadEncryptedBool("Vibration", false));

    const nlohmann::json file = nlohmann::json::parse(FileText());
    ASSERT_EQ(file.size(), 2u);
    // Neither the logical names nor the value texts "0" and "1" may appear in the file as they
    // are.
    for (const auto& [key, value] : file.items()) {
        EXPECT_NE(key, "SE");
        EXPECT_NE(key, "Vibration");
        ASSERT_TRUE(value.is_string());
        EXPECT_NE(value.get<std::string>(), "0");
        EXPECT_NE(value.get<std::string>(), "1");
    }
    EXPECT_EQ(FileText().find("Vibration"), std::string::npos);
}

// Each first call finds nothing, returns its default and stores it, except that the empty string
// is returned without making an entry.
TEST_F(EncryptedPrefsTest, LoadAndSaveWritesTheResultBackButNeverAnEmptyText) {
    EXPECT_TRUE(EncryptedPrefs::LoadAndSaveEncryptedBool("IsShowGarage", true));
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedInt("ChestKeyCount", 2), 2);
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedString("name", ""), "");
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedString("title", "drop"), "drop");

    // Starting anew proves that the values were flushed and not just set in memory.
    Relaunch();
    EXPECT_EQ(StoredText("IsShowGarage"), "1");
    EXPECT_EQ(StoredText("ChestKeyCount"), "2");
    EXPECT_EQ(StoredText("volume"), "0.5");
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("name"));
    EXPECT_EQ(StoredText("title"), "drop");
    // Five calls were made, but the empty "name" left no entry.
    EXPECT_EQ(PlayerPrefs::Store().KeyCount(), 4u);

    // A present entry wins over the default and is kept as it is.
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedInt("ChestKeyCount", 0), 2);
}

// A lookup goes by the enciphered key, so an entry stored under its plain name is not found.
// Deleting everything clears the store beneath, including entries that this layer did not write.
TEST_F(EncryptedPrefsTest, PlainEntriesAreInvisibleButDeleteAllRemovesThem) {
    PlayerPrefs::SetInt("LangSettingByUser", 22);
    PlayerPrefs::SetString("consent", "plain");
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("LangSettingByUser"));
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("consent"));
    EncryptedPrefs::SetEncryptedInt("CurrentLevel", 1);

    EncryptedPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("LangSettingByUser"));
    EXPECT_FALSE(PlayerPrefs::HasKey("consent"));
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("CurrentLevel"));
}

TEST_F(EncryptedPrefsTest, ARefusedWriteIsReportedToTheCaller) {
    // Leaves room for 40 more. The key alone takes 24 characters and the 100-byte text pads to 112
    // bytes, or 152 characters, so the entry cannot fit.
    PlayerPrefs::Store().SetSizeLimit(PlayerPrefs::Store().StoredSize() + 40);
    engine::LogCapture log;
    EXPECT_FALSE(EncryptedPrefs::SetEncryptedString("UserData", std::string(100, 'x')));
    EXPECT_FALSE(EncryptedPrefs::SaveEncryptedString("UserData", std::string(100, 'x')));
    // A refused write leaves no entry behind, not even an empty one.
    EXPECT_FALSE(EncryptedPrefs::HasEncryptedKey("UserData"));
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(EncryptedPrefsTest, TheCipherIsTheBuildSetting) {
    // Entries on disk can be read only with the pass and salt they were written with, so a change
    // of either setting would turn existing saves into damaged entries.
    EXPECT_EQ(EncryptedPrefs::enc().pass(), Lumetta::CipherSettings::PrefsPass());
    EXPECT_EQ(EncryptedPrefs::enc().salt(), Lumetta::CipherSettings::PrefsSalt());
    EXPECT_EQ(Lumetta::CipherSettings::PrefsPass().size(), 24u);
    EXPECT_EQ(Lumetta::CipherSettings::PrefsSalt().size(), 24u);
    EXPECT_EQ(Lumetta::CipherSettings::ObjectStoragePass().size(), 20u);
}

// An entry that cannot be read must not stop the game, must say which key it
// is, and must not be lost to the next write.
class EncryptedPrefsDamageTest : public EncryptedPrefsTest {
protected:
    std::string DamagedFile() const { return dir / ("data/" + std::string(EncryptedPrefs::DamagedEntriesFileName)); }
};

TEST_F(EncryptedPrefsDamageTest, EachKindOfDamageReadsAsTheDefaultAndNamesTheKey) {
    // Used to make a value that is proper Base64 and whole blocks, so that it gets past the first
    // two checks and fails only in the deciphering.
    const Lumetta::Enc otherCipher("another", "pass and salt");
    struct Case {
        const char* what;
        std::string stored;
    };
    const Case cases[] = {
        {"not Base64", "%%% not base64 %%%"},
        {"not whole blocks", "aGVsbG8="},
        {"another cipher", otherCipher.EncryptString("5")},
    };
    for (const Case& c : cases) {
        // Damage is reported once per run. Without a fresh run the second and third rows would
        // find no error in the log.
        Relaunch();
        PlayerPrefs::SetString(EncryptedPrefs::StoredKey("CurrentLevel"), c.stored);
        engine::LogCapture log;
        ReadStatus status = ReadStatus::Ok;
        EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0, &status), 0) << c.what;
        EXPECT_EQ(status, ReadStatus::Damaged) << c.what;
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"CurrentLevel\"")) << c.what;
        // Reading leaves the unreadable value where it is. Only a later write may replace it.
        EXPECT_EQ(RawValue("CurrentLevel"), c.stored) << c.what;
    }
}

TEST_F(EncryptedPrefsDamageTest, TheEntryIsKeptAsideAndNotWrittenOverByReadAndSave) {
    const std::string storedKey = EncryptedPrefs::StoredKey("UserData");
    // Nine characters cannot be Base64, whose length is a multiple of four.
    PlayerPrefs::SetString(storedKey, "damaged==");
    ASSERT_TRUE(PlayerPrefs::Save());

    engine::LogCapture log;
    // Normally this call would store "fresh". For a damaged entry it must return the default and
    // skip the write, or the read itself would destroy the player's data. The int and bool forms
    // follow the same rule.
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedString("UserData", "fresh"), "fresh");
    EXPECT_EQ(EncryptedPrefs::LoadAndSaveEncryptedInt("UserData", 1), 1);
    EXPECT_TRUE(EncryptedPrefs::LoadAndSaveEncryptedBool("UserData", true));
    EXPECT_EQ(RawValue("UserData"), "damaged==");
    // Reported once per run, not at every read.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    // Three reads of one damaged entry add a single record to the list, in step with the single
    // log line.
    const nlohmann::json kept = nlohmann::json::parse(engine::Files::ReadAllText(DamagedFile()).value_or("null"));
    ASSERT_TRUE(kept.is_array());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["storedKey"], storedKey);
    EXPECT_EQ(kept[0]["storedValue"], "damaged==");
    // The file names no logical key: it holds what the store held.
    EXPECT_EQ(engine::Files::ReadAllText(DamagedFile())->find("UserData"), std::string::npos);

    // A deliberate write replaces the entry, says so, and the copy stays.
    log.Clear();
    // An explicit save is allowed to replace the damaged value. The warning names the key, and the
    // copy in the file is then the only trace of the old value.
    EXPECT_TRUE(EncryptedPrefs::SaveEncryptedInt("UserData", 3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"UserData\""));
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("UserData", 0), 3);
    EXPECT_TRUE(engine::Files::Exists(DamagedFile()));
}

TEST_F(EncryptedPrefsDamageTest, ARecordWhoseJsonDoesNotParseIsDamagedToo) {
    // Deciphers without trouble but lacks the closing brace, so the failure comes from the JSON
    // parser.
    StoreText("UserData", "{\"level\": \"not a number\"");
    engine::LogCapture log;
    ReadStatus status = ReadStatus::Ok;
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedObject<Progress>("UserData", &status).has_value());
    EXPECT_EQ(status, ReadStatus::Damaged);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"UserData\""));
    // The entry stays in the store, like one that cannot be deciphered.
    EXPECT_TRUE(EncryptedPrefs::HasEncryptedKey("UserData"));

    // This text is complete JSON, but holds a string where the record needs an integer. A mismatch
    // of types counts as damage and does not give a half-filled record.
    StoreText("Skin", R"({"level":"three"})");
    EXPECT_FALSE(EncryptedPrefs::LoadEncryptedObject<Progress>("Skin", &status).has_value());
    EXPECT_EQ(status, ReadStatus::Damaged);
}

TEST_F(EncryptedPrefsDamageTest, TwoDamagedEntriesAreBothKept) {
    // Five characters with a "-" are not standard Base64, so both entries fail to decode.
    PlayerPrefs::SetString(EncryptedPrefs::StoredKey("CurrentLevel"), "bad-1");
    PlayerPrefs::SetString(EncryptedPrefs::StoredKey("BestScore"), "bad-2");
    EncryptedPrefs::LoadEncryptedInt("CurrentLevel", 0);
    // The second report must extend the list that the first one wrote. Starting a new list would
    // leave one record and lose the first value.
    EncryptedPrefs::LoadEncryptedInt("BestScore", 0);
    const nlohmann::json kept = nlohmann::json::parse(engine::Files::ReadAllText(DamagedFile()).value_or("null"));
    ASSERT_TRUE(kept.is_array());
    EXPECT_EQ(kept.size(), 2u);
}

}  // namespace
