#include "services/app/EncryptedPrefs.h"

#include <filesystem>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/app/CipherSettings.h"
#include "services/app/NumberText.h"

namespace Lumetta::IOUtility {
namespace {

// Stored keys found damaged this run, with the stored text that was damaged.
std::set<std::pair<std::string, std::string>>& Reported() {
    static std::set<std::pair<std::string, std::string>> reported;
    return reported;
}
std::set<std::string>& DamagedKeys() {
    // Holds the entries that count as damaged now; a write or delete takes them out, while the set
    // of reported pairs keeps its memory so the same text is not logged twice.
    static std::set<std::string> keys;
    return keys;
}

// Adds the stored pair to the file of damaged entries beside the store's file.
// Returns the file's path, or empty when nothing could be kept.
std::string KeepAside(const std::string& storedKey, const std::string& storedValue, const std::string& problem) {
    const engine::PreferenceStore& store = engine::PlayerPrefs::Store();
    // A store in memory has no file, so there is no folder to keep the copy in.
    if (store.IsInMemory()) return {};
    const std::string folder = std::filesystem::path(store.FilePath()).parent_path().string();
    const std::string path = engine::Files::Combine(folder, EncryptedPrefs::DamagedEntriesFileName);

    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    if (auto text = engine::Files::ReadAllText(path)) {
        try {
            auto parsed = nlohmann::ordered_json::parse(*text);
            if (parsed.is_array()) entries = std::move(parsed);
        } catch (const nlohmann::json::exception&) {
            // An unreadable list of damaged entries is started again; the old one is kept.
            std::error_code ec;
            // The form with an error code does not throw, so a failed rename cannot turn a damaged
            // setting into a crash.
            std::filesystem::rename(path, path + ".old", ec);
        }
    }
    // The list is a file on disk like any other: a member of another kind is no match, not an error.
    auto holds = [](const nlohmann::ordered_json& e, const char* name, const std::string& text) {
        const auto it = e.find(name);
        return it != e.end() && *it == text;
    };
    // The set of reported pairs lasts only for a run, so this search keeps a later run from adding
    // the same entry again.
    for (const auto& e : entries)
        if (e.is_object() && holds(e, "storedKey", storedKey) && holds(e, "storedValue", storedValue)) return path;
    // nlohmann reads a list of pairs that start with strings as an object, so this appends one
    // object with three members.
    entries.push_back({{"storedKey", storedKey}, {"storedValue", storedValue}, {"problem", problem}});
    std::string error;
    // The problem text may quote the damaged bytes, which need not be UTF-8.
    const std::string text = entries.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!engine::Files::WriteAllText(path, text, &error)) {
        engine::Log::Error("EncryptedPrefs: could not keep a copy of a damaged entry in '" + path + "': " + error);
        return {};
    }
    return path;
}

void ReportDamaged(std::string_view key, const std::string& storedKey, const std::string& storedValue,
                   const std::string& problem) {
    // Marked before the repeat test, so an entry that shows the same damaged text again still
    // counts as damaged even though nothing more is logged.
    DamagedKeys().insert(storedKey);
    // The pair is the measure: the same key with another damaged text is reported and kept anew.
    if (!Reported().insert({storedKey, storedValue}).second) return;
    const std::string kept = KeepAside(storedKey, storedValue, problem);
    engine::Log::Error("EncryptedPrefs: the saved entry \"" + std::string(key) + "\" cannot be read (" + problem +
                       "); the default is used and the entry is left as it is" +
                       (kept.empty() ? std::string(".") : "; a copy is kept in '" + kept + "'."));
}

bool Write(std::string_view key, std::string_view valueText) {
    EncryptedPrefs::InstallEntryCheck();
    const Enc& enc = EncryptedPrefs::enc();
    const std::string storedKey = enc.EncryptString(key);
    if (DamagedKeys().erase(storedKey))
        engine::Log::Warning("EncryptedPrefs: the damaged entry \"" + std::string(key) + "\" is replaced by a new value");
    return engine::PlayerPrefs::SetString(storedKey, enc.EncryptString(valueText));
}

}  // namespace

std::optional<std::string> EncryptedPrefs::CheckEntry(std::string_view storedKey, std::string_view storedValue) {
    const std::optional<std::string> key = enc().DecryptString(storedKey);
    if (!key) return std::nullopt;  // not an entry of this facade
    std::string problem;
    if (storedValue.empty() || enc().DecryptString(storedValue, &problem)) return std::nullopt;
    return "the saved entry \"" + *key + "\" cannot be read (" + problem + ")";
}

void EncryptedPrefs::InstallEntryCheck() {
    static const bool installed = [] {
        engine::PlayerPrefs::SetEntryCheck(&EncryptedPrefs::CheckEntry);
        return true;
    }();
    (void)installed;
}

std::optional<std::string> EncryptedPrefs::BackupText(std::string_view key) {
    const engine::PreferenceStore& store = engine::PlayerPrefs::Store();
    const std::optional<std::string> stored = store.BackupString(enc().EncryptString(key));
    if (!stored || stored->empty()) return std::nullopt;
    return enc().DecryptString(*stored);
}

void EncryptedPrefs::RestoreFromBackup(std::string_view key, const std::string& problem) {
    engine::PreferenceStore& store = engine::PlayerPrefs::Store();
    const std::string storedKey = enc().EncryptString(key);
    if (!store.RestoreFromBackup(storedKey)) return;
    DamagedKeys().erase(storedKey);
    store.Save();
    engine::Log::Error("EncryptedPrefs: the saved entry \"" + std::string(key) + "\" cannot be read (" + problem +
                       "); restored it from the backup '" + store.BackupPath() + "'.");
}

bool EncryptedPrefs::Flush(bool wait) {
    return wait ? engine::PlayerPrefs::FlushAndWait() : engine::PlayerPrefs::Flush();
}

bool EncryptedPrefs::Commit(const std::function<void()>& changes) {
    engine::PlayerPrefs::BeginBatch();
    try {
        if (changes) changes();
    } catch (...) {
        engine::PlayerPrefs::EndBatch();
        throw;
    }
    return engine::PlayerPrefs::EndBatch();
}

const Enc& EncryptedPrefs::enc() {
    // Made on first use and shared by all calls, so the costly key derivation runs once.
    static const Enc cipher(CipherSettings::PrefsPass(), CipherSettings::PrefsSalt());
    return cipher;
}

std::string EncryptedPrefs::StoredKey(std::string_view key) { return enc().EncryptString(key); }

// After this the next read of a damaged entry is logged again, but KeepAside finds the copy
// already in its file and adds no second one.
void EncryptedPrefs::ResetDamageReports() {
    Reported().clear();
    DamagedKeys().clear();
}

std::optional<std::string> EncryptedPrefs::ReadText(std::string_view key, ReadStatus& status) {
    InstallEntryCheck();
    const std::string storedKey = enc().EncryptString(key);
    const std::string stored = engine::PlayerPrefs::GetString(storedKey, "");
    if (stored.empty()) {
        status = ReadStatus::Missing;
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> text = enc().DecryptString(stored, &problem);
    if (!text) {
        if (std::optional<std::string> backup = BackupText(key)) {
            RestoreFromBackup(key, problem);
            status = ReadStatus::Ok;
            return backup;
        }
        status = ReadStatus::Damaged;
        ReportDamaged(key, storedKey, stored, problem);
        return std::nullopt;
    }
    status = ReadStatus::Ok;
    return text;
}

// For entries that decipher well but whose content the caller cannot parse. They take the same
// path as a failed decipher: one log line, one kept copy and a warning at the next write.
void EncryptedPrefs::ReportUnparsedRecord(std::string_view key, std::string_view problem) {
    const std::string storedKey = enc().EncryptString(key);
    ReportDamaged(key, storedKey, engine::PlayerPrefs::GetString(storedKey, ""),
                  "its record does not parse: " + std::string(problem));
}

bool EncryptedPrefs::SetEncryptedInt(std::string_view key, int value) { return Write(key, NumberText::FormatInt(value)); }
bool EncryptedPrefs::SetEncryptedFloat(std::string_view key, float value) {
    return Write(key, NumberText::FormatFloat(value));
}
// Stored as one of two fixed words, which LoadEncryptedBool compares with; changing them would
// alter how saved entries read.
bool EncryptedPrefs::SetEncryptedBool(std::string_view key, bool value) {
    return Write(key, value ? TrueString : FalseString);
}
bool EncryptedPrefs::SetEncryptedString(std::string_view key, std::string_view value) { return Write(key, value); }

bool EncryptedPrefs::Save() { return engine::PlayerPrefs::Save(); }

bool EncryptedPrefs::SaveEncryptedInt(std::string_view key, int value) {
    const bool set = SetEncryptedInt(key, value);
    // Save stands first so that it runs even if the set failed, and earlier changes still get
    // written. The result is true only if both worked.
    return Save() && set;
}
bool EncryptedPrefs::SaveEncryptedFloat(std::string_view key, float value) {
    const bool set = SetEncryptedFloat(key, value);
    return Save() && set;
}
bool EncryptedPrefs::SaveEncryptedBool(std::string_view key, bool value) {
    const bool set = SetEncryptedBool(key, value);
    return Save() && set;
}
bool EncryptedPrefs::SaveEncryptedString(std::string_view key, std::string_view value) {
    const bool set = SetEncryptedString(key, value);
    return Save() && set;
}

int EncryptedPrefs::LoadEncryptedInt(std::string_view key, int defaultValue, ReadStatus* status) {
    // ReadText needs somewhere to put the status, while the caller's pointer may be null.
    ReadStatus read;
    const std::optional<std::string> text = ReadText(key, read);
    if (status) *status = read;
    if (!text) return defaultValue;
    // The status describes only the decipher step: a text such as "abc" gives the default here
    // while the status stays Ok.
    return NumberText::ParseInt(*text).value_or(defaultValue);
}

float EncryptedPrefs::LoadEncryptedFloat(std::string_view key, float defaultValue, ReadStatus* status) {
    ReadStatus read;
    const std::optional<std::string> text = ReadText(key, read);
    if (status) *status = read;
    if (!text) return defaultValue;
    return NumberText::ParseFloat(*text).value_or(defaultValue);
}

bool EncryptedPrefs::LoadEncryptedBool(std::string_view key, bool defaultValue, ReadStatus* status) {
    ReadStatus read;
    const std::optional<std::string> text = ReadText(key, read);
    if (status) *status = read;
    // An entry that holds the empty text gives the default, although its status is Ok.
    if (!text || text->empty()) return defaultValue;
    // Any text other than the true word reads as false, not as the default.
    return *text == TrueString;
}

std::string EncryptedPrefs::LoadEncryptedString(std::string_view key, std::string_view defaultValue,
                                                ReadStatus* status) {
    ReadStatus read;
    std::optional<std::string> text = ReadText(key, read);
    if (status) *status = read;
    // An entry holding the empty text reads as that text: only an absent one gives the default.
    if (!text) return std::string(defaultValue);
    return std::move(*text);
}

// Makes sure an entry exists after the first load: a missing one is written with the default, and
// a readable one is written again with the value just read.
int EncryptedPrefs::LoadAndSaveEncryptedInt(std::string_view key, int defaultValue, ReadStatus* status) {
    ReadStatus read;
    const int value = LoadEncryptedInt(key, defaultValue, &read);
    if (status) *status = read;
    // A damaged entry is not overwritten, since saving the default would destroy the stored text
    // that the damage report promises to leave alone.
    if (read != ReadStatus::Damaged) SaveEncryptedInt(key, value);
    return value;
}

float EncryptedPrefs::LoadAndSaveEncryptedFloat(std::string_view key, float defaultValue, ReadStatus* status) {
    ReadStatus read;
    const float value = LoadEncryptedFloat(key, defaultValue, &read);
    if (status) *status = read;
    if (read != ReadStatus::Damaged) SaveEncryptedFloat(key, value);
    return value;
}

bool EncryptedPrefs::LoadAndSaveEncryptedBool(std::string_view key, bool defaultValue, ReadStatus* status) {
    ReadStatus read;
    const bool value = LoadEncryptedBool(key, defaultValue, &read);
    if (status) *status = read;
    if (read != ReadStatus::Damaged) SaveEncryptedBool(key, value);
    return value;
}

std::string EncryptedPrefs::LoadAndSaveEncryptedString(std::string_view key, std::string_view defaultValue,
                                                       ReadStatus* status) {
    ReadStatus read;
    std::string value = LoadEncryptedString(key, defaultValue, &read);
    if (status) *status = read;
    // An empty value is not written, so a missing entry with an empty default stays missing. The
    // other three types have no such exception.
    if (read != ReadStatus::Damaged && !value.empty()) SaveEncryptedString(key, value);
    return value;
}

void EncryptedPrefs::DeleteEncryptedKey(std::string_view key) {
    const std::string storedKey = enc().EncryptString(key);
    // Without this, a later write to the same name would warn about replacing an entry that is
    // already gone.
    DamagedKeys().erase(storedKey);
    engine::PlayerPrefs::DeleteKey(storedKey);
}

void EncryptedPrefs::DeleteAll() {
    // Only the marks of current damage go; the memory of what was reported stays until
    // ResetDamageReports.
    DamagedKeys().clear();
    engine::PlayerPrefs::DeleteAll();
}

// Asks for the name only and deciphers no value, so a damaged entry still counts as present.
bool EncryptedPrefs::HasEncryptedKey(std::string_view key) {
    return engine::PlayerPrefs::HasKey(enc().EncryptString(key));
}

}  // namespace Lumetta::IOUtility
