#pragma once
// The game's durable values in the platform preference store, with both the
// key name and the value enciphered (see Enc), so neither can be read or
// edited in the store's file. Each entry is a text entry:
//   key   = Base64(AES(UTF-8 logical key))
//   value = Base64(AES(UTF-8 value text))
// Value texts: integers in decimal, reals in the general format with at most
// 7 significant digits (invariant culture: a point before the decimals),
// bools "1" and "0", texts as they are, records as their compact JSON.
//
// Set writes without flushing; Save (and every Save... operation) flushes the
// whole store. Loads give the default when the entry is absent or empty, when
// a number does not parse, and bools read true only for "1".
//
// A stored entry that cannot be deciphered (or whose record JSON does not
// parse) is restored from the store's last-good backup when the backup's copy
// reads, with one message. Otherwise it never stops the caller: the read gives
// the default, reports Damaged through `status`, logs an error naming the key
// once per run, and copies the stored pair into "prefs.damaged.json" beside
// the store's file. The entry itself stays as it is: read-and-save operations
// do not write over it, and a later Set that replaces it says so in the log.
//
// Saves are write-behind in the game (see PlayerPrefs): Flush() and Commit()
// are for the moments when losing the last second would cost the player.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonUtility.h"
#include "services/app/Enc.h"

namespace Lumetta::IOUtility {

enum class ReadStatus {
    Ok,       // the entry was there and read
    Missing,  // absent or empty: the default was given
    Damaged,  // there but unreadable: the default was given, the entry kept
};

class EncryptedPrefs {
public:
    static constexpr const char* TrueString = "1";
    static constexpr const char* FalseString = "0";
    static constexpr const char* DamagedEntriesFileName = "prefs.damaged.json";

    // False when the platform store refused the entry (its size limit); the
    // store logs why.
    static bool SetEncryptedInt(std::string_view key, int value);
    static bool SetEncryptedFloat(std::string_view key, float value);
    static bool SetEncryptedBool(std::string_view key, bool value);
    static bool SetEncryptedString(std::string_view key, std::string_view value);
    template <engine::FieldRecord T>
    static bool SetEncryptedObject(std::string_view key, const T& value) {
        return SetEncryptedString(key, engine::JsonUtility::ToJson(value));
    }

    // The Set, then Save(); true when both succeeded.
    static bool SaveEncryptedInt(std::string_view key, int value);
    static bool SaveEncryptedFloat(std::string_view key, float value);
    static bool SaveEncryptedBool(std::string_view key, bool value);
    static bool SaveEncryptedString(std::string_view key, std::string_view value);
    template <engine::FieldRecord T>
    static bool SaveEncryptedObject(std::string_view key, const T& value) {
        const bool set = SetEncryptedObject(key, value);
        return Save() && set;
    }

    // Flushes the whole platform store to disk.
    static bool Save();
    // Hands every saved value to the disk now instead of at the frame's end:
    // a level committed, coins paid, a purchase, a room left. With `wait`, it
    // also waits until they are on disk (focus loss, quit).
    static bool Flush(bool wait = false);
    // Runs `changes` with their saves held back, then flushes once, so they
    // reach the disk together or not at all (coins paid with the level that
    // earned them).
    static bool Commit(const std::function<void()>& changes);

    // What is wrong with a stored pair of this facade, or nothing (plain
    // entries of other owners pass). The preference store runs it at open.
    static std::optional<std::string> CheckEntry(std::string_view storedKey, std::string_view storedValue);
    // Hands CheckEntry to the preference store; done by the first read or write.
    static void InstallEntryCheck();

    static int LoadEncryptedInt(std::string_view key, int defaultValue, ReadStatus* status = nullptr);
    static float LoadEncryptedFloat(std::string_view key, float defaultValue, ReadStatus* status = nullptr);
    static bool LoadEncryptedBool(std::string_view key, bool defaultValue, ReadStatus* status = nullptr);
    static std::string LoadEncryptedString(std::string_view key, std::string_view defaultValue,
                                           ReadStatus* status = nullptr);
    // A new T from the entry's JSON; none when the entry is absent, empty or damaged.
    template <engine::FieldRecord T>
    static std::optional<T> LoadEncryptedObject(std::string_view key, ReadStatus* status = nullptr) {
        ReadStatus read = ReadStatus::Missing;
        std::optional<std::string> text = ReadText(key, read);
        std::optional<T> result;
        if (text && text->empty()) read = ReadStatus::Missing;  // an empty text holds no record
        if (text && !text->empty()) {
            try {
                result = engine::JsonUtility::FromJson<T>(*text);
            } catch (const std::exception& e) {
                read = ReadStatus::Damaged;
                if (std::optional<std::string> backup = BackupText(key)) {
                    try {
                        result = engine::JsonUtility::FromJson<T>(*backup);
                        read = ReadStatus::Ok;
                        RestoreFromBackup(key, "its record does not parse: " + std::string(e.what()));
                    } catch (const std::exception&) {
                        result.reset();
                    }
                }
                if (read == ReadStatus::Damaged) ReportUnparsedRecord(key, e.what());
            }
        }
        if (status) *status = read;
        return result;
    }

    // As Load, then the result is saved with the matching Save operation, so a
    // missing entry is written with the default. A damaged entry is not
    // written over. The text form saves only a result that is not empty.
    static int LoadAndSaveEncryptedInt(std::string_view key, int defaultValue, ReadStatus* status = nullptr);
    static float LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue, ReadStatus* status = nullptr);
    static bool LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue, ReadStatus* status = nullptr);
    static std::string LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue,
                                                  ReadStatus* status = nullptr);

    // Without flushing.
    static void DeleteEncryptedKey(std::string_view key);
    // Every entry of the platform store, plain entries of other owners included.
    static void DeleteAll();
    // Only entries written through this facade are seen.
    static bool HasEncryptedKey(std::string_view key);

    // The cipher, made at first use (the key derivation runs once per process).
    static const Enc& enc();
    // The store's key of a logical key (tools and tests look at the raw store).
    static std::string StoredKey(std::string_view key);
    // Forgets which damaged entries were reported this run (tests that start
    // with a fresh store).
    static void ResetDamageReports();

private:
    static std::optional<std::string> ReadText(std::string_view key, ReadStatus& status);
    static void ReportUnparsedRecord(std::string_view key, std::string_view problem);
    // The backup's deciphered copy of an entry, if it has a readable one.
    static std::optional<std::string> BackupText(std::string_view key);
    // Puts the backup's copy back into the store and says so once.
    static void RestoreFromBackup(std::string_view key, const std::string& problem);
};

}  // namespace Lumetta::IOUtility
