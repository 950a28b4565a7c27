#pragma once
// Plays one stage template on its own, headless and deterministic, with
// planned strokes, and searches strokes that clear it.
//
// The world of a run is small: the game scene's camera rig and the managers
// stage objects ask for, with no game flow, panels or stage manager, and the
// stage copied at the origin. A stage that slides in is given the time the
// slide takes before it comes into play, as in the game. A run wins when
// every target of the stage has counted as knocked; it loses when that has
// not happened some seconds after the last stroke (or earlier, once every
// moving body of the stage has come to rest).
//
// Strokes name ropes, not places: rope i is the i-th BaseRope below the
// stage in hierarchy order (R1, R2, ...). When a stroke is due, the run
// looks for a straight segment that crosses exactly those ropes at that
// moment (a short one across one rope, or one through two ropes' links for
// several); a candidate for which none exists is not drawable and does not
// count as tried.
//
// The candidate set, in search order, for k ropes:
//  1. every non-empty subset of the ropes (of the first six; smaller first)
//     crossed by one stroke, at each of kFirstStrokeTimes after the stage
//     comes into play (all subsets at the first time, then the next time...);
//  2. orders of two or three different ropes cut one per stroke, the first
//     at the first of those times, each next one 0.4 s or 1.2 s after the
//     one before.
// A stage without ropes gets one candidate: no stroke. The set is capped at
// kMaxCandidates; the first winner in this order is the stage's answer, and
// the won/tried counts over the whole set say how forgiving the stage is.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace app {

// One stage of a level table, as the checker lists them.
struct StageEntry {
    std::string levelType;     // "Normal" or "Bonus"
    std::string table;         // the level table's resource path, e.g. "Tables/NormalLevelTable"
    int row = 0;               // row index in its table
    int levelId = 0;           // the row's id
    int stage = 0;             // index within the row
    std::string templatePath;  // below assets/templates, e.g. "stages/L1S1"
    std::string templateFile;  // or a template file anywhere (fixtures); wins when set
    // The level's first stage is in play at once; the others slide in.
    bool slidesIn() const { return stage > 0; }
    std::string Label() const;
};

// Every stage of the level tables the game scene's stage manager names
// (none when the scene has no stage manager). False (with the reason) when
// the scene or a table cannot be read.
bool ListStages(std::vector<StageEntry>& out, std::string& error);

struct PlannedStroke {
    float delay = 0.0f;     // after the previous stroke, or after the stage came into play
    std::vector<int> ropes;  // rope indexes, ascending
};

struct Candidate {
    std::vector<PlannedStroke> strokes;
};

// A stroke as drawn: stage-local world points on the rope plane.
struct AppliedStroke {
    float time = 0.0f;  // seconds after the stage came into play
    engine::Vector2 from, to;
    std::vector<int> ropes;
};

struct RunResult {
    enum class Kind { Won, Lost, NotDrawable, Broken };
    Kind kind = Kind::Broken;
    float endTime = 0.0f;  // cleared at, or given up at
    std::vector<AppliedStroke> strokes;
    std::string error;  // for Broken
    int pickupsTaken = 0;  // chest keys and lucky boxes taken by the end
};

struct SearchResult {
    bool solved = false;
    int ropes = 0;
    int tried = 0;
    int won = 0;
    RunResult winner;                 // the first win in search order
    std::vector<RunResult> winners;   // up to the number asked for, in order
    std::string error;                // the stage could not be built
};

// "R1+R3 at 0.50s (x,y)->(x,y); ..." for a result's strokes.
std::string DescribeStrokes(const std::vector<AppliedStroke>& strokes);

class StageSim {
public:
    static constexpr float kFirstStrokeTimes[4] = {0.5f, 1.25f, 2.0f, 3.0f};
    static constexpr float kSequenceGaps[2] = {0.4f, 1.2f};
    static constexpr int kMaxSequenceLength = 3;
    static constexpr int kMaxCandidates = 64;
    // A run is lost this long after its last stroke...
    static constexpr float kGiveUpAfter = 8.0f;
    // ...or once every moving body has rested this long, at least kMinWatch
    // after the last stroke.
    static constexpr float kRestTime = 0.5f;
    static constexpr float kMinWatch = 2.0f;

    // Reads the project settings and the game scene once per process (the
    // data folder must already be set). False (with the reason) when broken.
    static bool Init(std::string& error);

    // The candidate set for a stage of `ropes` ropes, in search order.
    static std::vector<Candidate> Candidates(int ropes);

    // Number of ropes of the stage (after its build), or -1 (error set).
    static int CountRopes(const StageEntry& stage, std::string& error);

    // One run of one candidate in a fresh small world.
    static RunResult Play(const StageEntry& stage, const Candidate& candidate);

    // Runs the candidate set in order. With stopAfterWins > 0 the search
    // ends once that many have won; 0 runs the whole set.
    static SearchResult Search(const StageEntry& stage, int stopAfterWins);

    // Replays applied strokes (as a search found them) in a fresh world.
    static RunResult Replay(const StageEntry& stage, const std::vector<AppliedStroke>& strokes);

    // Builds the stage and brings it into play, then runs `seconds` more, for
    // pictures; the world is left standing. False (error set) when broken.
    static bool Show(const StageEntry& stage, float seconds, std::string& error);
};

}  // namespace app
