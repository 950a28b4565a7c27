#pragma once
// A key-value store of text, integer and real values kept in one JSON file.
//
// Writes stay in memory until Save(). A save replaces the file atomically (see
// Files::WriteAllText), so a crash leaves the previous or the new store, never a
// mix. With the SaveWriter on, Save() only asks for a write: the frame's end
// (EndFrame) or Flush() hands one snapshot of the store to the writer thread,
// so any number of saves in a frame cost one write and none waits for the disk.
//
// Last-good backup: the file read whole at open is copied to "<file>.bak" just
// before the store first writes over it, so the backup is always a copy that
// was read back successfully. A file that cannot be read or parsed, holds more
// than the size limit, or is not a regular file is renamed aside with a UTC
// timestamp and the store is restored from the backup, with one message; only
// when the backup is bad too does it start empty (the bad backup is kept aside
// as well). An entry check (see SetEntryCheck) finds single damaged entries,
// which are restored from the backup's copy when that one is good.
//
// Each value keeps its type: reading a key as another type gives the default.
// The store has a size limit measured as the length of its compact JSON text;
// a Set that would grow the store past it is refused. Not thread-safe: use it
// from the main thread.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    enum class ValueType { None, String, Int, Float };

    static constexpr size_t kDefaultSizeLimit = 1024 * 1024;

    // A store that lives only in memory; Save() succeeds without touching disk.
    PreferenceStore();
    // Opens (or starts) the store kept in `filePath`, loading it at once.
    explicit PreferenceStore(std::string filePath, size_t sizeLimit = kDefaultSizeLimit);

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Each Set returns false, stores nothing and logs an error when it is refused:
    // over the size limit, text that is not valid UTF-8, or a float that JSON
    // cannot hold (NaN, infinity).
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    bool HasKey(std::string_view key) const;
    ValueType TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file when it changed since the last save. False
    // when the write failed (logged; the changes stay pending), and for the rest
    // of the run when a damaged file found at open could not be moved aside.
    // With the SaveWriter on, it asks for a write at the frame's end instead.
    bool Save();
    // Hands the changes to the writer now (or writes them, writer off); for
    // the moments when losing the last frames would cost the player.
    bool Flush();
    // The frame's end: a write that Save() asked for is handed over.
    void EndFrame();
    bool SaveRequested() const { return saveRequested_; }
    // Between the two, Save() only asks; the last EndBatch flushes once, so
    // the changes made in between reach the disk together or not at all.
    void BeginBatch() { ++batchDepth_; }
    bool EndBatch();

    // Tells whether a stored text entry is readable; returns what is wrong
    // with it, or nothing. Entries that fail are replaced by the backup's
    // copy when that one passes. Runs over the store at once and at every
    // later open of this object's file through PlayerPrefs.
    using EntryCheck = std::function<std::optional<std::string>(std::string_view key, std::string_view value)>;
    void SetEntryCheck(EntryCheck check);
    // The backup's copy of a text entry, put back into the store when it
    // passes the entry check; none when the backup has no good copy.
    std::optional<std::string> RestoreFromBackup(std::string_view key);
    // The backup's text entry as it was at open, checked or not.
    std::optional<std::string> BackupString(std::string_view key) const;
    std::string BackupPath() const { return filePath_ + ".bak"; }

    const std::string& FilePath() const { return filePath_; }
    bool IsInMemory() const { return filePath_.empty(); }
    bool HasUnsavedChanges() const { return dirty_; }
    // Completed Save() calls, written or not (tests check that a flush was asked for).
    size_t SaveCount() const { return saveCount_; }

    size_t SizeLimit() const { return sizeLimit_; }
    void SetSizeLimit(size_t bytes) { sizeLimit_ = bytes; }
    // Length of the store's compact JSON text.
    size_t StoredSize() const;

    std::vector<std::string> Keys() const;
    size_t KeyCount() const { return values_.size(); }

private:
    using Value = std::variant<std::string, int, float>;

    using Values = std::map<std::string, Value, std::less<>>;

    bool Put(std::string_view key, Value value);
    void Load();
    // The entries of a store file, or what is wrong with it in `problem`.
    std::optional<Values> ReadFile(const std::string& path, std::string& problem) const;
    // Renames a damaged file aside; the new name, or empty (errno-based reason in `reason`).
    static std::string MoveAside(const std::string& path, std::string& reason);
    void RestoreEntries();
    bool Write();
    static std::string Serialize(const Values& values);
    static std::string EntryText(std::string_view key, const Value& value);
    static size_t EntrySize(std::string_view key, const Value& value);
    // Rebuilds texts_ and entriesSize_ from values_.
    void ResetTexts();
    // The store's compact JSON text, from texts_.
    std::string JoinedText() const;

    std::string filePath_;
    Values values_;
    // The file as read at open (entries restored since patched in), to become
    // the backup before the first write; none when nothing good was read.
    std::optional<Values> lastGood_;
    bool backupWritten_ = false;
    // The backup as it was at open, for restoring single entries.
    std::optional<Values> backup_;
    EntryCheck entryCheck_;
    bool saveRequested_ = false;
    int batchDepth_ = 0;
    size_t sizeLimit_ = kDefaultSizeLimit;
    // Each entry's compact JSON text ("key":value), kept in step with values_.
    std::map<std::string, std::string, std::less<>> texts_;
    size_t entriesSize_ = 0;  // sum of EntrySize over values_
    size_t saveCount_ = 0;
    bool dirty_ = false;
    // Set when a damaged file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace engine
