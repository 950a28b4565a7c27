#pragma once
// Whole records kept as files in a folder of the app's data folder: the file
// of key k is <data folder>/<dir>/k, holding the record's compact JSON,
// enciphered as Base64(AES(UTF-8 JSON)) unless EncryptData is off. The cipher
// of a storage takes its directory name as salt.
//
// Keys are plain file names: an empty key, "." and "..", and keys holding a
// path separator are refused with an error, so no key reaches outside the
// folder. Every write replaces the file atomically.
//
// Overwrite fills an existing record from its file and says whether it did: a
// missing file is a plain false; a file that cannot be deciphered or parsed is
// logged, moved aside as "<file>.corrupt-<UTC time>" so the next save cannot
// destroy it, and the record is filled from the last-good backup
// "<file>.bak" (written after every successful read) when that one reads;
// otherwise the answer is false with the record unchanged.
//
// Saves go through the SaveWriter (off the main thread in the game); a read
// sees a save that has not reached the disk yet. Temporary files that a
// killed save left behind are swept when the folder is first used. Main
// thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonUtility.h"
#include "services/app/DataPath.h"
#include "services/app/Enc.h"

namespace Lumetta::Storages {

class ObjectStorage {
public:
    static constexpr const char* DefaultDirName = "ObjectStorage";

    // Without a data path the app's data folder is used.
    explicit ObjectStorage(std::string dir, std::shared_ptr<DataPath> dataPath = nullptr);
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;

    // "ObjectStorage" in the app's data folder, made at first use.
    static ObjectStorage& Default();
    static std::shared_ptr<ObjectStorage> DefaultShared();
    // Drops the default storage so the next use makes it again (tests).
    static void ResetDefault();

    bool encryptData() const { return encryptData_; }
    void SetEncryptData(bool encrypt) { encryptData_ = encrypt; }
    const std::string& dir() const { return dir_; }

    template <engine::FieldRecord T>
    bool Save(std::string_view key, const T& record) {
        return SaveJson(key, engine::JsonUtility::ToJson(record));
    }

    template <engine::FieldRecord T>
    bool Overwrite(std::string_view keyView, T& record) {
        // The key may live in the record being filled.
        const std::string key(keyView);
        bool damaged = false;
        std::optional<std::string> json = ReadJson(key, damaged);
        if (json) {
            try {
                engine::JsonUtility::FromJsonOverwrite(*json, record);
                KeepBackup(key);
                return true;
            } catch (const std::exception& e) {
                ReportUnreadable(key, e.what());
                damaged = true;
            }
        }
        if (!damaged) return false;
        std::optional<std::string> backup = BackupJson(key);
        if (!backup) return false;
        try {
            engine::JsonUtility::FromJsonOverwrite(*backup, record);
        } catch (const std::exception&) {
            return false;
        }
        RestoredFromBackup(key, *backup);
        return true;
    }

    // True when a file was deleted.
    bool Remove(std::string_view key);
    // Deletes the folder with everything in it and makes it again; false
    // when there was no folder.
    bool RemoveAll();
    // The file of a key (making sure of the folder); empty for a refused key.
    std::string GetPath(std::string_view key);
    void InitDir();

    static bool IsValidKey(std::string_view key);

    // The text form of a record as the file holds it, and back (tests, tools).
    bool SaveJson(std::string_view key, std::string_view json);
    std::optional<std::string> LoadJson(std::string_view key);

private:
    std::string DirectoryPath() const;
    void ReportUnreadable(std::string_view key, std::string_view problem);
    // The record's JSON; `damaged` says a file was there but did not decipher.
    std::optional<std::string> ReadJson(std::string_view key, bool& damaged);
    // The file just read becomes the key's last-good backup.
    void KeepBackup(std::string_view key);
    std::optional<std::string> BackupJson(std::string_view key);
    void RestoredFromBackup(std::string_view key, const std::string& json);

    std::string lastReadPath_;
    std::string lastReadContent_;

    std::string dir_;
    std::shared_ptr<DataPath> dataPath_;
    Enc enc_;
    bool encryptData_ = true;
    bool isInitDir_ = false;
};

}  // namespace Lumetta::Storages
