#pragma once
// Plays one stage of a level table exactly as the game does, headless and
// deterministic, and searches strokes that clear it.
//
// Each run boots the real game scene with the stage's level saved as the
// one to play, taps the title and, for a later stage of the level, plays the
// stages before it with their answers given by SetLeadIn (a stage without one
// is passed with the game's own skip), so the stage is built by the stage
// manager, slides in and comes into play at the game's moment, in the world
// a player who cleared those stages so would leave: the physics of a stage
// may depend on what ran in the world before it. Strokes
// are touches driven through the scene's cutter (app/runner/StageDriver.h),
// the way autoplay plays them. A run wins when every target of the stage has
// counted as knocked; it loses when the stage offers the retry, when the last
// lift is StageDriver::kGiveUpAfter past, or earlier, once every moving body
// has come to rest (which never turns a win into a loss); a measuring run
// also once nothing has gone anywhere new for a while (see Measure).
//
// Strokes name ropes, not places: rope i is the i-th BaseRope below the
// stage in hierarchy order (R1, R2, ...). When a stroke is pressed, the run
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
// kMaxCandidates. A winner counts as the stage's answer only when it is no
// timing lottery: moving any of its strokes (with the ones after it) by up
// to half of kLotteryWindow either way still wins. The first such winner in
// search order is the answer.
//
// Measures (Measure): the share of random strokes aimed across at least one
// rope that clear the stage, the same for two aimed strokes, and the width
// of the timing window around the answer (docs/level-design.md).

#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/StageDriver.h"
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
    std::string band;          // the row's difficultyList entry; empty for none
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

struct RunResult {
    enum class Kind { Won, Lost, NotDrawable, Broken };
    Kind kind = Kind::Broken;
    float endTime = 0.0f;  // cleared at, or given up at
    std::vector<AppliedStroke> strokes;
    std::string error;  // for Broken
    // The most any rope was stretched over its built length while still
    // whole (0.05 = 5%), and which rope (-1: none).
    float maxStretch = 0.0f;
    int stretchedRope = -1;
    int pickupsTaken = 0;  // chest keys and lucky boxes taken by the end
    // The bits of every pose of the stage's bodies at the end, hashed: equal
    // runs end equal to the last bit.
    uint64_t poseHash = 0;
    // The run's touches from the boot on, title tap included, as a touch
    // script the game plays with --input.
    std::string touchScript;
};

struct SearchResult {
    bool solved = false;   // a winner that is no timing lottery was found
    bool lottery = false;  // winners were found, but each is a timing lottery
    int ropes = 0;
    int tried = 0;
    int won = 0;
    RunResult winner;                 // the answer (or the first win of a lottery)
    std::vector<RunResult> winners;   // answers first, up to the number asked for
    int answers = 0;                  // winners[0, answers) are answers, the rest lotteries
    float maxStretch = 0.0f;          // over the runs, as in RunResult
    int stretchedRope = -1;
    std::string error;                // the stage could not be built
    bool fromKnown = false;           // the answer is the known one Prove was given
};

// The difficulty measures of a stage (see docs/level-design.md).
struct Measures {
    int singleTries = 0, singleWins = 0;  // one random aimed stroke
    int doubleTries = 0, doubleWins = 0;  // two random aimed strokes
    float window = 0.0f;                  // timing window width around the answer, s
    float windowFrom = 0.0f, windowTo = 0.0f;  // its ends as shifts of the answer's strokes
    float singleShare() const { return singleTries ? static_cast<float>(singleWins) / singleTries : 0.0f; }
    float doubleShare() const { return doubleTries ? static_cast<float>(doubleWins) / doubleTries : 0.0f; }
};

// A difficulty band: the bounds of the share of single aimed strokes that
// clear a stage (docs/level-design.md).
struct DifficultyBand {
    const char* name;
    float minSingle, maxSingle;
};
const std::vector<DifficultyBand>& DifficultyBands();
// Null for a name that is no band.
const DifficultyBand* FindBand(const std::string& name);

// "R1+R3 at 0.50s (x,y)->(x,y); ..." for a result's strokes.
std::string DescribeStrokes(const std::vector<AppliedStroke>& strokes);

class StageSim {
public:
    // While one lives, the stage's world reached by a call stays held for
    // the next calls on the same stage (a proof and its measures reach it
    // once); it is released when the last one ends.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    static constexpr float kFirstStrokeTimes[4] = {0.5f, 1.25f, 2.0f, 3.0f};
    static constexpr float kSequenceGaps[2] = {0.4f, 1.2f};
    static constexpr int kMaxSequenceLength = 3;
    static constexpr int kMaxCandidates = 64;
    // A run is lost once every moving body has rested this long (a spring
    // may hold a ball still a while before it throws it), at least
    // kMinWatch after the last stroke.
    static constexpr float kRestTime = 3.0f;
    static constexpr float kMinWatch = 2.0f;
    // A stage whose answer wins only within a narrower window is a lottery.
    static constexpr float kLotteryWindow = 0.25f;
    // The widest window measured, each way from the answer.
    static constexpr float kWindowReach = 0.75f;
    // Random aimed strokes per measure.
    static constexpr int kSingleSamples = 24;
    static constexpr int kDoubleSamples = 24;
    // Ropes stretched more than this over their built length fail a stage.
    static constexpr float kMaxStretch = 0.02f;

    // Reads the project settings and the game scene once per process (the
    // data folder must already be set). False (with the reason) when broken.
    static bool Init(std::string& error);

    // The strokes that clear a table stage when a run passes it on the way
    // to a later stage of its level; without one the run skips it.
    static void SetLeadIn(const StageEntry& stage, const std::vector<AppliedStroke>& strokes);
    static void ClearLeadIns();

    // Whether Measure ends a losing run early (on by default).
    static void SetSettleEarly(bool on);

    // The candidate set for a stage of `ropes` ropes, in search order.
    static std::vector<Candidate> Candidates(int ropes);

    // Number of ropes of the stage (after its build), or -1 (error set).
    static int CountRopes(const StageEntry& stage, std::string& error);

    // One run of one candidate in a fresh small world.
    static RunResult Play(const StageEntry& stage, const Candidate& candidate);

    // Runs the candidate set in order. With stopAfterWins > 0 the search
    // ends once that many answers (winners that are no lottery) are found;
    // 0 runs the whole set. Without the lottery check every winner is an
    // answer: a proof alone leaves the timing to the measuring pass.
    static SearchResult Search(const StageEntry& stage, int stopAfterWins, bool checkLottery = true);

    // Search(stage, 1), unless `known` strokes (an answer recorded earlier)
    // still win and are no timing lottery: then they are the answer, with
    // one run and its timing check in place of the search.
    static SearchResult Prove(const StageEntry& stage, const std::vector<AppliedStroke>* known,
                              bool checkLottery = true);

    // The timing window of a winning stroke set: strokes from index i on
    // moved together by an offset, each drawn anew across the same ropes;
    // the narrowest over i of the unbroken run of winning offsets around 0.
    // With enough > 0 it stops once every stroke's window is that wide.
    static Measures Window(const StageEntry& stage, const RunResult& answer, float enough);

    // The random aimed strokes and the full window of the answer. The
    // samples are the same for the same stage on every machine. A losing
    // run ends once nothing of the stage has gone anywhere new, nor knocked
    // a pin, for a while (SetSettleEarly(false): it plays to the give-up).
    static Measures Measure(const StageEntry& stage, const SearchResult& found);

    // Replays applied strokes (as a search found them) in a fresh world.
    static RunResult Replay(const StageEntry& stage, const std::vector<AppliedStroke>& strokes);

    // Builds the stage and brings it into play, then runs `seconds` more, for
    // pictures; the world is left standing. False (error set) when broken.
    static bool Show(const StageEntry& stage, float seconds, std::string& error);
};

}  // namespace app
