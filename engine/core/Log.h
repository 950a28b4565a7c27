#pragma once
// The engine's log: three levels, stderr output with a level prefix, and a
// capture that tests (and tools) can read back.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they are still captured).
    static void SetPrintLevel(LogLevel level);
    static void SetPrintEnabled(bool enabled);

    // An extra listener per process (the headless runner writes a log file).
    static void SetSink(std::function<void(const LogEntry&)> sink);

    static const char* Prefix(LogLevel level);
};

// While alive, every log line is also stored here; nests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace engine
