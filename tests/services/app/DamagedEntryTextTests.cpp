// Keeping a damaged entry aside never throws out of the read: not when the
// problem text quotes bytes that are not UTF-8 (a record that deciphers to
// such bytes), nor when the list of damaged entries on disk holds members of
// other kinds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/app/EncryptedPrefs.h"

namespace {

using Lumetta::IOUtility::EncryptedPrefs;
using Lumetta::IOUtility::ReadStatus;

// Smallest record the object read can fill. Its one integer field lets the texts below be tried as
// a record.
struct Tally {
    int count = 0;
    void Fields(engine::FieldVisitor& v) { v("count", count); }
};

class DamagedEntryText : public servicestest::ServicesTest {
protected:
    std::string DamagedFile() const { return dir / ("data/" + std::string(EncryptedPrefs::DamagedEntriesFileName)); }
};

TEST_F(DamagedEntryText, ARecordOfBytesThatAreNotUtf8IsDamagedAndKeptAside) {
    const std::string file = DamagedFile();
    // Three ways to break UTF-8: 0xd1 opens a two-byte sequence but "U" cannot continue it, 0xff
    // occurs in no valid sequence although the JSON around it is well formed, and 0xc3 is a lead
    // byte with nothing after it.
    for (const char* text : {"\xd1UJD", "{\"count\": \"\xff\"}", "\xc3"}) {
        Relaunch();
        // Without this the list would still hold the entry of the previous round, and the size
        // check of one below would fail.
        engine::Files::Delete(file);
        ASSERT_TRUE(EncryptedPrefs::SetEncryptedString("Tally", text));
        const std::string stored = engine::PlayerPrefs::GetString(EncryptedPrefs::StoredKey("Tally"));

        engine::LogCapture log;
        ReadStatus status = ReadStatus::Ok;
        EXPECT_FALSE(EncryptedPrefs::LoadEncryptedObject<Tally>("Tally", &status).has_value());
        EXPECT_EQ(status, ReadStatus::Damaged);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Tally\""));

        // With exceptions turned off a broken file gives a discarded value, and an absent file is
        // read as JSON null. Either one fails the array check instead of throwing.
        const auto kept = nlohmann::json::parse(engine::Files::ReadAllText(file).value_or("null"), nullptr, false);
        ASSERT_TRUE(kept.is_array()) << "the list of damaged entries stays valid JSON";
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0]["storedValue"], stored);
    }
}

TEST_F(DamagedEntryText, AListWithMembersOfOtherKindsIsExtended) {
    ASSERT_TRUE(engine::Files::WriteAllText(DamagedFile(), R"([{"storedKey": 1, "storedValue": null}, 5])"));
    // "%" lies outside the Base64 alphabet, so this value fails before any deciphering.
    engine::PlayerPrefs::SetString(EncryptedPrefs::StoredKey("Tally"), "%%%");

    ReadStatus status = ReadStatus::Ok;
    EXPECT_EQ(EncryptedPrefs::LoadEncryptedInt("Tally", 4, &status), 4);
    EXPECT_EQ(status, ReadStatus::Damaged);

    const auto kept = nlohmann::json::parse(engine::Files::ReadAllText(DamagedFile()).value_or("null"), nullptr, false);
    ASSERT_TRUE(kept.is_array());
    ASSERT_EQ(kept.size(), 3u) << "the old members stay, the new entry is added";
    EXPECT_EQ(kept[0]["storedKey"], 1);
    // The new entry goes behind the object and the bare 5, so it sits at index 2.
    EXPECT_EQ(kept[2]["storedValue"], "%%%");
}

}  // namespace
