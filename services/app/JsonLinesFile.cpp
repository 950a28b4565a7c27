#include "services/app/JsonLinesFile.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace Lumetta {
namespace {

// The length of the file up to and including its last line break: a line a
// crash or a full disk cut short is no line.
off_t WholeLinesLength(int fd, off_t size) {
    char buffer[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(end - start), start);
        if (n <= 0) return size;  // unreadable: leave it as it is
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

JsonLinesFile::~JsonLinesFile() { Close(); }

void JsonLinesFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool JsonLinesFile::Open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return false;
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0) size = 0;
    const off_t whole = WholeLinesLength(fd, size);
    if (whole < size && ::ftruncate(fd, whole) == 0) size = whole;
    size_ = static_cast<size_t>(size);
    fd_ = fd;
    return true;
}

bool JsonLinesFile::Append(std::string_view line) {
    namespace fs = std::filesystem;
    // A file deleted under the open descriptor (a data folder cleared) would
    // swallow every line from now on: start it again.
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || st.st_nlink == 0)) Close();
    bool ok = fd_ >= 0 || Open();
    const size_t needed = line.size() + 1;
    if (ok && size_ > 0 && size_ + needed > maxBytes_) {
        Close();
        std::error_code ec;
        fs::rename(path_, RotatedPath(), ec);
        if (ec) fs::remove(path_, ec);
        ok = Open();
    }
    if (ok) {
        // The line and its break in one write; one that went in part is taken back.
        struct iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {const_cast<char*>("\n"), 1}};
        ssize_t n;
        do n = ::writev(fd_, parts, 2);
        while (n < 0 && errno == EINTR);
        ok = n == static_cast<ssize_t>(needed);
        if (!ok && n > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) Close();
    }
    if (!ok) {
        if (!reportedFailure_) engine::Log::Error("Can't write " + path_);
        reportedFailure_ = true;
        Close();
        return false;
    }
    size_ += needed;
    return true;
}

}  // namespace Lumetta
