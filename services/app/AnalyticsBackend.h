#pragma once
// Base of the desktop stand-ins for the analytics SDKs (Firebase Analytics,
// Tenjin, the Facebook SDK, the engine's analytics service). Each writes what
// its SDK would send, call by call, as JSON lines to its own file in the data
// folder: "Analytics/<name>.jsonl".
//
// Nothing is written before the consent gate lets data out and the back end
// itself is started; until then calls wait in a bounded queue, and they are
// dropped when the gate or the back end refuses (opted out, collection off).
// Main thread only.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "services/app/JsonLinesFile.h"
#include "services/app/Ternary.h"

namespace Lumetta::Analytics {

class AnalyticsBackend {
public:
    using Json = nlohmann::ordered_json;
    static constexpr size_t MaxPending = 256;
    static constexpr const char* Folder = "Analytics";

    explicit AnalyticsBackend(std::string name);
    virtual ~AnalyticsBackend();
    AnalyticsBackend(const AnalyticsBackend&) = delete;
    AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

    const std::string& name() const { return name_; }
    // The file in the current data folder.
    std::string FilePath() const;

    // Lines written, waiting and dropped in this run (tests, diagnostics).
    size_t WrittenCount() const { return written_; }
    size_t PendingCount() const { return pending_.size(); }
    size_t DroppedCount() const { return dropped_; }

    // Writes what waits, or drops it, after the gate or the back end changed.
    void Refresh();

protected:
    // The back end's own readiness: True sends, Undefined holds, False drops.
    virtual Ternary Readiness() const = 0;

    // Writes now, holds or drops; lines keep their order.
    void Deliver(Json line);
    // Writes `line` at once ahead of what waits (a session start), then the rest.
    void DeliverFirst(Json line);
    Ternary State() const;

private:
    void Write(const Json& line);

    std::string name_;
    std::unique_ptr<JsonLinesFile> file_;
    std::string filePath_;
    std::deque<Json> pending_;
    size_t written_ = 0;
    size_t dropped_ = 0;
    uint64_t sequence_ = 0;
    engine::Event<Ternary>::Id gateListener_ = 0;
};

}  // namespace Lumetta::Analytics
