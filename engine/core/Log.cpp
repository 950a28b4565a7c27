/*
 * Sends a log line to stderr, to each live LogCapture and to one optional sink. The print level
 * and the enabled flag filter only stderr. Captures form a linked list through previous_, with the
 * newest at g_capture, and Write walks it from there.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_printLevel = LogLevel::Info;
bool g_printEnabled = true;
std::function<void(const LogEntry&)> g_sink;
}  // namespace

const char* Log::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (g_printEnabled && level >= g_printLevel) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (g_capture || g_sink) {
        // The text is copied into an entry only when a capture or sink will receive it.
        LogEntry entry{level, std::string(text)};
        for (LogCapture* c = g_capture; c; c = c->previous_) c->entries_.push_back(entry);
        if (g_sink) g_sink(entry);
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetPrintLevel(LogLevel level) { g_printLevel = level; }
void Log::SetPrintEnabled(bool enabled) { g_printEnabled = enabled; }
// Replaces the earlier sink; an empty function turns it off, since Write tests g_sink before
// calling.
void Log::SetSink(std::function<void(const LogEntry&)> sink) { g_sink = std::move(sink); }

LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }

LogCapture::~LogCapture() {
    // Captures nest like scopes; unlink this one wherever it sits.
    LogCapture** link = &g_capture;
    while (*link && *link != this) link = &(*link)->previous_;
    // Editing the link itself treats head and middle alike: with C -> B -> A, destroying B makes C
    // point to A.
    if (*link) *link = previous_;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace engine
