#pragma once
// How much the object storages log: Vorbose adds the misses of Overwrite.

#include <cstdint>

namespace Lumetta::Storages {

enum class LogLevel : int32_t { Vorbose = 0, Info = 1 };

class StorageLogLevel {
public:
    static LogLevel logLevel() { return level_; }
    static void SetLogLevel(LogLevel level) { level_ = level; }

private:
    static inline LogLevel level_ = LogLevel::Info;
};

}  // namespace Lumetta::Storages
