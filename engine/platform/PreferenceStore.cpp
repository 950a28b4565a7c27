/*
 * Holds typed preferences in memory, each beside its ready-made JSON text, and saves them as one
 * JSON object. Setters go through Put, which keeps values, texts and the running size in step.
 * Save either writes at once or leaves a request that Flush, EndBatch or EndFrame carries out, and
 * Write submits the backup before the file. Load runs in the constructor and falls back to the
 * backup when the file is damaged. An entry check set later can bring back single entries from
 * that same backup.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/SaveWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The type survives a round trip because the JSON form differs: the int 1 is written as 1 and the
// float 1 as 1.0, which ReadFile takes for a float again. Widening to double loses nothing.
json ToJson(const std::variant<std::string, int, float>& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<int>(&value)) return *i;
    return static_cast<double>(std::get<float>(value));
}

// nlohmann prefixes its messages with "[json.exception.x.n] "; the rest reads well.
std::string JsonMessage(const std::exception& e) {
    std::string text = e.what();
    if (!text.empty() && text[0] == '[') {
        size_t close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}

// A key as JSON writes it: quoted, control characters escaped, bad bytes replaced.
std::string Quoted(std::string_view key) {
    // The replace handler keeps dump from throwing on bad UTF-8, so Put can name the very key it
    // refuses.
    return json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// UTC, as every other "-corrupt-" name of the game.
std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string filePath, size_t sizeLimit)
    : filePath_(std::move(filePath)), sizeLimit_(sizeLimit) {
    Load();
}

// dump throws on text that is not valid UTF-8; Put relies on that to refuse such keys and values.
std::string PreferenceStore::EntryText(std::string_view key, const Value& value) {
    return json(std::string(key)).dump() + ':' + ToJson(value).dump();
}

size_t PreferenceStore::EntrySize(std::string_view key, const Value& value) {
    // Compact form: "key":value plus the comma that separates it from the next.
    return EntryText(key, value).size() + 1;
}

// Needed after values_ is replaced as a whole, since Put and DeleteKey adjust texts_ and
// entriesSize_ one entry at a time.
void PreferenceStore::ResetTexts() {
    texts_.clear();
    entriesSize_ = 0;
    for (const auto& [key, value] : values_) {
        std::string text = EntryText(key, value);
        entriesSize_ += text.size() + 1;
        texts_.emplace(key, std::move(text));
    }
}

std::string PreferenceStore::JoinedText() const {
    std::string text;
    text.reserve(StoredSize());
    text += '{';
    for (const auto& [key, entry] : texts_) {
        // A size above 1 means an entry already follows the opening brace.
        if (text.size() > 1) text += ',';
        text += entry;
    }
    text += '}';
    return text;
}

size_t PreferenceStore::StoredSize() const {
    // Two braces plus the entries, less the comma counted for the last one. For {"a":5,"b":7} each
    // entry counts 6, so 2 + 12 - 1 = 13; an empty store takes 2.
    return 2 + entriesSize_ - (values_.empty() ? 0 : 1);
}

// The text is built and both checks are made before anything changes, so a refused value leaves
// the store as it was.
bool PreferenceStore::Put(std::string_view key, Value value) {
    std::string text;
    try {
        text = EntryText(key, value);
    } catch (const json::exception&) {
        Log::Error("Preference " + Quoted(key) + " not stored: its key or text is not valid UTF-8");
        return false;
    }
    const size_t newEntry = text.size() + 1;
    auto it = values_.find(key);
    auto old = texts_.find(key);
    const size_t oldEntry = old == texts_.end() ? 0 : old->second.size() + 1;
    // The size after the change: with {"a":5} stored, entriesSize_ is 6, and setting a to 123
    // gives 2 + 6 + 8 - 6 - 1 = 9, the length of {"a":123}. The additions come first, so the
    // unsigned sum does not dip below zero.
    const size_t newSize = 2 + entriesSize_ + newEntry - oldEntry - 1;
    // Shrinking writes stay allowed, so a store loaded over the limit can still be trimmed.
    if (newEntry > oldEntry && newSize > sizeLimit_) {
        Log::Error("Preference " + Quoted(key) + " not stored: the store would grow to " +
                   std::to_string(newSize) + " bytes, over its limit of " + std::to_string(sizeLimit_));
        return false;
    }
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    if (old == texts_.end())
        texts_.emplace(std::string(key), std::move(text));
    else
        old->second = std::move(text);
    entriesSize_ += newEntry;
    entriesSize_ -= oldEntry;
    dirty_ = true;
    return true;
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Put(key, std::string(value));
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Put(key, value); }

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity. The library would write null, and ReadFile refuses a
    // whole file over one such entry.
    if (!std::isfinite(value)) {
        Log::Error("Preference " + Quoted(key) + " not stored: " + std::to_string(value) +
                   " cannot be saved (only finite numbers)");
        return false;
    }
    return Put(key, value);
}

// An entry of another type counts as absent here and in the other getters: nothing is converted,
// so GetFloat on a stored int gives the default.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

PreferenceStore::ValueType PreferenceStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return ValueType::None;
    // The cases follow the order of the variant's alternatives, string, int, float, and must
    // change with it.
    switch (it->second.index()) {
        case 0: return ValueType::String;
        case 1: return ValueType::Int;
        default: return ValueType::Float;
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The entry's comma leaves the running size together with its text, matching what Put added.
    if (auto text = texts_.find(key); text != texts_.end()) {
        entriesSize_ -= text->second.size() + 1;
        texts_.erase(text);
    }
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    texts_.clear();
    entriesSize_ = 0;
    dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// Builds the text from the values alone. Write uses it for the backup, whose values have no kept
// texts.
std::string PreferenceStore::Serialize(const Values& values) {
    json document = json::object();
    for (const auto& [key, value] : values) document[key] = ToJson(value);
    return document.dump();
}

// True can mean that the save is merely noted. Inside a batch or with the writer on, the request
// waits: with one batch open, Save sets saveRequested_, and EndBatch brings the depth to 0 and
// calls Flush.
bool PreferenceStore::Save() {
    // With nothing to write, the call still counts as a save and drops any waiting request.
    if (IsInMemory() || !dirty_) {
        dirty_ = false;
        saveRequested_ = false;
        ++saveCount_;
        return true;
    }
    // The one copy of a damaged store is still where this store would write.
    if (saveBlocked_) return false;
    if (batchDepth_ > 0 || SaveWriter::Get().Enabled()) {
        saveRequested_ = true;
        ++saveCount_;
        return true;
    }
    if (!Write()) return false;
    ++saveCount_;
    return true;
}

// Writes even while a batch is open. The request is cleared first, so after a failed write
// EndFrame does not try again each frame; dirty_ stays set, and the next Save or Flush picks the
// changes up.
bool PreferenceStore::Flush() {
    saveRequested_ = false;
    if (IsInMemory() || !dirty_) return true;
    if (saveBlocked_) return false;
    return Write();
}

bool PreferenceStore::EndBatch() {
    // Batches nest, and an EndBatch without a BeginBatch leaves the depth at 0.
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ > 0 || !saveRequested_) return true;
    return Flush();
}

void PreferenceStore::EndFrame() {
    if (saveRequested_ && batchDepth_ == 0) Flush();
}

// True means the writer accepted the text. A failure on the way leaves dirty_ set, so the changes
// still count as unsaved.
bool PreferenceStore::Write() {
    // Each entry's text is kept from its Set: the frame only joins them.
    std::string text = JoinedText();
    std::string error;
    const std::string dir = fs::path(filePath_).parent_path().string();
    SaveWriter& writer = SaveWriter::Get();
    // With the writer on, its thread makes the folder: the frame stays off the file system.
    if (!writer.Enabled() && !dir.empty() && !Files::CreateDirectory(dir, &error)) {
        Log::Error("Preference store '" + filePath_ + "' not saved: " + error);
        return false;
    }
    // The copy read at open becomes the backup before the file is first replaced.
    if (lastGood_ && !backupWritten_) {
        std::string backup;
        try {
            backup = Serialize(*lastGood_);
        } catch (const json::exception& e) {
            Log::Error("Preference store '" + filePath_ + "' not saved: its backup could not be written: " + JsonMessage(e));
            return false;
        }
        if (!writer.Submit(BackupPath(), std::move(backup), &error)) {
            Log::Error("Preference store '" + filePath_ + "' not saved: its backup could not be written: " + error);
            return false;
        }
        backupWritten_ = true;
    }
    if (!writer.Submit(filePath_, std::move(text), &error)) {
        Log::Error("Preference store '" + filePath_ + "' not saved: " + error);
        return false;
    }
    dirty_ = false;
    saveRequested_ = false;
    return true;
}

// Reads all or nothing: one bad entry refuses the whole file, so the caller can turn to the backup
// instead of going on with a part. The problem text is worded to follow "is damaged:" in Load's
// message.
std::optional<PreferenceStore::Values> PreferenceStore::ReadFile(const std::string& path, std::string& problem) const {
    std::string readError;
    std::optional<std::string> text = Files::ReadAllText(path, &readError);
    if (!text) {
        problem = "it cannot be read (" + readError + ")";
        return std::nullopt;
    }
    // Far over the limit is refused unparsed; near it, the compact size decides below.
    if (text->size() / 4 > sizeLimit_) {
        problem = "it holds " + std::to_string(text->size()) + " bytes, over its limit of " + std::to_string(sizeLimit_);
        return std::nullopt;
    }
    json document;
    try {
        document = json::parse(*text);
    } catch (const json::exception& e) {
        problem = "it is not valid JSON (" + JsonMessage(e) + ")";
        return std::nullopt;
    }
    if (!document.is_object()) {
        problem = "it holds " + std::string(document.type_name()) + ", not an object";
        return std::nullopt;
    }
    Values loaded;
    size_t size = 2;
    for (const auto& [key, item] : document.items()) {
        Value value;
        if (item.is_string()) {
            value = item.get<std::string>();
        } else if (item.is_number_integer()) {
            // The parser keeps non-negative integers as unsigned, so these are compared unsigned:
            // 18446744073709551615 read as a signed 64-bit value would be -1 and seem to fit.
            // 3000000000 is refused too, being above 2147483647.
            const bool fits = item.is_number_unsigned()
                                  ? item.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : item.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        item.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) {
                problem = "entry \"" + key + "\" holds an integer out of range";
                return std::nullopt;
            }
            value = static_cast<int>(item.get<std::int64_t>());
        } else if (item.is_number_float()) {
            const double d = item.get<double>();
            // Tested before the cast, because converting a double beyond float's range, such as
            // 1e39, is undefined. The negated form also refuses NaN.
            if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
                problem = "entry \"" + key + "\" holds a number out of range";
                return std::nullopt;
            }
            value = static_cast<float>(d);
        } else {
            problem = "entry \"" + key + "\" holds " + std::string(item.type_name()) + ", not text or a number";
            return std::nullopt;
        }
        size += EntrySize(key, value);
        loaded.emplace(key, std::move(value));
    }
    // Measured as saved (compact), since a file may hold spaces the store drops.
    if (size - (loaded.empty() ? 0 : 1) > sizeLimit_) {
        problem = "its entries take " + std::to_string(size - 1) + " bytes, over its limit of " + std::to_string(sizeLimit_);
        return std::nullopt;
    }
    return loaded;
}

// Gives the new path, or an empty string with the system's message in reason when the rename
// fails.
std::string PreferenceStore::MoveAside(const std::string& path, std::string& reason) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    // rename would replace an existing file without a word, so a free name is sought first: the
    // base, then the base with -2, -3 and so on. symlink_status does not follow links, so a
    // dangling link also counts as taken.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    reason = std::strerror(errno);
    return {};
}

void PreferenceStore::Load() {
    const fs::path path(filePath_);
    std::error_code ec;

    // Temporary files of saves that a crash interrupted; the rename is the commit,
    // so none of them holds anything the store lacks.
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    Files::SweepTempFiles(dir.string(), path.filename().string());
    Files::SweepTempFiles(dir.string(), fs::path(BackupPath()).filename().string());

    const std::string backupPath = BackupPath();
    std::string backupProblem;
    const bool hasBackup = fs::exists(fs::symlink_status(backupPath, ec));
    // Read even when the main file turns out fine, because RestoreEntries and BackupString look up
    // single entries in it later.
    if (hasBackup) backup_ = ReadFile(backupPath, backupProblem);

    // A missing file means a new store: values_ stays empty even if a backup was read.
    if (!fs::exists(fs::symlink_status(path, ec))) return;

    std::string problem;
    if (std::optional<Values> loaded = ReadFile(filePath_, problem)) {
        values_ = std::move(*loaded);
        ResetTexts();
        // This copy is what the first Write of the run turns into the backup, whatever has changed
        // in values_ by then.
        lastGood_ = values_;
        return;
    }

    std::string reason;
    const std::string aside = MoveAside(filePath_, reason);
    const std::string head = "Preference store '" + filePath_ + "' is damaged: " + problem + ". ";
    const std::string kept =
        aside.empty() ? "It could not be moved aside (" + reason + "), so this run will not save over it; "
                      : "Kept it as '" + aside + "'; ";
    // The damaged file still has the store's own name, so a save would overwrite it. The flag
    // makes Save and Flush return false while there are changes to write.
    if (aside.empty()) saveBlocked_ = true;
    if (backup_) {
        values_ = *backup_;
        ResetTexts();
        // The backup stays as it is: it is the last copy known good.
        backupWritten_ = true;
        // Setting values_ directly does not mark a change, and without the mark Save would write
        // nothing.
        dirty_ = true;
        Log::Error(head + kept + "restored the last good copy from '" + backupPath + "'.");
        // With the writer on this leaves a request for EndFrame or Flush; if saving is blocked,
        // nothing is written and the restored values live in memory.
        Save();
        return;
    }
    if (hasBackup) {
        std::string backupReason;
        // The damaged backup is moved as well, since a later run that writes a backup would
        // replace it under this name.
        const std::string backupAside = MoveAside(backupPath, backupReason);
        Log::Error(head + kept + "its backup '" + backupPath + "' is damaged too (" + backupProblem + ")" +
                   (backupAside.empty() ? "" : ", kept as '" + backupAside + "'") +
                   "; started with an empty store.");
        return;
    }
    Log::Error(head + kept + "there is no backup, so it started with an empty store.");
}

void PreferenceStore::SetEntryCheck(EntryCheck check) {
    entryCheck_ = std::move(check);
    // Entries loaded before the check was set are examined now, so a check may arrive after the
    // constructor has read the file.
    RestoreEntries();
}

void PreferenceStore::RestoreEntries() {
    if (!entryCheck_) return;
    bool restored = false;
    for (auto& [key, value] : values_) {
        const auto* text = std::get_if<std::string>(&value);
        if (!text) continue;
        // The check returns a description of what is wrong, or nothing when the text is good.
        const std::optional<std::string> problem = entryCheck_(key, *text);
        if (!problem) continue;
        // This writes to values_ while the loop walks over it. The key is already there, so Put
        // replaces its value and inserts nothing, and the iteration stays valid.
        const std::optional<std::string> good = RestoreFromBackup(key);
        if (!good) continue;  // the reader reports it when it asks for it
        Log::Error("Preference store '" + filePath_ + "': " + *problem + "; restored it from '" + BackupPath() + "'.");
        restored = true;
    }
    // One save covers all the restored entries.
    if (restored) Save();
}

std::optional<std::string> PreferenceStore::BackupString(std::string_view key) const {
    if (!backup_) return std::nullopt;
    auto it = backup_->find(key);
    if (it == backup_->end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

// Gives the restored text, or nothing when the backup lacks the key, holds another type there, or
// fails the same check. Put can refuse it too, if a longer text would take the store over its
// limit.
std::optional<std::string> PreferenceStore::RestoreFromBackup(std::string_view key) {
    if (!backup_) return std::nullopt;
    auto it = backup_->find(key);
    if (it == backup_->end()) return std::nullopt;
    const auto* text = std::get_if<std::string>(&it->second);
    if (!text || (entryCheck_ && entryCheck_(key, *text))) return std::nullopt;
    const std::string good = *text;
    if (!Put(key, good)) return std::nullopt;
    // The backup-to-be must not carry the damaged copy either.
    if (lastGood_) {
        (*lastGood_)[std::string(key)] = good;
        // Already rotated with the damaged copy: rotate again at the next write.
        backupWritten_ = false;
    }
    return good;
}

}  // namespace engine
