#pragma once
// A text-to-text map kept as one record of an object storage: the file's JSON
// holds "keys" and "values", two arrays of equal length in the map's order.
// Values are held as text: integers and reals in the invariant culture, bools
// as "True" and "False", texts as they are, records as their compact JSON.
//
// A store made with a key and a storage saves after every change (AutoSave);
// SetMultiKeysScope batches several changes into one write. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "services/app/NumberText.h"
#include "services/app/IKeyValueStoreRepository.h"
#include "services/app/ObjectStorage.h"

namespace Lumetta::Storages {

class KeyValueStore {
public:
    // An unsaved store that lives in memory.
    KeyValueStore() = default;
    KeyValueStore(std::string key, ObjectStorage* storage);

    // The store of `key` in the default object storage, loaded at first use.
    static KeyValueStore& Get(std::string_view key);
    // The process-wide repository over ObjectStorage::Default(), made at first use.
    static IKeyValueStoreRepository& Repo();
    // Drops the repository and its stores (tests that change the data folder).
    static void ResetRepo();

    template <class T>
    void Set(std::string_view key, const T& value) {
        Put(key, ToText(value));
    }
    void Set(std::string_view key, const char* value) { Put(key, std::string(value)); }

    // The key's text turned back into a T: texts unchanged, numbers and bools
    // by conversion, records from JSON. A missing key, or a text that does not
    // convert (logged), gives T's empty value.
    template <class T>
    T Get(std::string_view key) const {
        const std::string* text = Find(key);
        if (!text) return T{};
        std::optional<T> value = FromText<T>(*text);
        if (!value) {
            ReportUnconverted(key);
            return T{};
        }
        return std::move(*value);
    }

    // Parsed in the invariant culture; `defaultValue` when missing or not a number.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    // "True" or "False" in any case; anything else ("1" included) gives `defaultValue`.
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    // True when the key was there.
    bool Remove(std::string_view key);
    // Empties the map and deletes the store's file.
    void RemoveAll();
    // Runs `scope` with saving held back, then saves once.
    void SetMultiKeysScope(const std::function<void()>& scope);

    // Writes the store when it changed since the last save or load.
    bool Save();
    // Replaces the map with the file's content; a missing file leaves the map
    // as it is (empty for a new store), an unreadable one too (see ObjectStorage).
    void Load();

    std::vector<std::string> Keys() const;
    size_t Count() const { return entries_.size(); }

    bool autoSave() const { return autoSave_; }
    void SetAutoSave(bool autoSave) { autoSave_ = autoSave; }
    bool isDirty() const { return isDirty_; }
    const std::string& key() const { return key_; }

    // The saved form.
    void Fields(engine::FieldVisitor& v) {
        v("keys", keys_);
        v("values", values_);
    }

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
        else if constexpr (std::is_integral_v<T>) return NumberText::FormatInt(static_cast<int64_t>(value));
        else if constexpr (std::is_same_v<T, float>) return NumberText::FormatFloat(value);
        else if constexpr (std::is_floating_point_v<T>) return NumberText::FormatDouble(static_cast<double>(value));
        else if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(value));
        else if constexpr (engine::FieldRecord<T>) return engine::JsonUtility::ToJson(value);
        else static_assert(sizeof(T) == 0, "a key-value store holds numbers, bools, texts and records");
    }

    template <class T>
    static std::optional<T> FromText(const std::string& text) {
        if constexpr (std::is_same_v<T, std::string>) return text;
        else if constexpr (std::is_same_v<T, bool>) return ParseBool(text);
        else if constexpr (std::is_integral_v<T>) {
            const std::optional<int64_t> wide = NumberText::ParseInt64(text);
            if (!wide || !std::in_range<T>(*wide)) return std::nullopt;
            return static_cast<T>(*wide);
        } else if constexpr (std::is_same_v<T, float>) return NumberText::ParseFloat(text);
        else if constexpr (std::is_floating_point_v<T>) {
            const std::optional<double> wide = NumberText::ParseDouble(text);
            if (!wide) return std::nullopt;
            return static_cast<T>(*wide);
        } else if constexpr (engine::FieldRecord<T>) {
            try {
                return engine::JsonUtility::FromJson<T>(text);
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else {
            static_assert(sizeof(T) == 0, "a key-value store holds numbers, bools, texts and records");
        }
    }

    static std::optional<bool> ParseBool(std::string_view text);

private:
    const std::string* Find(std::string_view key) const;
    void Put(std::string_view key, std::string text);
    void MarkChanged();
    void ReportUnconverted(std::string_view key) const;

    std::vector<std::string> keys_;    // saved form, rebuilt before each save
    std::vector<std::string> values_;  // parallel to keys_
    std::vector<std::pair<std::string, std::string>> entries_;  // the live map, in its order
    std::unordered_map<std::string, size_t> index_;              // key -> place in entries_
    bool isDirty_ = false;
    std::string key_;
    ObjectStorage* storage_ = nullptr;
    bool autoSave_ = false;
};

}  // namespace Lumetta::Storages
