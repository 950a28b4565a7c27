/*
 * Appends lines to a file and rotates it when the next line would pass the limit. The size is read
 * from disk once and then tracked in memory; a failed write discards that figure, so the next
 * Append measures again.
 */
#include "services/app/JsonLinesFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace Lumetta {

JsonLinesFile::JsonLinesFile(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

bool JsonLinesFile::Append(std::string_view line) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!sizeKnown_) {
        fs::create_directories(fs::path(path_).parent_path(), ec);
        const auto existing = fs::file_size(path_, ec);
        size_ = ec ? 0 : static_cast<size_t>(existing);
        sizeKnown_ = true;
    }
    const size_t needed = line.size() + 1;
    // With a limit of 100 and 90 bytes used, a 9-byte line plus its newline still fits and a
    // 10-byte one rotates. An oversized line is accepted into an empty file.
    if (size_ > 0 && size_ + needed > maxBytes_) {
        fs::rename(path_, RotatedPath(), ec);
        if (ec) fs::remove(path_, ec);
        size_ = 0;
    }
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    bool ok = file != nullptr;
    if (file) {
        ok = std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF;
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok) {
        if (!reportedFailure_) engine::Log::Error("Can't write " + path_);
        reportedFailure_ = true;
        sizeKnown_ = false;
        return false;
    }
    size_ += needed;
    return true;
}

}  // namespace Lumetta
