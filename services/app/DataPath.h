#pragma once
// Where object storages keep their folders.

#include <string>
#include <utility>

namespace Lumetta::Storages {

class DataPath {
public:
    virtual ~DataPath() = default;
    virtual std::string Path() const = 0;
};

// The app's persistent data folder, read from the platform once per process.
class AppDataPath final : public DataPath {
public:
    std::string Path() const override;
    // Forgets the folder read so far (tests that point the data folder elsewhere).
    static void ClearCache();
};

// A folder given by the caller (tools and tests).
class FixedDataPath final : public DataPath {
public:
    explicit FixedDataPath(std::string path) : path_(std::move(path)) {}
    std::string Path() const override { return path_; }

private:
    std::string path_;
};

}  // namespace Lumetta::Storages
