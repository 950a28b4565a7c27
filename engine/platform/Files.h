#pragma once
// File and folder helpers over std::filesystem. Nothing here throws or logs:
// failures come back as a result, with the reason in `error` when asked for,
// so each caller can report them once in its own words.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // Joins two path parts; an absolute `b` wins, as callers of path joins expect.
    static std::string Combine(std::string_view a, std::string_view b);

    // A regular file (or a link to one) exists at `path`.
    static bool Exists(std::string_view path);
    static bool DirectoryExists(std::string_view path);

    // Makes the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(std::string_view path, std::string* error = nullptr);
    // Removes the folder and everything below it; true when it is gone afterwards.
    static bool DeleteDirectory(std::string_view path, std::string* error = nullptr);

    // The whole file as UTF-8 text; a leading byte-order mark is dropped.
    // Anything but a regular file (a FIFO, a device, a folder) is refused
    // before it is opened, so reading never blocks.
    static std::optional<std::string> ReadAllText(std::string_view path, std::string* error = nullptr);

    // Replaces the file with `text` (UTF-8, no byte-order mark) so that a crash at
    // any moment leaves either the old or the new content: a temporary file in the
    // same folder is written and synced, renamed over the target, and the folder
    // is synced so the rename itself survives a power cut.
    static bool WriteAllText(std::string_view path, std::string_view text, std::string* error = nullptr);

    // Removes a file; true when no file is there afterwards (a missing one included).
    static bool Delete(std::string_view path, std::string* error = nullptr);

    // Full paths of the regular files directly inside `directory`, sorted by name;
    // empty when the folder is missing.
    static std::vector<std::string> ListFiles(std::string_view directory);

    // Moments of WriteAllText that a fault-injection test can stop the process at.
    enum class WriteStage { TempWritten, Replaced };
    using WriteObserver = void (*)(std::string_view path, WriteStage stage);
    // One process-wide observer, called on the writing thread; null removes it.
    static void SetWriteObserver(WriteObserver observer);

    // Marker in the names of WriteAllText's temporary files: "<target><marker><pid>-<n>".
    static constexpr std::string_view kTempMarker = ".tmp-";
    // Deletes the temporary files of the target named `prefix` (a file name; empty: every
    // target) in `directory` that a killed process left behind. Those of this
    // process are kept: a write of its own may be under way. Returns how many went.
    static int SweepTempFiles(std::string_view directory, std::string_view prefix = {});
};

}  // namespace engine
