/*
 * Keeps an ordered list of text pairs with a hash index over it, and mirrors it to an object
 * storage. Put and Remove change the list and call MarkChanged, which sets the dirty flag and,
 * with auto-save on, calls Save. Save copies entries_ into the parallel arrays that Fields
 * exposes; Load goes the other way and rebuilds list and index. Each index_ value must stay the
 * position of its key in entries_.
 */
#include "services/app/KeyValueStore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/app/KeyValueStoreRepository.h"

namespace Lumetta::Storages {
namespace {

std::unique_ptr<KeyValueStoreRepository>& RepoSlot() {
    static std::unique_ptr<KeyValueStoreRepository> repo;
    return repo;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

KeyValueStore::KeyValueStore(std::string key, ObjectStorage* storage)
    : key_(std::move(key)), storage_(storage), autoSave_(true) {}

KeyValueStore& KeyValueStore::Get(std::string_view key) { return Repo().Get(key); }

IKeyValueStoreRepository& KeyValueStore::Repo() {
    auto& repo = RepoSlot();
    if (!repo) repo = std::make_unique<KeyValueStoreRepository>(ObjectStorage::DefaultShared());
    return *repo;
}

// Get returns references to stores the repository owns, so none of them may be used after this.
void KeyValueStore::ResetRepo() { RepoSlot().reset(); }

std::optional<bool> KeyValueStore::ParseBool(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

const std::string* KeyValueStore::Find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    // Points into entries_, so it is good only until the next change to the map.
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void KeyValueStore::Put(std::string_view key, std::string text) {
    auto it = index_.find(std::string(key));
    if (it != index_.end()) {
        // A replaced value keeps its key's place in the order. Storing the same text again still
        // counts as a change.
        entries_[it->second].second = std::move(text);
    } else {
        // The size is read before the append, so it is the position the new pair is about to take.
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(text));
    }
    MarkChanged();
}

void KeyValueStore::MarkChanged() {
    isDirty_ = true;
    if (autoSave_) Save();
}

void KeyValueStore::ReportUnconverted(std::string_view key) const {
    engine::Log::Warning("KVS:" + key_ + ": the value of \"" + std::string(key) + "\" is not of the type asked for");
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const std::string* text = Find(key);
    if (!text) return defaultValue;
    // Unlike the Get template, a text that does not parse falls back without a log entry.
    return NumberText::ParseInt(*text).value_or(defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* text = Find(key);
    if (!text) return defaultValue;
    return NumberText::ParseFloat(*text).value_or(defaultValue);
}

bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) const {
    const std::string* text = Find(key);
    if (!text) return defaultValue;
    return ParseBool(*text).value_or(defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = Find(key);
    return text ? *text : std::string(defaultValue);
}

bool KeyValueStore::Remove(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    index_.clear();
    // Erasing shifts the later pairs: removing position 1 of four moves 2 and 3 to 1 and 2, so the
    // index is rebuilt.
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    MarkChanged();
    return true;
}

void KeyValueStore::RemoveAll() {
    engine::Log::Info("Remove all keys of KVS:" + key_);
    entries_.clear();
    index_.clear();
    if (storage_) storage_->Remove(key_);
    // Cleared directly, not through MarkChanged, which with auto-save on would write an empty
    // record right after the removal.
    isDirty_ = false;
}

// A nested call finds auto-save off and takes the second branch: it saves at its own end and
// leaves the flag alone, and the outer Save then writes only if something changed since.
void KeyValueStore::SetMultiKeysScope(const std::function<void()>& scope) {
    if (autoSave_) {
        autoSave_ = false;
        if (scope) scope();
        Save();
        autoSave_ = true;
    } else {
        if (scope) scope();
        Save();
    }
}

bool KeyValueStore::Save() {
    // Comes before the storage check, so an unchanged store in memory reports success and only a
    // changed one reports false.
    if (!isDirty_) return true;
    if (!storage_) return false;  // a store in memory has nowhere to go
    keys_.clear();
    values_.clear();
    for (const auto& [k, v] : entries_) {
        keys_.push_back(k);
        values_.push_back(v);
    }
    // On failure the store stays dirty, so a later Save tries again.
    if (!storage_->Save(key_, *this)) return false;
    isDirty_ = false;
    return true;
}

void KeyValueStore::Load() {
    if (isDirty_) engine::Log::Warning("KVS:" + key_ + " is marked dirty");
    if (storage_ && storage_->Overwrite(key_, *this)) {
        if (keys_.size() != values_.size())
            engine::Log::Warning("KVS:" + key_ + " holds " + std::to_string(keys_.size()) + " keys and " +
                                 std::to_string(values_.size()) + " values; the unpaired ones are dropped");
        entries_.clear();
        index_.clear();
        const size_t n = std::min(keys_.size(), values_.size());
        for (size_t i = 0; i < n; ++i) {
            auto it = index_.find(keys_[i]);
            if (it != index_.end()) {
                // A repeated key keeps its first place but takes the last value: keys a, b, a with
                // values 1, 2, 3 give a=3, b=2.
                entries_[it->second].second = values_[i];
            } else {
                index_.emplace(keys_[i], entries_.size());
                entries_.emplace_back(keys_[i], values_[i]);
            }
        }
    }
    isDirty_ = false;
}

// The result is a copy in map order, so a caller can remove keys while walking it.
std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

}  // namespace Lumetta::Storages
