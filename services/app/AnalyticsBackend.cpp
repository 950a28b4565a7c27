/*
 * Routes each analytics line to the file, the waiting queue or the dropped count, according to
 * State(). A change of the consent gate calls Refresh(), which writes or discards what waits; a
 * derived back end whose readiness changes needs that call too.
 */
#include "services/app/AnalyticsBackend.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "services/app/ConsentGate.h"

namespace Lumetta::Analytics {

AnalyticsBackend::AnalyticsBackend(std::string name) : name_(std::move(name)) {
    gateListener_ = Consent::ConsentGate::OnChanged().Add([this](Ternary) { Refresh(); });
}

// The listener captures this object, so it must not outlive it.
AnalyticsBackend::~AnalyticsBackend() { Consent::ConsentGate::OnChanged().Remove(gateListener_); }

std::string AnalyticsBackend::FilePath() const {
    return engine::Files::Combine(engine::Files::Combine(engine::DataFolder::Path(), Folder), name_ + ".jsonl");
}

Ternary AnalyticsBackend::State() const {
    const Ternary gate = Consent::ConsentGate::State();
    // The gate outranks the back end, whose readiness counts only once the gate is open.
    if (gate != Ternary::True) return gate;
    return Readiness();
}

void AnalyticsBackend::Write(const Json& line) {
    const std::string path = FilePath();
    // The data folder can move between runs of the tests; follow it.
    if (!file_ || filePath_ != path) {
        file_ = std::make_unique<JsonLinesFile>(path);
        filePath_ = path;
    }
    Json numbered = Json::object();
    // Numbered before the append, so a failed write leaves a gap in the sequence.
    numbered["seq"] = ++sequence_;
    for (auto it = line.begin(); it != line.end(); ++it) numbered[it.key()] = it.value();
    if (file_->Append(numbered.dump())) ++written_;
}

void AnalyticsBackend::Refresh() {
    const Ternary state = State();
    if (state == Ternary::True) {
        while (!pending_.empty()) {
            Json line = std::move(pending_.front());
            pending_.pop_front();
            Write(line);
        }
    } else if (state == Ternary::False) {
        dropped_ += pending_.size();
        pending_.clear();
    }
}

void AnalyticsBackend::Deliver(Json line) {
    const Ternary state = State();
    if (state == Ternary::False) {
        ++dropped_;
        return;
    }
    if (state == Ternary::Undefined) {
        // With 256 lines waiting, the next one pushes out the oldest.
        if (pending_.size() >= MaxPending) {
            pending_.pop_front();
            ++dropped_;
        }
        pending_.push_back(std::move(line));
        return;
    }
    // Older lines go first, which keeps the order when readiness changed without a Refresh().
    Refresh();
    Write(line);
}

void AnalyticsBackend::DeliverFirst(Json line) {
    // Jumping the queue happens only when writing is allowed; a held line joins the back.
    if (State() != Ternary::True) return Deliver(std::move(line));
    Write(line);
    Refresh();
}

}  // namespace Lumetta::Analytics
