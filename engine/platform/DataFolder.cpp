/*
 * Picks the app's data folder from an override, the environment or the home folder, and remembers
 * the choice. Path() resolves and creates the folder once, then answers from g_cached until
 * SetOverride() or Reset() clears it. g_mutex guards both the override and the cache.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

std::mutex g_mutex;
std::string g_override;
std::optional<std::string> g_cached;

// Unset and empty mean the same, as for the locale variables.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string HomeFolder() {
    if (const char* home = Env("HOME")) return home;
    // Services started without a login shell may lack HOME.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    // An empty result means no home was found; the caller then uses the working directory.
    return {};
}

// Call with g_mutex held. With only HOME=/home/u set, the result is the app folder under
// /home/u/.local/share.
std::string ResolveLocked() {
    if (!g_override.empty()) return g_override;
    if (const char* dir = Env(DataFolder::kEnvironmentVariable)) return dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return Files::Combine(xdg, DataFolder::kAppFolderName);
    std::string home = HomeFolder();
    if (home.empty()) return Files::Combine(".", DataFolder::kAppFolderName);
    return Files::Combine(Files::Combine(home, ".local/share"), DataFolder::kAppFolderName);
}

}  // namespace

std::string DataFolder::Path() {
    std::lock_guard lock(g_mutex);
    if (!g_cached) {
        // Cached before the folder is created, so a failure is logged once and later calls return
        // the same path without retrying.
        g_cached = ResolveLocked();
        std::string error;
        if (!Files::CreateDirectory(*g_cached, &error))
            Log::Error("Data folder '" + *g_cached + "' is not usable: " + error);
    }
    return *g_cached;
}

void DataFolder::SetOverride(std::string path) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(path);
    g_cached.reset();
}

// Takes no lock itself: SetOverride() locks g_mutex, which is not recursive.
void DataFolder::ClearOverride() { SetOverride({}); }

void DataFolder::Reset() {
    std::lock_guard lock(g_mutex);
    g_cached.reset();
}

std::string DataFolder::Resolve() {
    std::lock_guard lock(g_mutex);
    return ResolveLocked();
}

}  // namespace engine
