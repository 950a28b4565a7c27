#pragma once
// An append-only file of JSON lines with a size bound: when a line would take
// the file past the bound, the file becomes "<name>.1" (replacing the older
// one) and a new file starts, so at most two bounds' worth stays on disk.
// Each line goes in one write to a descriptor kept open between lines (the
// line is the kernel's once the call returns, so a crash of the game loses
// none); one that a full disk cut short is taken back, and a torn last line
// that a crash left is dropped when the file is first appended to, so every
// line in the file is whole. A file removed under it is made anew. Main
// thread only.

#include <cstddef>
#include <string>
#include <string_view>

namespace Lumetta {

class JsonLinesFile {
public:
    static constexpr size_t DefaultMaxBytes = 256 * 1024;

    explicit JsonLinesFile(std::string path, size_t maxBytes = DefaultMaxBytes);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // `line` must hold no line break. False (logged once) when the file
    // cannot be written.
    bool Append(std::string_view line);

    const std::string& path() const { return path_; }
    std::string RotatedPath() const { return path_ + ".1"; }
    size_t maxBytes() const { return maxBytes_; }

private:
    // Opens the file for appending, learns its size and drops a torn tail;
    // false when it cannot be opened.
    bool Open();
    void Close();

    std::string path_;
    size_t maxBytes_;
    size_t size_ = 0;
    int fd_ = -1;
    bool reportedFailure_ = false;
};

}  // namespace Lumetta
