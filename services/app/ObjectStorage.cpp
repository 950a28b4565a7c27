/*
 * Keyed text goes to and from files here, through the cipher when encryption is on and through the
 * shared SaveWriter for writes. GetPath is the gate: it refuses bad keys and prepares the folder,
 * and its callers take an empty path as a refusal. ReadJson remembers the raw text it took from
 * disk, so KeepBackup has to follow it for the same key with no other read between. A file that
 * fails to read, decipher or parse is renamed aside, after which BackupJson and RestoredFromBackup
 * can bring the record back.
 */
#include "services/app/ObjectStorage.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/SaveWriter.h"
#include "services/app/CipherSettings.h"
#include "services/app/StorageLogLevel.h"

namespace Lumetta::Storages {
namespace {

std::shared_ptr<ObjectStorage>& DefaultSlot() {
    static std::shared_ptr<ObjectStorage> storage;
    return storage;
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::Now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Keeps a damaged file where no save will write; the path it went to, or empty.
std::string MoveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    // The stamp counts whole seconds, so two damaged files of one key can want the same name; the
    // tries go base, base-2, base-3. The link itself is examined, so a dangling link still counts
    // as a taken name and is not overwritten.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    // A successful rename clears ec, so whatever the name search left in it does not matter.
    std::filesystem::rename(path, aside, ec);
    return ec ? std::string() : aside;
}

}  // namespace

// enc_ reads the member dir_, because the parameter has been moved from by then. This relies on
// dir_ being declared before enc_ in the class.
ObjectStorage::ObjectStorage(std::string dir, std::shared_ptr<DataPath> dataPath)
    : dir_(std::move(dir)),
      dataPath_(dataPath ? std::move(dataPath) : std::make_shared<AppDataPath>()),
      enc_(CipherSettings::ObjectStoragePass(), dir_) {}

ObjectStorage& ObjectStorage::Default() { return *DefaultShared(); }

std::shared_ptr<ObjectStorage> ObjectStorage::DefaultShared() {
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_shared<ObjectStorage>(DefaultDirName);
    return slot;
}

// Holders of the shared pointer keep the old storage alive; a reference taken from Default() is
// good only while some owner remains.
void ObjectStorage::ResetDefault() { DefaultSlot().reset(); }

// Only the whole names "." and ".." are refused, so "a..b" passes. The backslash is refused on
// every platform, and a NUL would cut the name short in calls that take C strings.
bool ObjectStorage::IsValidKey(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    for (char c : key)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string ObjectStorage::DirectoryPath() const { return engine::Files::Combine(dataPath_->Path(), dir_); }

// The flag is set last, so a folder that could not be made is tried again at the next GetPath. The
// sweep runs once, until RemoveAll lowers the flag.
void ObjectStorage::InitDir() {
    if (isInitDir_) return;
    const std::string path = DirectoryPath();
    std::string error;
    if (!engine::Files::DirectoryExists(path) && !engine::Files::CreateDirectory(path, &error)) {
        engine::Log::Error("ObjectStorage: cannot make the folder '" + path + "': " + error);
        return;
    }
    // Saves that a kill interrupted; the rename is the commit, so none holds anything the files lack.
    engine::Files::SweepTempFiles(path);
    isInitDir_ = true;
}

std::string ObjectStorage::GetPath(std::string_view key) {
    if (!IsValidKey(key)) {
        engine::Log::Error("ObjectStorage: refused the key \"" + std::string(key) +
                           "\": a key is a plain file name, without path separators");
        return {};
    }
    InitDir();
    return engine::Files::Combine(DirectoryPath(), key);
}

bool ObjectStorage::SaveJson(std::string_view key, std::string_view json) {
    const std::string path = GetPath(key);
    if (path.empty()) return false;
    const std::string content = encryptData_ ? enc_.EncryptString(json) : std::string(json);
    std::string error;
    // Success means the writer took the text; the write itself may still be waiting, which is why
    // ReadJson asks the writer before the disk.
    if (!engine::SaveWriter::Get().Submit(path, content, &error)) {
        engine::Log::Error("ObjectStorage: cannot save key:" + std::string(key) + ": " + error);
        return false;
    }
    return true;
}

std::optional<std::string> ObjectStorage::LoadJson(std::string_view key) {
    bool damaged = false;
    return ReadJson(key, damaged);
}

std::optional<std::string> ObjectStorage::ReadJson(std::string_view key, bool& damaged) {
    // Forgotten before anything can fail, so a refused key, a failed read or text taken from the
    // writer leaves KeepBackup with nothing to store.
    lastReadPath_.clear();
    const std::string path = GetPath(key);
    if (path.empty()) return std::nullopt;
    std::optional<std::string> text = engine::SaveWriter::Get().Pending(path);
    const bool fromDisk = !text;
    if (fromDisk) {
        std::error_code ec;
        // Looks at the link and not its target: a dangling link is therefore not "not found" but
        // goes on to the read, fails there and is moved aside.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            if (StorageLogLevel::logLevel() == LogLevel::Vorbose)
                engine::Log::Info("Key:" + std::string(key) + " not found");
            return std::nullopt;
        }
        std::string error;
        text = engine::Files::ReadAllText(path, &error);
        if (!text) {
            // Not a regular file (a FIFO would hang the game) or not readable: kept aside like a damaged one.
            ReportUnreadable(key, error);
            damaged = true;
            return std::nullopt;
        }
    }
    // A copy, because the raw text is still needed below as the backup's content while json goes
    // to the caller.
    std::optional<std::string> json = text;
    if (encryptData_) {
        std::string problem;
        json = enc_.DecryptString(*text, &problem);
        if (!json) {
            ReportUnreadable(key, problem);
            damaged = true;
            return std::nullopt;
        }
    }
    // Reached only once the text has deciphered. The raw form is kept, so the backup is enciphered
    // just as the file was. Whether the JSON parses is known only to the caller, who calls
    // KeepBackup after that.
    if (fromDisk) {
        lastReadPath_ = path;
        lastReadContent_ = std::move(*text);
    }
    return json;
}

void ObjectStorage::KeepBackup(std::string_view key) {
    const std::string path = GetPath(key);
    if (path.empty() || lastReadPath_ != path) return;
    std::string error;
    if (!engine::SaveWriter::Get().Submit(path + ".bak", std::move(lastReadContent_), &error))
        engine::Log::Warning("ObjectStorage: cannot keep a backup of key:" + std::string(key) + ": " + error);
    // The content was handed over above, so a second call for the same read must find no match and
    // do nothing.
    lastReadPath_.clear();
}

// Failure is quiet here: a missing backup and one that does not decipher both give null, and
// Overwrite then answers false.
std::optional<std::string> ObjectStorage::BackupJson(std::string_view key) {
    const std::string path = GetPath(key);
    if (path.empty()) return std::nullopt;
    std::optional<std::string> text = engine::Files::ReadAllText(path + ".bak");
    if (!text || !encryptData_) return text;
    return enc_.DecryptString(*text);
}

void ObjectStorage::RestoredFromBackup(std::string_view key, const std::string& json) {
    engine::Log::Error("ObjectStorage: restored key:" + std::string(key) + " from its last good backup '" +
                       GetPath(key) + ".bak'");
    // The damaged file has been moved aside by now, so the key has no file until this save writes
    // the backup's JSON under its name.
    SaveJson(key, json);
}

void ObjectStorage::ReportUnreadable(std::string_view key, std::string_view problem) {
    engine::Log::Warning("Fail to parse json for key:" + std::string(key));
    engine::Log::Warning(std::string(problem));
    const std::string path = GetPath(key);
    const std::string aside = MoveAside(path);
    if (aside.empty())
        engine::Log::Error("ObjectStorage: the file of key:" + std::string(key) + " is damaged and could not be moved aside");
    else
        engine::Log::Error("ObjectStorage: the file of key:" + std::string(key) + " is damaged; kept it as '" + aside +
                           "'");
}

bool ObjectStorage::Remove(std::string_view key) {
    const std::string path = GetPath(key);
    if (path.empty()) return false;
    // Asked before the cancel, which would take the answer away. A save dropped before it ever
    // made a file also counts as removed, so the result is true for it.
    const bool waiting = engine::SaveWriter::Get().Pending(path).has_value();
    // Cancelled before the files are deleted; otherwise the queued write could bring the record
    // back afterwards.
    engine::SaveWriter::Get().Cancel(path);
    engine::Files::Delete(path + ".bak");
    if (!engine::Files::Exists(path)) return waiting;
    return engine::Files::Delete(path);
}

bool ObjectStorage::RemoveAll() {
    // Taken from DirectoryPath and not GetPath, which would make the folder first and so hide that
    // there was none.
    const std::string path = DirectoryPath();
    if (!engine::Files::DirectoryExists(path)) return false;
    engine::Log::Info("Remove all object in " + path);
    // No write may stay queued past this point, or it could put a file into the folder while it is
    // deleted or after.
    engine::SaveWriter::Get().Drain();
    std::string error;
    if (!engine::Files::DeleteDirectory(path, &error)) {
        engine::Log::Error("ObjectStorage: cannot remove '" + path + "': " + error);
        return false;
    }
    // Without this InitDir would return at once and the folder would stay missing.
    isInitDir_ = false;
    InitDir();
    return true;
}

}  // namespace Lumetta::Storages
