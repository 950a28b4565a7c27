// The level checker: plays every stage of both level tables headless, as
// the game plays it, and searches strokes that clear it (see
// app/runner/StageSim.h for the search rule). A stage passes when an answer
// that is no timing lottery exists, no rope is stretched more than 2% over
// its built length, and its measures lie in its difficulty band. One line
// per stage with its measures, then "N passed, M failed"; exit 1 when any
// stage fails. --json writes the same as a report. --validate checks the
// asset files instead; --pictures draws every stage and a contact sheet per
// level.
//
// The engine runs one world per process, so stages are shared out among
// worker processes (-j, default 2), which take the next stage as they finish
// one.

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/AssetCheck.h"
#include "app/runner/LayerTypes.h"
#include "app/runner/LayoutCheck.h"
#include "app/runner/Runner.h"
#include "app/runner/StagePictures.h"
#include "app/runner/StageSim.h"
#include "tools/check/HudOverlap.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EmptyInputSource.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: dropstrike-check [options]\n"
    "  -j N               worker processes (default 2)\n"
    "  --assets DIR       read assets from DIR\n"
    "  --stage-file FILE  check this stage template file instead of the level tables (repeatable)\n"
    "  --only NAME        check only the table stages whose template is NAME (repeatable), e.g. L4S3\n"
    "  --json FILE        also write every stage's verdict and measures to FILE\n"
    "  --no-measures      prove only: a winning answer per stage; the random strokes, the\n"
    "                     timing window and so the lottery check are the measuring pass's\n"
    "  --record           write every passed stage's answer to check/StageAnswers.json (tried first next time)\n"
    "  --search           ignore the recorded answers: search every stage\n"
    "  --validate         check every asset file against the registered fields instead\n"
    "  --pictures DIR     write a PNG per stage and a contact sheet per level to DIR (needs a window)\n"
    "  --help             this text\n";

struct Options {
    int jobs = 2;
    std::string assets;
    std::vector<std::string> stageFiles;
    std::vector<std::string> only;
    std::string json;
    bool measures = true;
    bool record = false;
    bool useRecorded = true;
    bool validate = false;
    std::string pictures;
};

// Rounds to whole percent for messages: 0.256 becomes "26%". A share just outside its band can
// therefore print as the band's own limit.
std::string Percent(float share) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f%%", static_cast<double>(share) * 100.0);
    return buf;
}

// Answers recorded by an earlier --record run, by stage key; the checker
// tries them first and searches only where one no longer wins.
using Answers = std::map<std::string, std::vector<app::AppliedStroke>>;

fs::path AnswersFile() { return engine::Resources::AssetsRoot() / "check" / "StageAnswers.json"; }

// Identifies a stage in the answers file. Row and stage count from 0 in the entry and from 1 in
// the key, so row 0, stage 2 reads "1.3". The template path is part of the key, so an answer is
// not offered to another template put in the same place.
std::string AnswerKey(const app::StageEntry& e) {
    return e.levelType + " " + std::to_string(e.row + 1) + "." + std::to_string(e.stage + 1) + " " + e.templatePath;
}

// The field names must stay in step with StrokesFromJson, which reads them back in a later run.
nlohmann::ordered_json StrokesJson(const std::vector<app::AppliedStroke>& strokes) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const app::AppliedStroke& s : strokes)
        out.push_back({{"time", s.time}, {"from", {s.from.x, s.from.y}}, {"to", {s.to.x, s.to.y}}, {"ropes", s.ropes}});
    return out;
}

// Stops at the first stroke that does not fit. out may then hold the strokes before it, so a
// caller has to discard it on false. "ropes" may be missing; the other three fields may not.
bool StrokesFromJson(const nlohmann::json& j, std::vector<app::AppliedStroke>& out) {
    if (!j.is_array()) return false;
    for (const auto& one : j) {
        app::AppliedStroke s;
        if (!one.is_object() || !one.contains("time") || !one.contains("from") || !one.contains("to")) return false;
        // contains() checks only that the fields are there; a list that is too short or a value of
        // the wrong type still throws from at() or get().
        try {
            s.time = one.at("time").get<float>();
            s.from = {one.at("from").at(0).get<float>(), one.at("from").at(1).get<float>()};
            s.to = {one.at("to").at(0).get<float>(), one.at("to").at(1).get<float>()};
            if (one.contains("ropes")) s.ropes = one.at("ropes").get<std::vector<int>>();
        } catch (const nlohmann::json::exception&) {
            return false;
        }
        out.push_back(s);
    }
    return true;
}

// A missing file is no answers; a broken one is reported and ignored.
Answers ReadAnswers() {
    Answers answers;
    std::ifstream in(AnswersFile());
    if (!in) return answers;
    // With exceptions turned off a syntax error gives a discarded value, which the check below
    // catches together with a wrong structure.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    const std::string name = "check/StageAnswers.json";
    if (j.is_discarded() || !j.is_object() || !j.contains("stages") || !j["stages"].is_object()) {
        std::fprintf(stderr, "dropstrike-check: %s: expected {\"stages\": {...}}; searching every stage\n", name.c_str());
        return answers;
    }
    for (const auto& [key, value] : j["stages"].items()) {
        std::vector<app::AppliedStroke> strokes;
        // One bad entry costs only its own stage; the rest of the file is still used.
        if (StrokesFromJson(value, strokes)) answers[key] = std::move(strokes);
        else std::fprintf(stderr, "dropstrike-check: %s: stages.%s: expected a list of strokes\n", name.c_str(), key.c_str());
    }
    return answers;
}

bool WriteAnswers(const std::map<std::string, nlohmann::ordered_json>& answers) {
    nlohmann::ordered_json stages = nlohmann::ordered_json::object();
    // The map is sorted by key, so the order in the file does not depend on the order in which the
    // stages were checked.
    for (const auto& [key, strokes] : answers) stages[key] = strokes;
    std::error_code ec;
    // An error here is not looked at: if the folder is missing, the file cannot be opened and the
    // stream's state reports it.
    fs::create_directories(AnswersFile().parent_path(), ec);
    std::ofstream out(AnswersFile());
    out << nlohmann::ordered_json({{"stages", stages}}).dump(1) << "\n";
    return static_cast<bool>(out);
}

// Filled in main before the workers are forked, so each worker starts with its own copy. It stays
// empty under --search and for stage files.
Answers& Recorded() {
    static Answers answers;
    return answers;
}

// A stage that holds a chest key or lucky box (or a cannon that shoots one).
bool HoldsPickup(const app::StageEntry& stage) {
    if (!stage.templateFile.empty()) return false;
    std::ifstream in(engine::Resources::AssetsRoot() / "templates" / (stage.templatePath + ".json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("ChestKey") != std::string::npos || text.find("LuckyBox") != std::string::npos ||
           text.find("KeyCannon") != std::string::npos;
}

// One stage's verdict, line and report entry, as a worker sends it:
// "index passed line\tjson".
std::string CheckOne(const app::StageEntry& stage, bool measure,
                     std::optional<std::vector<app::AppliedStroke>>& answer, bool& tookPickup) {
    const auto start = std::chrono::steady_clock::now();
    // The proof and the measures play on from one reach of the stage.
    const app::StageSim::Hold hold;
    const auto known = Recorded().find(AnswerKey(stage));
    // A lottery is the measuring pass's finding; the proof alone wants one winner.
    const app::SearchResult r =
        app::StageSim::Prove(stage, known == Recorded().end() ? nullptr : &known->second, measure);
    if (r.solved) answer = r.winner.strokes;
    tookPickup = r.solved && r.winner.pickupsTaken > 0;
    app::Measures m;
    // A lottery is measured too, although it does not count as solved, so its window and shares
    // still appear in the report.
    const bool measured = measure && r.error.empty() && (r.solved || r.lottery);
    if (measured) m = app::StageSim::Measure(stage, r);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<std::string> faults;
    if (!r.error.empty()) faults.push_back(r.error);
    else if (r.lottery) faults.push_back("timing lottery: its strokes win only within less than 0.25s");
    else if (!r.solved) faults.push_back("no stroke clears it");
    if (r.maxStretch > app::StageSim::kMaxStretch) {
        char buf[96];
        // Ropes count from 0 inside and from 1 in the message, and the stretch is a share: 0.031
        // on rope 0 reads "rope R1 stretched 3.1%".
        std::snprintf(buf, sizeof buf, "rope R%d stretched %.1f%% over its built length (at most 2%%)",
                      r.stretchedRope + 1, static_cast<double>(r.maxStretch) * 100.0);
        faults.push_back(buf);
    }
    // A band is required of table stages only. A stage given as a file may go without one, but a
    // band that is named has to exist.
    const app::DifficultyBand* band = stage.band.empty() ? nullptr : app::FindBand(stage.band);
    if (!stage.band.empty() && !band) faults.push_back("unknown difficulty band '" + stage.band + "'");
    if (stage.band.empty() && stage.templateFile.empty()) faults.push_back("no difficulty band in its level table");
    if (measured && band && r.solved) {
        const float share = m.singleShare();
        // The small tolerance lets a share that lies exactly on a limit pass in spite of float
        // rounding.
        if (share < band->minSingle - 1e-4f || share > band->maxSingle + 1e-4f)
            faults.push_back("single share " + Percent(share) + " is outside band " + band->name + " (" +
                             Percent(band->minSingle) + " to " + Percent(band->maxSingle) + ")");
    }
    // The proof can accept a stage whose measured window still turns out too short, so the limit
    // is checked again here with the measured value.
    if (measured && r.solved && m.window < app::StageSim::kLotteryWindow - 1e-4f)
        faults.push_back("timing lottery: window under 0.25s");
    // Comes after the proof and the measuring because it resets the runtime and unloads the
    // resources; from here on only the values in r and m are used.
    for (const std::string& h : check::FindHudOverlaps(stage)) faults.push_back("HUD overlap: " + h);
    const bool passed = faults.empty();

    std::string line = stage.Label() + ": ";
    if (passed) {
        char cleared[48];
        std::snprintf(cleared, sizeof cleared, ", cleared at %.2fs", static_cast<double>(r.winner.endTime));
        line += "passed, " + app::DescribeStrokes(r.winner.strokes) + cleared;
    } else {
        line += "failed (";
        for (size_t i = 0; i < faults.size(); ++i) line += (i ? "; " : "") + faults[i];
        line += ")";
    }
    char tail[256];
    // snprintf cuts off what does not fit, and the same buffer serves each of the pieces in turn.
    std::snprintf(tail, sizeof tail, "; %d ropes, tried %d, stretch %.1f%%", r.ropes, r.tried,
                  static_cast<double>(r.maxStretch) * 100.0);
    line += tail;
    if (measured) {
        std::snprintf(tail, sizeof tail, ", single %s (%d/%d), double %s (%d/%d), window %.2fs%s",
                      Percent(m.singleShare()).c_str(), m.singleWins, m.singleTries, Percent(m.doubleShare()).c_str(),
                      m.doubleWins, m.doubleTries, static_cast<double>(m.window),
                      m.window < app::StageSim::kLotteryWindow - 1e-4f ? " (timing lottery)" : "");
        line += tail;
    }
    if (!stage.band.empty()) line += ", band " + stage.band;
    std::snprintf(tail, sizeof tail, " (%.1fs)", seconds);
    line += tail;

    nlohmann::ordered_json j;
    j["stage"] = stage.Label();
    j["template"] = stage.templateFile.empty() ? stage.templatePath : stage.templateFile;
    j["levelType"] = stage.levelType;
    j["level"] = stage.row + 1;
    j["index"] = stage.stage + 1;
    j["passed"] = passed;
    j["faults"] = faults;
    j["band"] = stage.band;
    j["ropes"] = r.ropes;
    j["tried"] = r.tried;
    // Set from either source, so a reader of the report need not compare the window itself.
    j["lottery"] = r.lottery || (measured && r.solved && m.window < app::StageSim::kLotteryWindow - 1e-4f);
    j["maxStretch"] = r.maxStretch;
    j["key"] = AnswerKey(stage);
    // Written for failed stages too; main takes over the strokes only where "passed" is true.
    j["strokes"] = StrokesJson(r.winner.strokes);
    j["recorded"] = r.fromKnown;
    if (r.solved || r.lottery) j["clearedAt"] = r.winner.endTime;
    if (measured) {
        j["singleShare"] = m.singleShare();
        j["singleWins"] = m.singleWins;
        j["singleTries"] = m.singleTries;
        j["doubleShare"] = m.doubleShare();
        j["doubleWins"] = m.doubleWins;
        j["doubleTries"] = m.doubleTries;
        j["window"] = m.window;
        j["windowFrom"] = m.windowFrom;
        j["windowTo"] = m.windowTo;
    }
    // The parent splits this text at line breaks and at the first tab. The JSON may follow in one
    // piece because dump() without an indent writes no line breaks and escapes any control
    // characters inside strings.
    return std::string(passed ? "1 " : "0 ") + line + "\t" + j.dump();
}

// Runs in the worker after the fork, so it changes nothing in the parent. With an empty input
// source no real device can disturb a simulated stage.
void WorkerSetup() {
    engine::Log::SetPrintEnabled(false);
    engine::Input::SetSource(std::make_shared<engine::EmptyInputSource>());
}

// A level's stages, checked in order by one worker: each answer leads the
// runs of the stages after it. `report` is the index of a stage's line, or
// -1 for a stage searched only to reach a later one (--only).
struct Job {
    std::vector<app::StageEntry> stages;
    // Runs parallel to stages: both lists are always extended and cut together.
    std::vector<int> report;
};

// Cuts the list into one job per level and numbers the lines to report. If only the third of four
// stages is picked, report reads -1, -1, 0, -1; the fourth is then cut off and the first two stay
// as the way to the third.
std::vector<Job> LevelJobs(const std::vector<app::StageEntry>& all, const std::vector<bool>& picked) {
    std::vector<Job> jobs;
    int reported = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const app::StageEntry& e = all[i];
        // jobs is empty only for the first stage, so all[i - 1] exists whenever it is read. Stages
        // from files never share a job.
        const bool sameLevel = !jobs.empty() && e.templateFile.empty() && all[i - 1].templateFile.empty() &&
                               all[i - 1].levelType == e.levelType && all[i - 1].table == e.table &&
                               all[i - 1].row == e.row;
        if (!sameLevel) jobs.emplace_back();
        jobs.back().stages.push_back(e);
        jobs.back().report.push_back(picked[i] ? reported++ : -1);
    }
    // Stages after the last picked one of a level are not needed.
    for (Job& job : jobs)
        while (!job.report.empty() && job.report.back() < 0) {
            job.report.pop_back();
            job.stages.pop_back();
        }
    // Levels without a picked stage have been cut down to nothing and would only occupy a worker.
    std::erase_if(jobs, [](const Job& j) { return j.stages.empty(); });
    return jobs;
}

// Forks the workers, lets each take jobs until none are left, and gathers their lines over one
// pipe per worker. Lines arrive in any order and are stored by index, so output follows the stage
// order. A stage whose line never came keeps an empty string. Returns the number of workers that
// ended badly, or -1 if the set-up failed.
int RunWorkers(const std::vector<Job>& work, size_t lines, int jobs, bool measure, std::vector<std::string>& results) {
    results.assign(lines, std::string());
    // The next stage to take, shared by every worker.
    auto* next = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (next == MAP_FAILED) {
        std::perror("dropstrike-check: mmap");
        return -1;
    }
    // The mapping is raw memory, so the atomic is constructed in place before the first fork.
    new (next) std::atomic<int>(0);
    struct Worker {
        pid_t pid;
        int fd;
        std::string buffer;
    };
    std::vector<Worker> workers;
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("dropstrike-check: pipe");
            return -1;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("dropstrike-check: fork");
            return -1;
        }
        if (pid == 0) {
            close(fds[0]);
            WorkerSetup();
            std::string error;
            // A failed start does not end the worker: it goes on taking jobs and reports each
            // stage as failed with this error.
            const bool ready = app::StageSim::Init(error);
            FILE* out = fdopen(fds[1], "w");
            // fetch_add returns the value before the addition, so each index goes to exactly one
            // worker. The loop ends once the counter has passed the last job.
            for (int i; (i = next->fetch_add(1)) < static_cast<int>(work.size());) {
                const Job& job = work[static_cast<size_t>(i)];
                // Lead-ins belong to the level just finished and must not carry over to the next
                // job.
                app::StageSim::ClearLeadIns();
                for (size_t k = 0; k < job.stages.size(); ++k) {
                    const app::StageEntry& stage = job.stages[k];
                    std::optional<std::vector<app::AppliedStroke>> answer;
                    bool tookPickup = false;
                    if (job.report[k] < 0) {
                        // Only a pickup it may take changes the stages after it.
                        if (!ready || !HoldsPickup(stage)) continue;
                        const auto known = Recorded().find(AnswerKey(stage));
                        const app::SearchResult r = app::StageSim::Prove(
                            stage, known == Recorded().end() ? nullptr : &known->second, measure);
                        if (r.solved) answer = r.winner.strokes;
                        tookPickup = r.solved && r.winner.pickupsTaken > 0;
                    } else {
                        // The line for a failed start carries no tab and no JSON; the parent
                        // prints it and leaves it out of the report's stage list.
                        const std::string line = ready ? CheckOne(stage, measure, answer, tookPickup)
                                                       : "0 " + stage.Label() + ": failed (" + error + ")";
                        std::fprintf(out, "%d %s\n", job.report[k], line.c_str());
                        // Sent at once, so lines already finished reach the parent even if a later
                        // stage brings the worker down.
                        std::fflush(out);
                    }
                    // A stage comes into play in a world started afresh, so the
                    // ones before it are passed with the game's skip; only one
                    // whose answer takes a pickup (which the later stages then
                    // hide) is played on the way.
                    if (answer && tookPickup) app::StageSim::SetLeadIn(stage, *answer);
                }
            }
            // _exit flushes no streams and runs no exit handlers copied from the parent, so the
            // pipe is closed, and thereby written out, by hand.
            std::fclose(out);
            std::fflush(stdout);
            _exit(0);
        }
        // The parent's copy of the write end has to go, or the pipe would never report its end.
        // Closing it before the next fork also keeps later workers from inheriting it.
        close(fds[1]);
        workers.push_back({pid, fds[0], {}});
    }
    // Read every pipe until all are closed.
    size_t open = workers.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        // A failed poll, for instance one broken off by a signal, is simply tried again with a
        // fresh list.
        if (poll(polls.data(), polls.size(), -1) < 0) continue;
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            char buf[4096];
            bool ready = false;
            for (const pollfd& p : polls)
                if (p.fd == w.fd && p.revents) ready = true;
            if (!ready) continue;
            const ssize_t n = read(w.fd, buf, sizeof buf);
            // Zero means the worker has closed its end; an error is treated the same way. The
            // descriptor becomes -1, which keeps it out of later polls.
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            // A read can end in the middle of a line, so the bytes are collected and only complete
            // lines are taken out; the rest waits for the next read.
            w.buffer.append(buf, static_cast<size_t>(n));
            for (size_t nl; (nl = w.buffer.find('\n')) != std::string::npos;) {
                const std::string line = w.buffer.substr(0, nl);
                w.buffer.erase(0, nl + 1);
                // The text before the first space is the line's index: "3 1 ..." stores "1 ..." in
                // results[3].
                const size_t space = line.find(' ');
                const int index = std::atoi(line.substr(0, space).c_str());
                if (index >= 0 && index < static_cast<int>(results.size())) results[index] = line.substr(space + 1);
            }
        }
    }
    int crashed = 0;
    // The waiting comes after the pipes are drained. Waited for first, a worker with more output
    // than its pipe can hold would block, and neither side would go on.
    for (const Worker& w : workers) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++crashed;
    }
    munmap(next, sizeof(std::atomic<int>));
    return crashed;
}

}  // namespace

int main(int argc, char** argv) {
    // Done before an option is acted on, so the asset check, the pictures and the forked workers
    // all find the types registered.
    app::LayerTypes::RegisterAll();
    // Every run of a stage sees the same dates.
    engine::Clock::UseFrameClock();
    std::vector<std::string> args(argv + 1, argv + argc);
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that lacks its value matches none of the branches that need one and ends as an
        // unknown option, with exit code 2.
        const bool hasValue = i + 1 < args.size();
        if (a == "-j" && hasValue) {
            // atoi gives 0 for text that is no number, so the test for less than 1 refuses "-j x"
            // as well.
            o.jobs = std::atoi(args[++i].c_str());
            if (o.jobs < 1) {
                std::fprintf(stderr, "dropstrike-check: -j needs a number of 1 or more\n");
                return 2;
            }
        } else if (a == "--assets" && hasValue) {
            o.assets = args[++i];
        } else if (a == "--stage-file" && hasValue) {
            o.stageFiles.push_back(args[++i]);
        } else if (a == "--only" && hasValue) {
            o.only.push_back(args[++i]);
        } else if (a == "--json" && hasValue) {
            o.json = args[++i];
        } else if (a == "--no-measures") {
            o.measures = false;
        } else if (a == "--record") {
            o.record = true;
        } else if (a == "--search") {
            o.useRecorded = false;
        } else if (a == "--pictures" && hasValue) {
            o.pictures = args[++i];
        } else if (a == "--validate") {
            o.validate = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "dropstrike-check: unknown option '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (!o.assets.empty()) engine::Resources::SetAssetsRoot(o.assets);

    if (o.validate) {
        // This mode returns before the temporary data folder is made, so there is nothing to clean
        // up. "passed" counts the files that are not broken.
        engine::Log::SetPrintEnabled(false);
        const app::AssetReport report = app::CheckAssets();
        for (const std::string& line : report.errors) std::printf("%s\n", line.c_str());
        std::printf("%d passed, %d failed\n", report.files - report.broken, report.broken);
        return report.broken == 0 ? 0 : 1;
    }

    // `stages` are reported; `all` also holds the stages before them that
    // lead to them (--only).
    std::vector<app::StageEntry> stages, all;
    std::vector<bool> chosen;
    if (!o.stageFiles.empty()) {
        for (const std::string& f : o.stageFiles) {
            app::StageEntry e;
            e.levelType = "Fixture";
            // Numbered in the order given, so that two files with the same name still differ in
            // their key.
            e.row = static_cast<int>(stages.size());
            e.templatePath = fs::path(f).stem().string();
            e.templateFile = fs::absolute(f).string();
            stages.push_back(e);
        }
    } else {
        std::string error;
        if (!app::ListStages(stages, error)) {
            std::printf("%s\n0 passed, 1 failed\n", error.c_str());
            return 1;
        }
        if (stages.empty()) {
            std::printf("the game scene names no level tables with stages\n0 passed, 1 failed\n");
            return 1;
        }
        if (!o.only.empty()) {
            std::vector<app::StageEntry> picked;
            for (const app::StageEntry& s : stages) {
                bool named = false;
                // Only the last part of the template path is compared, so L4S3 matches whatever
                // folder the template is in. The name must match in full.
                for (const std::string& name : o.only) named = named || fs::path(s.templatePath).filename().string() == name;
                if (named) picked.push_back(s);
                // One entry per table stage, picked or not, because LevelJobs reads it with the
                // indexes of the full list.
                chosen.push_back(named);
            }
            if (picked.empty()) {
                std::printf("no table stage is named");
                for (const std::string& name : o.only) std::printf(" %s", name.c_str());
                std::printf("\n0 passed, 1 failed\n");
                return 1;
            }
            // The full list moves to all before stages is replaced. The picked stages keep their
            // order, so the report numbers given out by LevelJobs match their positions in stages.
            all = std::move(stages);
            stages = std::move(picked);
        }
    }
    // Without --only there are no stages to pass through: both lists are the same and every stage
    // is reported.
    if (all.empty()) {
        all = stages;
        chosen.assign(stages.size(), true);
    }

    // Runs keep no saved progress; they get a folder of their own.
    std::string dataTemplate = (fs::temp_directory_path() / "dropstrike-check-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so dataDir points into this string, which has to
    // stay unchanged until the folder is removed at the end.
    char* dataDir = dataTemplate.data();
    if (!mkdtemp(dataDir)) {
        std::perror("dropstrike-check: mkdtemp");
        return 1;
    }
    // Set before the workers are forked, so they inherit the folder and leave the player's own
    // saved progress alone.
    engine::DataFolder::SetOverride(dataDir);
    engine::PlayerPrefs::UseStoreAt(engine::DataFolder::Path());

    int exitCode = 0;
    if (!o.pictures.empty()) {
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        std::string error;
        // A negative count means failure, with the reason in error.
        const int written = app::WriteStagePictures(stages, o.pictures, error);
        if (written < 0) {
            std::fprintf(stderr, "dropstrike-check: %s\n", error.c_str());
            exitCode = 1;
        } else {
            std::printf("%d pictures written to %s\n", written, o.pictures.c_str());
        }
    } else {
        std::vector<std::string> results;
        // Has to happen before the workers start, since they see only what was loaded by the time
        // of the fork.
        if (o.useRecorded && o.stageFiles.empty()) Recorded() = ReadAnswers();
        const std::vector<Job> work = LevelJobs(all, chosen);
        // A job is never split, so more workers than jobs would have nothing to do.
        const int crashed = RunWorkers(work, stages.size(), std::min<int>(o.jobs, static_cast<int>(work.size())),
                                       o.measures, results);
        int passed = 0, failed = 0;
        nlohmann::ordered_json report = nlohmann::ordered_json::array();
        // What --record writes: the answers already there (stages not
        // checked now keep theirs), then this run's.
        std::map<std::string, nlohmann::ordered_json> toRecord;
        // Read from the file again and not from Recorded(), which is empty under --search; the
        // answers of stages outside this run would be lost otherwise.
        for (const auto& [key, strokes] : ReadAnswers()) toRecord[key] = StrokesJson(strokes);
        for (size_t i = 0; i < stages.size(); ++i) {
            const std::string& r = results[i];
            if (r.empty()) {
                std::printf("%s: failed (its worker stopped)\n", stages[i].Label().c_str());
                report.push_back({{"stage", stages[i].Label()}, {"passed", false}, {"faults", {"its worker stopped"}}});
                ++failed;
                continue;
            }
            if (r[0] == '1') ++passed;
            else ++failed;
            const size_t tab = r.find('\t');
            // Skips the verdict digit and its space and stops before the tab: in "1 X: passed"
            // followed by a tab at position 11, nine characters from position 2 give "X: passed".
            std::printf("%s\n", r.substr(2, tab == std::string::npos ? std::string::npos : tab - 2).c_str());
            if (tab != std::string::npos) {
                auto entry = nlohmann::ordered_json::parse(r.substr(tab + 1), nullptr, false);
                if (!entry.is_discarded()) {
                    // Only a passed stage replaces its recorded answer; a failed one keeps the
                    // answer that was there before.
                    if (entry.value("passed", false)) toRecord[entry.value("key", "")] = entry["strokes"];
                    report.push_back(entry);
                }
            }
        }
        // Stage files are not table stages, so their answers are never recorded.
        if (o.record && o.stageFiles.empty()) {
            if (!WriteAnswers(toRecord)) {
                std::fprintf(stderr, "dropstrike-check: %s cannot be written\n", AnswersFile().string().c_str());
                exitCode = 1;
            } else {
                std::printf("%zu answers recorded in check/StageAnswers.json\n", toRecord.size());
            }
        }
        // Two table stages that are one layout (mirrored or not) fail the run.
        const std::vector<std::string> layouts = o.stageFiles.empty() && o.only.empty()
                                                     ? app::LayoutCheck::CheckStages(stages)
                                                     : std::vector<std::string>();
        for (const std::string& fault : layouts) std::printf("%s\n", fault.c_str());
        // Layout faults set the exit code but are not part of the failed count, so a run can print
        // "0 failed" and still end with 1.
        if (!layouts.empty()) exitCode = 1;
        if (!o.json.empty()) {
            std::ofstream out(o.json);
            out << nlohmann::ordered_json({{"passed", passed}, {"failed", failed}, {"stages", report}, {"layouts", layouts}})
                       .dump(1)
                << "\n";
            if (!out) {
                std::fprintf(stderr, "dropstrike-check: %s cannot be written\n", o.json.c_str());
                exitCode = 1;
            }
        }
        if (crashed > 0) std::printf("%d worker(s) stopped abnormally\n", crashed);
        if (!layouts.empty()) std::printf("%zu layout fault(s)\n", layouts.size());
        std::printf("%d passed, %d failed\n", passed, failed);
        // A worker that ended badly fails the run even if all its lines had arrived.
        if (failed > 0 || crashed > 0) exitCode = 1;
    }
    // The store is shut down before its folder is deleted, so it is no longer in use when the
    // files go.
    engine::PlayerPrefs::Shutdown();
    fs::remove_all(dataDir);
    return exitCode;
}
