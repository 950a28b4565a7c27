#pragma once
// A key-value store of text, integer and real values kept in one JSON file.
//
// Writes stay in memory until Save(). A save replaces the file atomically (see
// Files::WriteAllText), so a crash leaves the previous or the new store, never a
// mix. A file that cannot be read or parsed is renamed aside with a timestamp,
// reported once, and the store starts empty; the bad copy is never overwritten.
//
// Each value keeps its type: reading a key as another type gives the default.
// The store has a size limit measured as the length of its compact JSON text;
// a Set that would grow the store past it is refused. Not thread-safe: use it
// from the main thread.

#include <cstddef>
#include <functional>
#include <map>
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
    bool Save();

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

    bool Put(std::string_view key, Value value);
    void Load();
    void MoveAside(const std::string& problem);
    static size_t EntrySize(std::string_view key, const Value& value);

    std::string filePath_;
    std::map<std::string, Value, std::less<>> values_;
    size_t sizeLimit_ = kDefaultSizeLimit;
    size_t entriesSize_ = 0;  // sum of EntrySize over values_
    size_t saveCount_ = 0;
    bool dirty_ = false;
    // Set when a damaged file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace engine
