#pragma once
// The process's preference store behind the static calls game code knows.
//
// The store is opened at first use as "prefs.json" in DataFolder::Path(), so an
// override of the data folder must come before that. Shutdown() is the clean
// exit: it saves, waits for the disk and lets the store go. Main thread only.
//
// With the SaveWriter on, Save() is write-behind: the frame's end (EndFrame,
// run by SaveSystem) hands one snapshot to the writer thread. Flush() hands it
// over at once, FlushAndWait() also waits for the disk (focus loss, quit).

#include "engine/platform/PreferenceStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    static bool Flush();
    static bool FlushAndWait();
    static void EndFrame();
    // Saves inside a batch reach the disk together, at the last EndBatch.
    static void BeginBatch();
    static bool EndBatch();

    // Applied to the store in use and to every store opened later.
    static void SetEntryCheck(PreferenceStore::EntryCheck check);

    // Saves the current store and releases it; the next call opens the default again.
    static bool Shutdown();

    // The store in use, opening the default one if none is yet.
    static PreferenceStore& Store();
    // Replaces the store in use without saving the previous one; null returns to
    // the default store at the next call.
    static void SetStore(std::shared_ptr<PreferenceStore> store);
    // Switches to the store kept in `directory` (created when missing).
    static void UseStoreAt(const std::string& directory);
};

}  // namespace engine
