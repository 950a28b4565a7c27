#pragma once
// The app's persistent data folder, where saved progress lives.
//
// Chosen in this order: the override (the runner's --data-dir), the
// DROPSTRIKE_DATA_DIR environment variable, $XDG_DATA_HOME/dropstrike, and
// ~/.local/share/dropstrike. The folder is created the first time Path() is read.

#include <string>

namespace engine {

class DataFolder {
public:
    static std::string Path();

    // Takes effect at the next Path(); an empty path clears it.
    static void SetOverride(std::string path);
    static void ClearOverride();

    // Forgets the folder chosen so far so the next Path() looks again (tests
    // change the environment between cases).
    static void Reset();

    // The folder the rules above give right now, without creating or caching it.
    static std::string Resolve();

    static constexpr const char* kEnvironmentVariable = "DROPSTRIKE_DATA_DIR";
    static constexpr const char* kAppFolderName = "dropstrike";
};

}  // namespace engine
