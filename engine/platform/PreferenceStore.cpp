#include "engine/platform/PreferenceStore.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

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
    return json(std::string(key)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string filePath, size_t sizeLimit)
    : filePath_(std::move(filePath)), sizeLimit_(sizeLimit) {
    Load();
}

size_t PreferenceStore::EntrySize(std::string_view key, const Value& value) {
    // Compact form: "key":value plus the comma that separates it from the next.
    return json(std::string(key)).dump().size() + 1 + ToJson(value).dump().size() + 1;
}

size_t PreferenceStore::StoredSize() const {
    return 2 + entriesSize_ - (values_.empty() ? 0 : 1);
}

bool PreferenceStore::Put(std::string_view key, Value value) {
    size_t newEntry = 0;
    try {
        newEntry = EntrySize(key, value);
    } catch (const json::exception&) {
        Log::Error("Preference " + Quoted(key) + " not stored: its key or text is not valid UTF-8");
        return false;
    }
    auto it = values_.find(key);
    const size_t oldEntry = it == values_.end() ? 0 : EntrySize(key, it->second);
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
    if (!std::isfinite(value)) {
        Log::Error("Preference " + Quoted(key) + " not stored: " + std::to_string(value) +
                   " cannot be saved (only finite numbers)");
        return false;
    }
    return Put(key, value);
}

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
    switch (it->second.index()) {
        case 0: return ValueType::String;
        case 1: return ValueType::Int;
        default: return ValueType::Float;
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    entriesSize_ -= EntrySize(key, it->second);
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    entriesSize_ = 0;
    dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool PreferenceStore::Save() {
    if (IsInMemory() || !dirty_) {
        dirty_ = false;
        ++saveCount_;
        return true;
    }
    // The one copy of a damaged store is still where this store would write.
    if (saveBlocked_) return false;

    std::string text;
    try {
        json document = json::object();
        for (const auto& [key, value] : values_) document[key] = ToJson(value);
        text = document.dump();
    } catch (const json::exception& e) {
        Log::Error("Preference store '" + filePath_ + "' not saved: " + JsonMessage(e));
        return false;
    }
    std::string error;
    const std::string dir = fs::path(filePath_).parent_path().string();
    if ((!dir.empty() && !Files::CreateDirectory(dir, &error)) || !Files::WriteAllText(filePath_, text, &error)) {
        Log::Error("Preference store '" + filePath_ + "' not saved: " + error);
        return false;
    }
    dirty_ = false;
    ++saveCount_;
    return true;
}

void PreferenceStore::Load() {
    const fs::path path(filePath_);
    std::error_code ec;

    // Temporary files of saves that a crash interrupted; the rename is the commit,
    // so none of them holds anything the store lacks.
    const std::string tempPrefix = path.filename().string() + std::string(Files::kTempMarker);
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (const std::string& file : Files::ListFiles(dir.string()))
        if (fs::path(file).filename().string().rfind(tempPrefix, 0) == 0) Files::Delete(file);

    if (!fs::exists(fs::symlink_status(path, ec))) return;

    std::string readError;
    std::optional<std::string> text = Files::ReadAllText(filePath_, &readError);
    if (!text) return MoveAside("it cannot be read (" + readError + ")");

    json document;
    try {
        document = json::parse(*text);
    } catch (const json::exception& e) {
        return MoveAside("it is not valid JSON (" + JsonMessage(e) + ")");
    }
    if (!document.is_object()) return MoveAside("it holds " + std::string(document.type_name()) + ", not an object");

    std::map<std::string, Value, std::less<>> loaded;
    size_t size = 0;
    for (const auto& [key, item] : document.items()) {
        Value value;
        if (item.is_string()) {
            value = item.get<std::string>();
        } else if (item.is_number_integer()) {
            const bool fits = item.is_number_unsigned()
                                  ? item.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                  : item.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        item.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return MoveAside("entry \"" + key + "\" holds an integer out of range");
            value = static_cast<int>(item.get<std::int64_t>());
        } else if (item.is_number_float()) {
            const double d = item.get<double>();
            if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
                return MoveAside("entry \"" + key + "\" holds a number out of range");
            value = static_cast<float>(d);
        } else {
            return MoveAside("entry \"" + key + "\" holds " + std::string(item.type_name()) +
                             ", not text or a number");
        }
        size += EntrySize(key, value);
        loaded.emplace(key, std::move(value));
    }
    values_ = std::move(loaded);
    entriesSize_ = size;
}

void PreferenceStore::MoveAside(const std::string& problem) {
    values_.clear();
    entriesSize_ = 0;
    dirty_ = false;

    const std::string base = filePath_ + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);

    if (std::rename(filePath_.c_str(), aside.c_str()) == 0) {
        Log::Error("Preference store '" + filePath_ + "' is damaged: " + problem + ". Kept it as '" + aside +
                   "' and started with an empty store.");
        return;
    }
    const std::string reason = std::strerror(errno);
    saveBlocked_ = true;
    Log::Error("Preference store '" + filePath_ + "' is damaged: " + problem + ". It could not be moved aside (" +
               reason + "), so this run starts with an empty store and will not save over it.");
}

}  // namespace engine
