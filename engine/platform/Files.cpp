/*
 * Wraps std::filesystem and POSIX calls so that failures come back as return values with an
 * optional text. Reading and writing go through raw descriptors, because they need control over
 * blocking, syncing and exclusive creation. WriteAllText builds a temporary file beside the target
 * and renames it into place; SweepTempFiles relies on the same naming scheme to find leftovers
 * from other processes. The process-wide state is a counter for temporary names and an observer
 * pointer, both atomic.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Takes the errno value as an argument so that callers can save it before another call changes it.
// A missing file gives "cannot open 'a.txt': No such file or directory".
std::string Describe(std::string_view what, std::string_view path, int err) {
    std::string text(what);
    text += " '";
    text += path;
    text += "': ";
    text += std::strerror(err);
    return text;
}

std::string Describe(std::string_view what, std::string_view path, const std::error_code& ec) {
    std::string text(what);
    text += " '";
    text += path;
    text += "': ";
    text += ec.message();
    return text;
}

// write() may accept less than it was given: if 4 of 10 bytes go out, p moves on by 4 and the loop
// retries with 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool SyncDirectory(const std::string& dir, std::string* error) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Describe("cannot open folder", dir, errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // Saved now because close() may overwrite errno.
    int err = errno;
    ::close(fd);
    if (!ok) SetError(error, Describe("cannot sync folder", dir, err));
    return ok;
}

std::atomic<unsigned> g_tempCounter{0};
std::atomic<Files::WriteObserver> g_writeObserver{nullptr};

void Observe(std::string_view path, Files::WriteStage stage) {
    // Loaded once, so an observer removed between the test and the call cannot turn into a null
    // call.
    if (Files::WriteObserver observer = g_writeObserver.load()) observer(path, stage);
}

}  // namespace

std::string Files::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    // Joining with an empty path would add a separator, turning "saves" into "saves/".
    if (b.empty()) return std::string(a);
    return (fs::path(a) / fs::path(b)).string();
}

bool Files::Exists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

bool Files::DirectoryExists(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(fs::path(path), ec);
}

bool Files::CreateDirectory(std::string_view path, std::string* error) {
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
    std::error_code checkEc;
    // Success is judged by what is there now, so a folder that already existed, or that another
    // process made meanwhile, counts as created.
    if (fs::is_directory(fs::path(path), checkEc)) return true;
    SetError(error, ec ? Describe("cannot create folder", path, ec)
                       : std::string("cannot create folder '") + std::string(path) + "': a file is in the way");
    return false;
}

bool Files::DeleteDirectory(std::string_view path, std::string* error) {
    std::error_code ec;
    fs::path p(path);
    // symlink_status does not follow links: a link to a folder is refused below and its target
    // stays untouched. A missing path counts as deleted.
    if (!fs::exists(fs::symlink_status(p, ec))) return true;
    if (!fs::is_directory(fs::symlink_status(p, ec))) {
        SetError(error, std::string("cannot delete folder '") + std::string(path) + "': not a folder");
        return false;
    }
    fs::remove_all(p, ec);
    if (ec) {
        SetError(error, Describe("cannot delete folder", path, ec));
        return false;
    }
    return true;
}

std::optional<std::string> Files::ReadAllText(std::string_view path, std::string* error) {
    const std::string p(path);
    // A FIFO or device would block the open itself: look before opening, and
    // open without blocking so one swapped in between cannot hang either.
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        SetError(error, std::string("cannot read '") + p + "': not a regular file");
        return std::nullopt;
    }
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, Describe("cannot open", p, errno));
        return std::nullopt;
    }
    // fstat examines the file that was really opened, so a swap after the check by path is
    // noticed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(error, std::string("cannot read '") + p + "': not a regular file");
        return std::nullopt;
    }
    std::string text;
    // The size is just a hint for the allocation. The loop reads until end of file, so a file that
    // grew is still read to its end.
    if (st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            SetError(error, Describe("cannot read", p, err));
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // A file holding nothing but the mark yields an empty string, which callers can tell from the
    // nullopt of a failure.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

bool Files::WriteAllText(std::string_view path, std::string_view text, std::string* error) {
    const fs::path target(path);
    const std::string targetName = target.string();
    std::string dir = target.parent_path().string();
    // A bare name such as "a.json" has no parent part, yet SyncDirectory needs a folder to open.
    if (dir.empty()) dir = ".";

    // Unique per process and call, so two writers never share a temporary file.
    std::string temp = targetName;
    temp += kTempMarker;
    temp += std::to_string(::getpid());
    temp += '-';
    temp += std::to_string(g_tempCounter.fetch_add(1));

    // O_EXCL makes the open fail if the name is taken, so an existing file is not overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, Describe("cannot create", temp, errno));
        return false;
    }
    // Callers pass errno by value, so it is captured before close() and unlink() here can change
    // it. A negative fd means the file is already closed.
    auto fail = [&](std::string_view what, const std::string& name, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, Describe(what, name, err));
        return false;
    };
    if (!WriteAll(fd, text)) return fail("cannot write", temp, errno);
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on incomplete content.
    if (::fsync(fd) != 0) return fail("cannot sync", temp, errno);
    int closed = ::close(fd);
    // Cleared before the result is checked, so that fail() does not close a number another thread
    // may have been given since.
    fd = -1;
    if (closed != 0) return fail("cannot close", temp, errno);
    Observe(targetName, WriteStage::TempWritten);
    if (::rename(temp.c_str(), targetName.c_str()) != 0) return fail("cannot replace", targetName, errno);
    // The new content is in place; without this sync the rename may not survive a power cut.
    const bool synced = SyncDirectory(dir, error);
    Observe(targetName, WriteStage::Replaced);
    return synced;
}

void Files::SetWriteObserver(WriteObserver observer) { g_writeObserver.store(observer); }

bool Files::Delete(std::string_view path, std::string* error) {
    const std::string p(path);
    if (::unlink(p.c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, Describe("cannot delete", p, errno));
    return false;
}

int Files::SweepTempFiles(std::string_view directory, std::string_view prefix) {
    // The closing dash keeps process 12 from matching the files of process 123.
    const std::string own = std::string(kTempMarker) + std::to_string(::getpid()) + "-";
    int removed = 0;
    for (const std::string& file : ListFiles(directory)) {
        const std::string name = fs::path(file).filename().string();
        // The last marker counts, so a target whose own name contains it still works:
        // "a.tmp-b.tmp-12-3" belongs to "a.tmp-b".
        const size_t marker = name.rfind(kTempMarker);
        if (marker == std::string::npos || marker == 0) continue;
        // Compares the whole part before the marker: "save" matches "save.tmp-12-0" but not
        // "save2.tmp-12-0".
        if (!prefix.empty() && name.compare(0, marker, prefix) != 0) continue;
        // "<pid>-<n>" after the marker, digits only.
        const std::string tail = name.substr(marker + kTempMarker.size());
        const size_t dash = tail.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size() ||
            tail.find_first_not_of("0123456789-") != std::string::npos || tail.find('-', dash + 1) != std::string::npos)
            continue;
        if (name.compare(marker, own.size(), own) == 0) continue;
        if (Delete(file)) ++removed;
    }
    return removed;
}

std::vector<std::string> Files::ListFiles(std::string_view directory) {
    std::vector<std::string> result;
    std::error_code ec;
    // An error on opening leaves ec set and the loop is skipped; one during the walk ends it with
    // the files found so far.
    fs::directory_iterator it(fs::path(directory), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) result.push_back(it->path().string());
    }
    // Directory order is unspecified, so sorting gives callers a repeatable one.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace engine
