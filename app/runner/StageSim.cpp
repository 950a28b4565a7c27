/*
 * Plays level stages in the real game scene with timed cutting strokes, and from the outcomes
 * searches for answers, measures their timing and samples random play. A run boots the scene,
 * brings the wanted stage into play, steps fixed frames while the driver draws strokes, and ends
 * as won, lost, not drawable or broken. The reached world is held in process-wide state and each
 * run plays on in a forked copy; where the process cannot be copied, the run uses up the world
 * itself. Public calls nest through a depth counter, and the held world is released when the
 * outermost one returns.
 */
#include "app/runner/StageSim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectReader.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInputSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Input.h"
#include "engine/platform/SaveWriter.h"
#include "engine/render/Camera.h"
#include "framework/math/ObjectSearcher.h"
#include "game/gimmicks/PickupObj.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/CutStroke.h"
#include "game/stages/LevelManager.h"
#include "game/stages/PlayReport.h"
#include "game/stages/Stage.h"
#include "game/stages/TargetParent.h"
#include "game/stages/ThisGameManager.h"
#include "game/stages/ThisStageManager.h"
#include "services/ads/DummyAdsScreen.h"
#include "services/app/EncryptedPrefs.h"

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;
using Lumetta::IOUtility::EncryptedPrefs;

// Every frame stepped here has this fixed length, so times in seconds are frame counts times this
// value; 12 seconds are 720 frames.
constexpr float kFrame = 1.0f / 60.0f;

struct SimState {
    bool ready = false;
};

SimState& State() {
    static SimState s;
    return s;
}

// On failure `error` names the file and `out` is not assigned. Parse exceptions end here and
// become a plain false.
bool ReadJson(const std::filesystem::path& file, Json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.generic_string() + ": cannot be read";
        return false;
    }
    try {
        out = Json::parse(in);
    } catch (const Json::exception& e) {
        error = file.generic_string() + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

// "template:stages/L1S1" -> "stages/L1S1".
std::string PathAfter(const Json& value, const char* prefix) {
    // A value that is not a string and a string without the prefix both give an empty result, so
    // callers treat empty as malformed. Searching backwards from position 0 can match only at the
    // very start.
    if (!value.is_string()) return {};
    const std::string s = value.get<std::string>();
    const std::string p = prefix;
    return s.rfind(p, 0) == 0 ? s.substr(p.size()) : std::string();
}

// Walks depth first, an object's own components before its children, and returns the first match.
// The pointer leads into `scene`, so the document must outlive it.
const Json* FindComponent(const Json& scene, const std::string& type) {
    std::function<const Json*(const Json&)> walk = [&](const Json& object) -> const Json* {
        if (auto c = object.find("components"); c != object.end() && c->is_array())
            for (const Json& comp : *c)
                if (comp.value("type", "") == type) return &comp;
        if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
            for (const Json& child : *ch)
                if (const Json* found = walk(child)) return found;
        return nullptr;
    };
    if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
        for (const Json& o : *objects)
            if (const Json* found = walk(o)) return found;
    return nullptr;
}

// An entry with a template file is read and validated from that file; one without goes through the
// resource cache. For a file, a single validation error rejects the template even if an object
// came back, and only the first error is passed on.
engine::GameObject* ReadStageTemplate(const StageEntry& entry, std::string& error) {
    engine::GameObject* original = nullptr;
    if (!entry.templateFile.empty()) {
        std::vector<std::string> errors;
        original = engine::ObjectReader::ReadTemplate(std::filesystem::path(entry.templateFile), errors);
        if (!errors.empty()) {
            error = errors.front();
            return nullptr;
        }
    } else {
        original = engine::Resources::LoadTemplate(entry.templatePath);
    }
    if (!original) {
        error = "template " + entry.templatePath + " is missing or broken";
        return nullptr;
    }
    if (!original->GetComponent<Stage>()) {
        error = "template " + entry.templatePath + " has no Stage on its root";
        return nullptr;
    }
    return original;
}

// ---- A run in the real scene. ----

struct SceneRun {
    // The same device is the engine's input source and the driver's output, so strokes reach the
    // game as touches do.
    std::shared_ptr<engine::DeviceInputSource> device;
    std::unique_ptr<StageDriver> driver;
    engine::Ref<Stage> seen;   // the stage manager's current stage last seen
    engine::Ref<Stage> stage;  // the checked stage, once built
    // The position in this list is the rope index used in strokes, candidates and results.
    // restLength and linkCount run parallel to it.
    std::vector<engine::Ref<BaseRope>> ropes;
    std::vector<float> restLength;  // per rope, along its links as built
    std::vector<int> linkCount;     // per rope, as built
    std::vector<engine::Ref<engine::Rigidbody>> bodies;  // reused by the rest test every frame
    std::vector<std::vector<int>> cutRopes;  // per lifted stroke
    // Measuring runs end a loser once nothing goes anywhere new (Settled).
    bool settleEarly = false;
    std::vector<engine::Ref<engine::Rigidbody>> watched;
    // Entry 2k holds the lowest and 2k+1 the highest value of component k: 0 to 2 are the
    // position, 3 to 6 the rotation. The list runs parallel to `watched`.
    std::vector<std::array<float, 14>> reach;  // per watched body: min and max of pose
    // Starts at -1, which no count can equal, so the first look always registers as news.
    int knocked = -1;
    int lastNews = 0;  // frame
    int frame = 0;
    // Frame at which the checked stage came into play, or -1 before that. Stroke times and time()
    // count from here, not from the boot.
    int playable = -1;
    // Largest stretch seen, as a fraction of the rest length: 0.25 means a quarter longer than
    // built.
    float maxStretch = 0.0f;
    int stretchedRope = -1;
    float time() const { return playable < 0 ? 0.0f : static_cast<float>(frame - playable) * kFrame; }
    Vector3 origin() const {
        Stage* s = stage.get();
        return s ? s->transform()->position() : Vector3::zero;
    }
};

// Hook, then every link still on the layer "Rope", on the rope plane; the
// number of links in `links`.
float RopeLength(BaseRope* rope, int& links) {
    // Distances are summed from node to node in list order. A node that is gone or has left the
    // rope layer is skipped, and the next one is measured from the last node that counted, so the
    // caller needs `links` to tell whether the rope is still whole.
    links = 0;
    if (!rope) return 0.0f;
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    Vector2 last = rope->HookPos();
    float length = 0.0f;
    for (const auto& node : rope->NodeList()) {
        engine::Transform* t = node.get();
        if (!t || t->gameObject()->layer() != ropeLayer) continue;
        const Vector3 p = t->position();
        const Vector2 q(p.x, p.y);
        length += (q - last).magnitude();
        last = q;
        ++links;
    }
    return length;
}

// Fixes the rope numbering and the rest lengths for the whole run. The lengths are true rest
// lengths only if this is called before the stage has had time to swing, which is why ReachStage
// calls it on a skipped-to stage as soon as it is built.
void RecordRopes(SceneRun& run, Stage* stage) {
    run.stage.Reset(stage);
    run.ropes.clear();
    run.restLength.clear();
    run.linkCount.clear();
    for (BaseRope* rope : stage->GetComponentsInChildren<BaseRope>(true)) {
        int links = 0;
        run.ropes.emplace_back(rope);
        run.restLength.push_back(RopeLength(rope, links));
        run.linkCount.push_back(links);
    }
}

// Compares each whole rope with its length as built: a rest length of 2.0 now measuring 2.3 gives
// 0.15. The worst value and its rope stay in the run.
void MeasureStretch(SceneRun& run) {
    for (size_t i = 0; i < run.ropes.size(); ++i) {
        const float rest = run.restLength[i];
        // A rope with almost no length would turn tiny movements into huge ratios, and a zero
        // length would divide by zero.
        if (rest < 0.1f) continue;
        int links = 0;
        const float length = RopeLength(run.ropes[i].get(), links);
        // A cut rope keeps only its part above the cut.
        if (links != run.linkCount[i]) continue;
        const float stretch = length / rest - 1.0f;
        if (stretch > run.maxStretch) {
            run.maxStretch = stretch;
            run.stretchedRope = static_cast<int>(i);
        }
    }
}

// Boots the game scene with the stage's level saved as the one to play.
bool BootRun(const StageEntry& entry, SceneRun& run, std::string& error) {
    // The old world and its cached templates go first, then the saved files, and only then is the
    // new progress written and the scene booted. Any other order could let the previous run leak
    // into this one.
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    PlayReport::Reset();
    // A fresh boot: no saved data of earlier runs (ad spacing, records) and
    // the same dates, whatever this process ran before.
    engine::PlayerPrefs::Shutdown();
    // Files only: the services made their folders once, at their start.
    std::error_code ec;
    // Paths are collected before anything is deleted, because removing entries while a directory
    // iterator walks them leaves it unspecified what the iterator still sees.
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(engine::DataFolder::Path(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_directory(ec)) files.push_back(it->path());
    for (const auto& file : files) std::filesystem::remove(file, ec);
    if (engine::Clock::IsFrameClock())
        engine::Clock::UseFrameClock(engine::Clock::FrameClockStart() -
                                     std::chrono::duration_cast<engine::Clock::TimePoint::duration>(
                                         std::chrono::duration<double>(engine::Clock::FrameSeconds())));
    RunOptions o;
    o.headless = true;
    const bool bonus = entry.levelType == "Bonus";
    const bool fixture = !entry.templateFile.empty();
    // The saved progress picks the level. A normal entry with row 4 saves level 4 and no bonus; a
    // bonus entry with row 2 saves level 0, the bonus flag and bonus id 2; a fixture saves level
    // 0, where its template is put in below.
    const bool booted = Boot(o, [&] {
        EncryptedPrefs::SaveEncryptedInt(Tavrin::LevelManager::Key, bonus || fixture ? 0 : entry.row);
        EncryptedPrefs::SaveEncryptedBool(ThisStageManager::BonusStageKey, bonus);
        EncryptedPrefs::SaveEncryptedInt(ThisStageManager::BonusStageIdKey, bonus ? entry.row : 0);
        EncryptedPrefs::SaveEncryptedBool(ThisGameManager::showGarageKey, false);
    });
    if (!booted) {
        error = "the game scene does not start";
        return false;
    }
    ThisStageManager* manager = ThisStageManager::Instance();
    if (!manager || !manager->normalLevelTable || manager->normalLevelTable->levelInfoList().empty()) {
        error = "the game scene has no stage manager with a normal level table";
        return false;
    }
    if (fixture) {
        // A fixture plays as the first stage of the first level.
        engine::GameObject* original = ReadStageTemplate(entry, error);
        if (!original) return false;
        // This reference reaches into the loaded level table itself, not a copy. The swapped-in
        // stage therefore stays there until the resources are unloaded, which EndRun does.
        auto& row = manager->normalLevelTable->levelInfoList().front();
        if (row.stageList.empty()) row.stageList.emplace_back();
        row.stageList.front().Reset(original);
    }
    run.device = std::make_shared<engine::DeviceInputSource>();
    engine::Input::SetSource(run.device);
    run.driver = std::make_unique<StageDriver>(run.device);
    run.driver->OnSceneLoaded(0);
    return true;
}

// Empty slots in the target list are passed over. A stage without a single target gives false, so
// it cannot count as cleared by having nothing left to knock.
bool AllKnocked(Stage* stage) {
    TargetParent* parent = stage ? stage->targetParent.get() : nullptr;
    if (!parent) return false;
    int count = 0;
    for (const auto& target : parent->TargetList()) {
        if (!target) continue;
        ++count;
        if (!target->IsCollided()) return false;
    }
    return count > 0;
}

// Rope links may swing for long after a cut and change nothing; bodies that
// left the stage box do not come back.
bool AtRest(SceneRun& run) {
    // A stage that no longer exists has nothing left to move and counts as at rest.
    Stage* stage = run.stage.get();
    if (!stage) return true;
    // The bodies are gathered on the first call and kept as references, so the later calls of each
    // frame skip the search through the hierarchy. A body destroyed since then reads as null and
    // is passed over.
    if (run.bodies.empty()) {
        for (engine::Rigidbody* b : stage->GetComponentsInChildren<engine::Rigidbody>(false)) run.bodies.emplace_back(b);
    }
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    const Vector3 origin = stage->transform()->position();
    const Vector3 box = Stage::StageHalfExtents;
    for (const auto& ref : run.bodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        if (body->isKinematic() || body->IsSleeping() || body->gameObject()->layer() == ropeLayer) continue;
        const Vector3 p = body->transform()->position() - origin;
        // Beyond the sides or the bottom by more than 2 units a body is ignored even while it
        // falls. One above the top still counts, because it can come down again.
        if (std::fabs(p.x) > box.x + 2.0f || p.y < -box.y - 2.0f) continue;
        if (body->velocity().magnitude() > 0.1f || body->angularVelocity().magnitude() > 0.3f) return false;
    }
    return true;
}

int KnockedCount(Stage* stage) {
    TargetParent* parent = stage ? stage->targetParent.get() : nullptr;
    int count = 0;
    if (parent)
        for (const auto& target : parent->TargetList()) count += target && target->IsCollided();
    return count;
}

// A loser of a measuring run may swing on its last rope, float or hang to
// the give-up. Each body's pose (position and rotation) is kept as the box
// it has reached since the strokes ended; news is a body leaving its box by
// more than a hair, a body coming or going, or a pin knocked. Once there has
// been no news for kSettleTime, the run is over: what only goes where it has
// been, and has knocked nothing new there, does not knock the rest (the
// measured shares equal the full runs' on every shipped stage).
bool SettleNews(SceneRun& run) {
    // Returns whether anything new happened since the previous call and updates the run's record
    // of it; PlayFrom turns the answers into a quiet time.
    Stage* stage = run.stage.get();
    if (!stage) return false;
    constexpr float kHair = 0.02f;      // units
    constexpr float kTurnHair = 0.01f;  // quaternion components
    bool news = false;
    const int knocked = KnockedCount(stage);
    if (knocked != run.knocked) {
        run.knocked = knocked;
        news = true;
    }
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    size_t n = 0;
    bool same = true;
    // Compares the current bodies with the watched ones in order. At the first difference the list
    // is cut back to the matching front part and rebuilt from there: watched A, B, C against A, C
    // is cut to A, then C is appended.
    for (engine::Rigidbody* body : stage->GetComponentsInChildren<engine::Rigidbody>(false)) {
        if (body->gameObject()->layer() == ropeLayer) continue;
        if (n >= run.watched.size() || run.watched[n].get() != body) same = false;
        if (!same) {
            run.watched.resize(n);
            run.reach.resize(n);
            run.watched.emplace_back(body);
            run.reach.emplace_back();
        }
        ++n;
    }
    // The size check catches bodies missing from the end: watched A, B, C against A, B matches
    // throughout, yet n is 2 and the list holds 3.
    if (!same || n != run.watched.size()) {
        run.watched.resize(n);
        run.reach.resize(n);
        // NaN marks a box as not yet started. All boxes start over, including those of bodies that
        // stayed, because a body coming or going can change what the others do.
        for (auto& r : run.reach) r.fill(std::nanf(""));
        news = true;
    }
    const Vector3 origin = stage->transform()->position();
    const Vector3 box = Stage::StageHalfExtents;
    for (size_t i = 0; i < n; ++i) {
        engine::Rigidbody* body = run.watched[i].get();
        if (!body) continue;
        const Vector3 p = body->transform()->position() - origin;
        // Gone from the stage box: it does not come back.
        if (std::fabs(p.x) > box.x + 2.0f || p.y < -box.y - 2.0f) continue;
        const engine::Quaternion q = body->transform()->rotation();
        const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        std::array<float, 14>& r = run.reach[i];
        // A bound moves only when the pose passes it by more than the hair. With a low bound of
        // 1.00 and a hair of 0.02, 0.985 is no news and leaves the bound alone, while 0.97 is news
        // and becomes the bound. Slow drift is thus still noticed once it adds up.
        for (int k = 0; k < 7; ++k) {
            const float hair = k < 3 ? kHair : kTurnHair;
            float& lo = r[static_cast<size_t>(2 * k)];
            float& hi = r[static_cast<size_t>(2 * k + 1)];
            // The first pose sets both bounds and counts as news, so a restarted box also restarts
            // the quiet time.
            if (std::isnan(lo)) {
                lo = hi = pose[k];
                news = true;
            } else if (pose[k] < lo - hair) {
                lo = pose[k];
                news = true;
            } else if (pose[k] > hi + hair) {
                hi = pose[k];
                news = true;
            }
        }
    }
    return news;
}

// Climbs from a link to the nearest rope above it. Gives -1 when there is none, and also when that
// rope was not there when the ropes were recorded.
int RopeIndexOf(const SceneRun& run, engine::Transform* t) {
    for (; t; t = t->parent()) {
        if (BaseRope* rope = t->gameObject()->GetComponent<BaseRope>()) {
            for (size_t i = 0; i < run.ropes.size(); ++i)
                if (run.ropes[i].get() == rope) return static_cast<int>(i);
            return -1;
        }
    }
    return -1;
}

// The ropes a stroke would cut now, found with the cutter's own two queries
// and its one-cut-per-link-holder rule. False when it would cut a link of
// something that is not one of the stage's ropes.
bool WouldCut(const SceneRun& run, const CutStroke& stroke, std::vector<int>& ropes) {
    // True with an empty `ropes` means the stroke cuts nothing; false means it must not be used at
    // all. Callers have to check both the return value and the list.
    ropes.clear();
    using Tavrin::ObjectSearcher;
    const uint32_t mask = engine::LayerMask::GetMask({"Rope"});
    // The quick sweep decides first, as in the cutter: if it meets no rope, nothing is cut,
    // whatever the second query would have found.
    if (!ObjectSearcher::HasObject(ObjectSearcher::Form::Box, stroke.Start3(), CutStroke::kQuickHalfExtents,
                                   stroke.Direction(), stroke.distance, mask))
        return true;
    const auto found = ObjectSearcher::GetObject(ObjectSearcher::Form::Box, stroke.Center3(),
                                                 stroke.ThinBoxHalfExtents(), Vector3(0.0f, 0.0f, stroke.angle), mask);
    if (!found) return true;
    std::vector<int> holders;
    for (engine::Collider* collider : *found) {
        if (!collider) continue;
        engine::Transform* holder = collider->transform()->parent();
        // The holder is the link's parent object, or the link itself when it has no parent. Only
        // the first collider found of each holder counts; the others are dropped before their rope
        // is looked up.
        const int key = holder ? holder->gameObject()->GetInstanceID() : collider->gameObject()->GetInstanceID();
        if (std::find(holders.begin(), holders.end(), key) != holders.end()) continue;
        holders.push_back(key);
        const int index = RopeIndexOf(run, collider->transform());
        if (index < 0) return false;
        if (std::find(ropes.begin(), ropes.end(), index) == ropes.end()) ropes.push_back(index);
    }
    // Sorted so that Draw can compare the list with the wanted one directly. The wanted list must
    // be ascending too: {0, 2} can match, {2, 0} cannot.
    std::sort(ropes.begin(), ropes.end());
    return true;
}

// As the cutter will see the stroke: through the screen and the camera.
bool WouldCutLocal(const SceneRun& run, const Vector2& from, const Vector2& to, std::vector<int>& ropes) {
    // Takes stage-local points. Going through the screen makes the prediction carry the same
    // conversion as the real touch; without a camera or driver the points are just moved by the
    // stage's origin into the world.
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !run.driver) {
        const Vector3 o = run.origin();
        return WouldCut(run, CutStroke::FromWorld(from + Vector2(o.x, o.y), to + Vector2(o.x, o.y)), ropes);
    }
    return WouldCut(run, CutStroke::FromScreen(*camera, run.driver->ToScreen(from), run.driver->ToScreen(to)),
                    ropes);
}

struct Sample {
    Vector2 at;     // stage-local
    Vector2 along;  // unit, down the rope
};

// Current positions, relative to the stage, of the links still on the rope layer. The index must
// be valid; a rope that is gone gives an empty list.
std::vector<Vector2> LinkPoints(const SceneRun& run, int rope) {
    std::vector<Vector2> links;
    BaseRope* r = run.ropes[static_cast<size_t>(rope)].get();
    if (!r) return links;
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    const Vector3 o = run.origin();
    for (const auto& node : r->NodeList()) {
        engine::Transform* t = node.get();
        if (!t || t->gameObject()->layer() != ropeLayer) continue;
        const Vector3 p = t->position();
        links.push_back({p.x - o.x, p.y - o.y});
    }
    return links;
}

// Points between neighbouring links, from the rope's middle outwards.
std::vector<Sample> Samples(const SceneRun& run, int rope) {
    const std::vector<Vector2> links = LinkPoints(run, rope);
    std::vector<Sample> all;
    // Written as i + 1 < size because the size is unsigned: size - 1 would wrap around for a rope
    // without links.
    for (size_t i = 0; i + 1 < links.size(); ++i) {
        Vector2 d = links[i + 1] - links[i];
        const float len = d.magnitude();
        // Two links at almost the same spot give no usable direction, so the rope is taken to hang
        // straight down there.
        d = len > 1e-4f ? d / len : Vector2(0.0f, -1.0f);
        all.push_back({(links[i] + links[i + 1]) / 2.0f, d});
    }
    if (all.empty() && links.size() == 1) all.push_back({links[0], {0.0f, -1.0f}});
    constexpr size_t kMaxSamples = 7;
    std::vector<Sample> picked;
    if (all.size() <= kMaxSamples) {
        picked = all;
    } else {
        // Spreads the picks evenly and keeps both ends. Ten points give the indices 0, 1, 3, 4, 6,
        // 7, 9.
        for (size_t i = 0; i < kMaxSamples; ++i) picked.push_back(all[i * (all.size() - 1) / (kMaxSamples - 1)]);
    }
    std::vector<size_t> order(picked.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Index of the middle pick: 3 for seven picks, 1.5 for four. The stable sort keeps the lower
    // index first on a tie, so seven picks are tried as 3, 2, 4, 1, 5, 0, 6.
    const float mid = static_cast<float>(picked.size()) / 2.0f - 0.5f;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::fabs(static_cast<float>(a) - mid) < std::fabs(static_cast<float>(b) - mid);
    });
    std::vector<Sample> sorted;
    for (size_t i : order) sorted.push_back(picked[i]);
    return sorted;
}

// A straight stroke crossing exactly `want` now.
bool Draw(const SceneRun& run, const std::vector<int>& want, AppliedStroke& out) {
    // Tries a fixed series of strokes against the ropes where they hang at this moment and takes
    // the first that cuts the wanted ropes and no others. The result holds for the current frame
    // only, since the ropes keep moving.
    std::vector<int> got;
    auto tryStroke = [&](const Vector2& a, const Vector2& b) {
        // Rejects, in this order, strokes too short to have a direction, strokes that leave the
        // screen and could not be drawn by a finger, and strokes that cut a different set of
        // ropes.
        if ((b - a).magnitude() < 0.05f) return false;
        if (run.driver && (!run.driver->OnScreen(a) || !run.driver->OnScreen(b))) return false;
        if (!WouldCutLocal(run, a, b, got) || got != want) return false;
        out.from = a;
        out.to = b;
        out.ropes = want;
        return true;
    };
    // An index the stage does not have makes the whole wish undrawable; without this check Samples
    // would read outside the rope list.
    for (int r : want)
        if (r < 0 || r >= static_cast<int>(run.ropes.size())) return false;
    if (want.size() == 1) {
        for (const Sample& s : Samples(run, want[0])) {
            // The rope direction turned by a quarter: for a rope hanging down, (0, -1), this is
            // (1, 0), a level stroke.
            const Vector2 across(-s.along.y, s.along.x);
            // The cutter's quick sweep misses a link it starts inside, so the
            // stroke starts well clear of the rope.
            for (float half : {1.5f, 2.5f, 1.0f})
                if (tryStroke(s.at - across * half, s.at + across * half)) return true;
        }
        return false;
    }
    // For several ropes the stroke runs through a point on one and a point on another, for each
    // pair in turn. Further wanted ropes are not aimed at; tryStroke accepts the line only if it
    // happens to cross them as well. An empty wish has no pairs and gives false.
    for (size_t i = 0; i < want.size(); ++i) {
        for (size_t j = i + 1; j < want.size(); ++j) {
            const auto a = Samples(run, want[i]);
            const auto b = Samples(run, want[j]);
            for (const Sample& sa : a) {
                for (const Sample& sb : b) {
                    Vector2 d = sb.at - sa.at;
                    const float len = d.magnitude();
                    // Points this close give a direction dominated by small movements of the
                    // ropes, so the pair is skipped.
                    if (len < 0.3f) continue;
                    d = d / len;
                    // The stroke is lengthened beyond both points, so that it starts and ends
                    // clear of the ropes instead of on them.
                    for (float past : {0.8f, 1.5f})
                        if (tryStroke(sa.at - d * past, sb.at + d * past)) return true;
                }
            }
        }
    }
    return false;
}

// Reproducible random numbers of one measured sample.
class SampleRandom {
public:
    // The added constant keeps seed 0 from giving state 0, where the shifts in Next would stay for
    // good.
    explicit SampleRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    float Next() {  // 0..1
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The top 24 bits divided by 2 to the 24th: a float holds each such value exactly, and the
        // largest is 16777215/16777216, so 1 itself does not come up.
        return static_cast<float>((state_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint64_t state_;
};

// A stroke of random direction and length whose middle lies near a random
// link of a random rope, crossing at least one rope as the cutter sees it.
bool DrawAimed(const SceneRun& run, SampleRandom& rng, AppliedStroke& out) {
    // Only ropes that still have links can be aimed at, which matters for a second stroke after
    // the first has cut something.
    std::vector<int> withLinks;
    for (size_t i = 0; i < run.ropes.size(); ++i)
        if (!LinkPoints(run, static_cast<int>(i)).empty()) withLinks.push_back(static_cast<int>(i));
    if (withLinks.empty()) return false;
    for (int attempt = 0; attempt < 24; ++attempt) {
        // The lower of the two bounds keeps the index inside the list should the float product
        // round up to the list's size.
        const int rope = withLinks[std::min(withLinks.size() - 1, static_cast<size_t>(rng.Next() * withLinks.size()))];
        const std::vector<Vector2> links = LinkPoints(run, rope);
        const Vector2 at = links[std::min(links.size() - 1, static_cast<size_t>(rng.Next() * links.size()))];
        // Half a turn covers every slope; the other half would repeat the same lines drawn the
        // other way.
        const float angle = rng.Range(0.0f, 3.14159265f);
        const float length = rng.Range(1.5f, 5.0f);
        const Vector2 dir(std::cos(angle), std::sin(angle));
        // The middle moves along the stroke by at most 0.3 of its length, while each half is 0.5
        // long. The chosen link therefore stays on the line: with length 4 the shift is at most
        // 1.2 and the half is 2.
        const Vector2 middle = at + dir * (length * rng.Range(-0.3f, 0.3f));
        const Vector2 from = middle - dir * (length * 0.5f), to = middle + dir * (length * 0.5f);
        std::vector<int> got;
        // A rejected try still used up its random numbers, so the next try differs, and the whole
        // series repeats exactly for the same seed and the same world.
        if (run.driver && (!run.driver->OnScreen(from) || !run.driver->OnScreen(to))) continue;
        if (WouldCutLocal(run, from, to, got) && !got.empty()) {
            out.from = from;
            out.to = to;
            out.ropes = got;
            return true;
        }
    }
    return false;
}

// The answers that reach later stages of a level, by stage.
std::map<std::string, std::vector<AppliedStroke>>& LeadIns() {
    static std::map<std::string, std::vector<AppliedStroke>> answers;
    return answers;
}

std::string LeadInKey(const StageEntry& e, int stage) {
    return e.levelType + "/" + e.table + "/" + std::to_string(e.row) + "/" + std::to_string(stage);
}

// A fixture gets none because it plays as the very first stage, with nothing before it. The
// pointer leads into the shared map and the driver's callback keeps using it, so the answers must
// not change while a run is on its way to its stage.
const std::vector<AppliedStroke>* LeadIn(const StageEntry& e, int stage) {
    if (!e.templateFile.empty()) return nullptr;
    const auto it = LeadIns().find(LeadInKey(e, stage));
    return it == LeadIns().end() ? nullptr : &it->second;
}

// A played stage before the checked one must clear within this long after
// it came into play, and the next one slide in.
constexpr int kLeadInFrames = static_cast<int>((StageDriver::kGiveUpAfter + 8.0f) * StageDriver::kFps);

using DrawInRun = std::function<bool(const SceneRun&, size_t, AppliedStroke&)>;

// Boots the scene and plays up to the frame the checked stage comes into
// play; false (r Broken) when it does not.
bool ReachStage(const StageEntry& entry, SceneRun& run, RunResult& r) {
    // Each pass looks for a new current stage. The wanted one ends the loop; an earlier one is
    // played with its known answer if there is one, and skipped otherwise; with nothing new, the
    // deadline is checked.
    if (!BootRun(entry, run, r.error)) return false;
    // The stage has this long to come into play: three slides and their waits.
    int latestPlayable = static_cast<int>(std::lround(12.0f / kFrame));
    int leadingIn = 0;  // the played stage before this one, counted from 1
    // The stage manager is looked at before each frame, the boot's first
    // included: a level's first stage is in play from the first frame after
    // its build, after a boot as after a scene load (autoplay does the same).
    for (bool first = true;; first = false) {
        // The first pass steps no frame, so a stage that is already current after the boot is
        // taken at frame 0.
        if (!first) {
            // The driver goes first so that its touches are in place when the frame reads its
            // input. The counter moves after the frame and then names the next one to play.
            run.driver->BeforeFrame(run.frame);
            engine::Runtime::Get().Frame(kFrame);
            ++run.frame;
            if (auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>(); ad && ad->IsShown() && ad->CanClose())
                ad->OnClickCloseButton();
        }
        ThisStageManager* manager = ThisStageManager::Instance();
        Stage* current = manager ? manager->CurrentStage() : nullptr;
        if (current && current != run.seen.get()) {
            run.seen.Reset(current);
            const int index = manager->GetStageInfo().currentLevel;
            if (index == entry.stage) {
                // If the ropes were already recorded right after a skip, that earlier measurement
                // is kept: by now the ropes may have swung and stretched.
                if (!run.stage) RecordRopes(run, current);
                run.playable = run.frame;
                return true;
            }
            if (const std::vector<AppliedStroke>* lead = LeadIn(entry, index)) {
                // Played as a player reaches the stage: what the stage
                // before it threw and left lies in the same world.
                std::vector<float> leadTimes;
                for (const AppliedStroke& s : *lead) leadTimes.push_back(s.time);
                run.driver->StartStage(current, run.frame, leadTimes, [lead](size_t i, AppliedStroke& out) {
                    out = (*lead)[i];
                    return true;
                });
                // A stage that is really played needs far longer than a slide, so the deadline
                // starts afresh from this frame.
                latestPlayable = run.frame + kLeadInFrames;
                leadingIn = index + 1;
            } else {
                run.driver->StartStage(current, run.frame, {}, {});
                // The game's own skip: the next stage is built at once.
                current->SkipStage();
                if (Stage* next = manager->NextStage(); next && manager->GetStageInfo().currentLevel == entry.stage)
                    RecordRopes(run, next);
            }
        } else if (run.frame > latestPlayable) {
            r.kind = RunResult::Kind::Broken;
            r.error = leadingIn ? "stage " + std::to_string(leadingIn) + " of the level did not clear with its answer"
                                : "the stage did not come into play";
            return false;
        }
    }
}

// Condenses the exact final pose of the stage's bodies into one number, so that two runs can be
// compared for being identical. The order of the bodies matters, and without a stage the starting
// value comes back.
uint64_t PoseHash(Stage* stage) {
    uint64_t hash = 1469598103934665603ull;
    if (!stage) return hash;
    for (engine::Rigidbody* body : stage->GetComponentsInChildren<engine::Rigidbody>(true)) {
        const Vector3 p = body->transform()->position();
        const engine::Quaternion q = body->transform()->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            uint32_t bits;
            // Hashes the bits rather than the value, so even a difference in the last bit shows.
            // It also means that 0.0 and -0.0 count as different.
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

// Measuring runs look for news every this many frames.
constexpr int kSettleEvery = 6;
// With no news this long a measuring run is lost.
constexpr float kSettleTime = 3.0f;

// Set while StageSim::Measure runs. A forked run inherits the value it had at the fork, so it need
// not be passed along.
bool& Measuring() {
    static bool measuring = false;
    return measuring;
}

bool& SettleEnabled() {
    static bool enabled = true;
    return enabled;
}

// Plays the reached stage with lifts at `times` after it came into play.
RunResult PlayFrom(SceneRun& run, const std::vector<float>& times, const DrawInRun& draw) {
    // Needs a run that ReachStage has brought into play, and uses it up: afterwards the world
    // stands wherever the stage ended.
    RunResult r;
    float rest = 0.0f;
    run.settleEarly = Measuring() && SettleEnabled();
    auto finish = [&](RunResult::Kind kind) {
        r.kind = kind;
        r.endTime = run.time();
        r.strokes = run.driver->Applied();
        // The ropes planned for a stroke are replaced with those it was seen to cut at its lift,
        // so a result reports what happened and not what was wanted.
        for (size_t i = 0; i < r.strokes.size() && i < run.cutRopes.size(); ++i) r.strokes[i].ropes = run.cutRopes[i];
        r.maxStretch = run.maxStretch;
        r.stretchedRope = run.stretchedRope;
        r.touchScript = run.driver->TouchScript();
        r.poseHash = PoseHash(run.stage.get());
    };
    // The callback refers to `run` and `draw` instead of copying them, so it may be called only
    // while this function runs.
    run.driver->StartStage(run.stage.get(), run.frame, times, [&run, &draw](size_t i, AppliedStroke& out) {
        return draw(run, i, out);
    });
    // Won only when the game itself cleared the stage: a pin can be marked
    // hit without the stage counting it, and the player then sees a retry.
    const int64_t clearedBefore = PlayReport::stagesCleared();
    while (true) {
        const int lifted = run.driver->BeforeFrame(run.frame);
        if (lifted >= 0) {
            const AppliedStroke& a = run.driver->Applied()[static_cast<size_t>(lifted)];
            std::vector<int> ropes;
            // Asked before the frame that handles the lift: once the cut has happened, the links
            // are no longer where the stroke met them.
            WouldCutLocal(run, a.from, a.to, ropes);
            run.cutRopes.push_back(ropes);
        }
        engine::Runtime::Get().Frame(kFrame);
        ++run.frame;
        if (auto* ad = engine::FindObjectOfType<Lumetta::Ads::DummyAdsScreen>(); ad && ad->IsShown() && ad->CanClose())
            ad->OnClickCloseButton();
        if (run.frame % 3 == 0) MeasureStretch(run);
        // Both are needed: the game must have counted the clear, and each pin of this stage must
        // be down.
        if (PlayReport::stagesCleared() > clearedBefore && AllKnocked(run.stage.get())) {
            finish(RunResult::Kind::Won);
            if (Stage* stage = run.stage.get())
                for (PickupObj* pickup : stage->GetComponentsInChildren<PickupObj>(true)) r.pickupsTaken += pickup->IsTaken();
            return r;
        }
        if (run.driver->DrawFailed()) {
            finish(RunResult::Kind::NotDrawable);
            return r;
        }
        // No verdict of loss before the last stroke is done: a stage standing still between two
        // strokes is only waiting.
        if (!run.driver->StrokesDone()) continue;
        if (run.driver->GaveUp(run.frame)) {
            finish(RunResult::Kind::Lost);
            return r;
        }
        // One frame with movement sets the rest time back to zero, so the stage must be still for
        // the whole stretch without a break.
        rest = AtRest(run) ? rest + kFrame : 0.0f;
        const float sinceLift = static_cast<float>(run.frame - run.driver->LastLiftFrame()) * kFrame;
        // The minimum watch time also has to pass since the last lift, as a stage may look still
        // just before the cut takes effect.
        if (rest >= StageSim::kRestTime && sinceLift >= StageSim::kMinWatch) {
            finish(RunResult::Kind::Lost);
            return r;
        }
        if (run.settleEarly && run.frame % kSettleEvery == 0) {
            // SettleNews comes first in the condition so that it is called each time and its boxes
            // stay current. The second part starts the quiet time after the last lift: with
            // lastNews still 0 and a lift at frame 90, the first look sets it to the current
            // frame.
            if (SettleNews(run) || run.lastNews < run.driver->LastLiftFrame()) run.lastNews = run.frame;
            const float quiet = static_cast<float>(run.frame - run.lastNews) * kFrame;
            if (quiet >= kSettleTime && sinceLift >= StageSim::kMinWatch) {
                finish(RunResult::Kind::Lost);
                return r;
            }
        }
    }
}

// Carries a result from the forked run to its parent. The keys must match those read in
// ResultFromJson: a missing one makes the parent report the run as stopped abnormally.
Json ResultToJson(const RunResult& r) {
    Json strokes = Json::array();
    for (const AppliedStroke& s : r.strokes)
        strokes.push_back({{"time", s.time}, {"from", {s.from.x, s.from.y}}, {"to", {s.to.x, s.to.y}}, {"ropes", s.ropes}});
    // A float that is not finite is written as null, which the reader refuses as a number, so such
    // a result fails as a whole.
    return {{"kind", static_cast<int>(r.kind)}, {"endTime", r.endTime},     {"strokes", strokes},
            {"error", r.error},                {"maxStretch", r.maxStretch}, {"stretchedRope", r.stretchedRope},
            {"pickupsTaken", r.pickupsTaken}, {"touchScript", r.touchScript}, {"poseHash", std::to_string(r.poseHash)}};
}

// Needs a fresh `r`, because strokes are appended to it. On false it may be partly filled and has
// to be thrown away.
bool ResultFromJson(const Json& j, RunResult& r) {
    try {
        r.kind = static_cast<RunResult::Kind>(j.at("kind").get<int>());
        r.endTime = j.at("endTime").get<float>();
        r.error = j.at("error").get<std::string>();
        r.maxStretch = j.at("maxStretch").get<float>();
        r.stretchedRope = j.at("stretchedRope").get<int>();
        r.pickupsTaken = j.at("pickupsTaken").get<int>();
        r.touchScript = j.at("touchScript").get<std::string>();
        r.poseHash = std::stoull(j.at("poseHash").get<std::string>());
        for (const Json& s : j.at("strokes")) {
            AppliedStroke a;
            a.time = s.at("time").get<float>();
            a.from = {s.at("from")[0].get<float>(), s.at("from")[1].get<float>()};
            a.to = {s.at("to")[0].get<float>(), s.at("to")[1].get<float>()};
            a.ropes = s.at("ropes").get<std::vector<int>>();
            r.strokes.push_back(a);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The world of one stage brought into play and held there: each run is a
// forked copy of this process that plays on from it, so every run starts
// from the very memory a fresh boot reaches, without booting again.
struct HeldStage {
    std::string key;
    // The runtime's generation when the world was stored. A different value now means that
    // something else has reset the runtime and the world is gone.
    uint64_t generation = 0;
    std::unique_ptr<SceneRun> run;
};

HeldStage& Held() {
    static HeldStage held;
    return held;
}

// Raised with each change to the lead-in answers. It is part of the held key, so a world reached
// with older answers no longer matches and is built again.
uint64_t& LeadInVersion() {
    static uint64_t version = 0;
    return version;
}

std::string HeldKey(const StageEntry& e) {
    return LeadInKey(e, e.stage) + "|" + e.templatePath + "|" + e.templateFile + "|" + std::to_string(LeadInVersion());
}

// Ends a world: a fixture run swapped a stage into the cached level table,
// so nothing of the run may reach whoever plays next in this process.
void EndRun() {
    Shutdown();
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
}

void ReleaseHeld() {
    HeldStage& h = Held();
    // Does nothing when no world is held, so it may be called at any time.
    if (!h.run) return;
    // A world some other code reset is not torn down twice.
    if (h.generation == engine::Runtime::Generation()) EndRun();
    h.run.reset();
    h.key.clear();
}

// A copy of a process with other threads running could stop on a lock one
// of them held; the save writer is the only one, and it is drained first.
bool OnlyThisThread() {
    engine::SaveWriter::Get().SetEnabled(false);
    std::error_code ec;
    // Linux lists one entry per thread in this folder. If it cannot be read the answer is false,
    // and the caller falls back to playing without a copy.
    size_t threads = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++threads;
    return !ec && threads == 1;
}

// Plays one run in a child process and gets the result back as JSON through a pipe. The parent's
// world stays at the frame where the stage came into play, and a crash in the run ends only the
// child.
RunResult PlayForked(SceneRun& run, const std::vector<float>& times, const DrawInRun& draw) {
    RunResult r;
    int fds[2];
    if (pipe(fds) != 0) {
        r.error = "no pipe for a run";
        return r;
    }
    // Text still in the buffers would be copied into the child and could be written a second time
    // from there.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        r.error = "a run cannot start";
        return r;
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string text = ResultToJson(PlayFrom(run, times, draw)).dump();
        size_t sent = 0;
        // A pipe may take less than was offered, so writing goes on from where it stopped until
        // all is sent or an error ends it.
        while (sent < text.size()) {
            const ssize_t n = write(fds[1], text.data() + sent, text.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        close(fds[1]);
        // Leaves without running destructors or exit handlers, so the copy does not shut down a
        // world or finish work that belongs to the parent. A cut-off result gives status 1.
        _exit(sent == text.size() ? 0 : 1);
    }
    // The parent has to close its own writing end, or the read loop below would not see the end of
    // the data after the child has gone.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting. A result larger than the pipe's buffer would otherwise
    // leave the child stuck writing while the parent waits for it to exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const Json j = Json::parse(text, nullptr, false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || j.is_discarded() || !ResultFromJson(j, r)) {
        // Drops whatever was read before the failure, so that the caller does not see half a
        // result.
        r = RunResult();
        r.error = "a run of the stage stopped abnormally";
    }
    return r;
}

// The stage's world held at the frame it came into play (null, r Broken,
// when it does not get there). Without a way to copy this process the world
// is not held: `unheld` then owns it and the caller shuts it down.
SceneRun* HoldStage(const StageEntry& entry, RunResult& r, std::unique_ptr<SceneRun>& unheld) {
    // The returned run belongs either to the held state or to `unheld`. In the first case the
    // pointer is good until ReleaseHeld, in the second as long as the caller keeps `unheld`.
    HeldStage& h = Held();
    const std::string key = HeldKey(entry);
    // Only one world is held at a time. Another stage, changed lead-in answers or a runtime reset
    // from elsewhere make it stale, and it has to go before the next boot.
    if (h.run && (h.key != key || h.generation != engine::Runtime::Generation())) ReleaseHeld();
    if (h.run) return h.run.get();
    auto run = std::make_unique<SceneRun>();
    if (!ReachStage(entry, *run, r)) {
        EndRun();
        return nullptr;
    }
    if (!OnlyThisThread()) {
        unheld = std::move(run);
        return unheld.get();
    }
    h.run = std::move(run);
    h.key = key;
    // Taken after the stage was reached, because the boot on the way there resets the runtime
    // itself.
    h.generation = engine::Runtime::Generation();
    return h.run.get();
}

// Each public call leaves no world behind once it returns, as a fresh
// boot per run did: nested calls share the held one.
int& HoldDepth() {
    // Counts open holds of both kinds, the public Hold objects and the public calls in progress.
    static int depth = 0;
    return depth;
}

class HoldWhileCalled {
public:
    HoldWhileCalled() { ++HoldDepth(); }
    ~HoldWhileCalled() {
        // Search calls Play, and each has its own guard: the count goes from 1 to 2 and back, and
        // the world survives until Search itself returns.
        if (--HoldDepth() == 0) ReleaseHeld();
    }
    // A copy would lower the count without having raised it, and the world would be released too
    // early.
    HoldWhileCalled(const HoldWhileCalled&) = delete;
    HoldWhileCalled& operator=(const HoldWhileCalled&) = delete;
};

// One run: lifts at `times` after the stage came into play.
RunResult RunInScene(const StageEntry& entry, const std::vector<float>& times, const DrawInRun& draw) {
    RunResult r;
    std::unique_ptr<SceneRun> unheld;
    SceneRun* run = HoldStage(entry, r, unheld);
    if (!run) return r;
    // Without a fork the run changes the only world there is, so it is torn down afterwards and
    // the next run boots again.
    if (unheld) {
        r = PlayFrom(*run, times, draw);
        EndRun();
        return r;
    }
    return PlayForked(*run, times, draw);
}

RunResult PlayRopes(const StageEntry& entry, const std::vector<float>& times, const std::vector<std::vector<int>>& ropes) {
    // Each stroke is worked out when the driver asks for it, against the ropes as they hang then.
    // `ropes` needs one entry for each entry in `times`.
    return RunInScene(entry, times, [&](const SceneRun& run, size_t i, AppliedStroke& out) {
        return Draw(run, ropes[i], out);
    });
}

// Depends on the text alone, so the same stage gets the same samples in each process and on each
// run. std::hash makes no such promise.
uint64_t SeedOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

}  // namespace

// Row and stage are counted from 0 inside and shown from 1: row 0, stage 1 of the normal table
// reads "Normal level 1 stage 2".
std::string StageEntry::Label() const {
    return levelType + " level " + std::to_string(row + 1) + " stage " + std::to_string(stage + 1) + " (" +
           templatePath + ")";
}

// Lists the normal table first and then the bonus table, each in row and stage order. On false,
// `out` may already hold the entries read before the error.
bool ListStages(std::vector<StageEntry>& out, std::string& error) {
    out.clear();
    const auto root = engine::Resources::AssetsRoot();
    Json scene;
    if (!ReadJson(root / "scenes" / "Game.json", scene, error)) return false;
    const Json* manager = FindComponent(scene, "ThisStageManager");
    if (!manager) return true;  // a scene without levels
    for (const auto& [field, type] : {std::pair{"normalLevelTable", "Normal"}, std::pair{"bonusLevelTable", "Bonus"}}) {
        const std::string path = PathAfter(manager->value(field, Json()), "resource:");
        if (path.empty()) {
            error = std::string("scenes/Game.json: ThisStageManager.") + field + ": expected \"resource:...\"";
            return false;
        }
        Json table;
        if (!ReadJson(root / "resources" / (path + ".json"), table, error)) return false;
        const Json rows = table.value("levelInfoList", Json::array());
        if (!rows.is_array()) {
            error = "resources/" + path + ".json: levelInfoList: expected a list";
            return false;
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            const Json stages = rows[r].value("stageList", Json::array());
            const Json bands = rows[r].value("difficultyList", Json::array());
            // The list check sits in the loop condition, so a row whose stageList is not a list
            // adds no stages and raises no error.
            for (size_t s = 0; stages.is_array() && s < stages.size(); ++s) {
                StageEntry e;
                e.levelType = type;
                e.table = path;
                e.row = static_cast<int>(r);
                // A row without an id takes its position counted from 1.
                e.levelId = rows[r].value("id", static_cast<int>(r + 1));
                e.stage = static_cast<int>(s);
                if (bands.is_array() && s < bands.size() && bands[s].is_string()) e.band = bands[s].get<std::string>();
                e.templatePath = PathAfter(stages[s], "template:");
                if (e.templatePath.empty()) {
                    error = "resources/" + path + ".json: levelInfoList[" + std::to_string(r) + "].stageList[" +
                            std::to_string(s) + "]: expected \"template:...\"";
                    return false;
                }
                out.push_back(e);
            }
        }
    }
    return true;
}

const std::vector<DifficultyBand>& DifficultyBands() {
    // Built once and kept for the life of the process, so FindBand may hand out pointers into it.
    static const std::vector<DifficultyBand> bands = {
        {"tutorial", 0.50f, 1.00f},
        {"easy", 0.25f, 1.00f},
        {"medium", 0.08f, 0.70f},
        {"hard", 0.00f, 0.35f},
    };
    return bands;
}

// The name must match exactly, including case. An unknown or empty name gives null.
const DifficultyBand* FindBand(const std::string& name) {
    for (const DifficultyBand& b : DifficultyBands())
        if (name == b.name) return &b;
    return nullptr;
}

// Ropes are numbered from 1 here. A stroke at 0.5 seconds through ropes 0 and 2 reads "R1+R3 at
// 0.50s (-1.50,2.00)->(1.50,2.00)", and strokes are joined by semicolons.
std::string DescribeStrokes(const std::vector<AppliedStroke>& strokes) {
    if (strokes.empty()) return "no stroke";
    std::string text;
    for (const AppliedStroke& s : strokes) {
        if (!text.empty()) text += "; ";
        std::string names;
        for (int r : s.ropes) names += (names.empty() ? "R" : "+R") + std::to_string(r + 1);
        text += names + " at " + Fixed(s.time) + "s (" + Fixed(s.from.x) + "," + Fixed(s.from.y) + ")->(" +
                Fixed(s.to.x) + "," + Fixed(s.to.y) + ")";
    }
    return text;
}

// Keeps the world alive across several public calls, so that counting, playing and measuring one
// stage share a single boot.
StageSim::Hold::Hold() { ++HoldDepth(); }

StageSim::Hold::~Hold() {
    if (--HoldDepth() == 0) ReleaseHeld();
}

void StageSim::SetLeadIn(const StageEntry& stage, const std::vector<AppliedStroke>& strokes) {
    // `stage` is the stage these strokes clear, not the later one they lead to. Earlier strokes
    // for it are replaced.
    LeadIns()[LeadInKey(stage, stage.stage)] = strokes;
    ++LeadInVersion();
}

void StageSim::SetSettleEarly(bool on) { SettleEnabled() = on; }

void StageSim::ClearLeadIns() {
    LeadIns().clear();
    ++LeadInVersion();
}


// Needs to succeed only once per process. After a failure the flag stays unset, so a later call
// tries again.
bool StageSim::Init(std::string& error) {
    SimState& s = State();
    if (s.ready) return true;
    if (!LoadProjectSettings()) {
        error = "ProjectSettings.json is broken";
        return false;
    }
    s.ready = true;
    return true;
}

// Lists the plans to try, simplest first: single strokes through one or more ropes, then sequences
// that cut one rope at a time. The order matters, because Search may stop at the first answers and
// the cap below drops from the end.
std::vector<Candidate> StageSim::Candidates(int ropes) {
    std::vector<Candidate> out;
    if (ropes <= 0) {
        out.push_back({});  // nothing to cut: the stage must clear by itself
        return out;
    }
    // Single strokes use only the first six ropes, which limits the sets to 63. Sequences further
    // down still use all ropes.
    const int k = std::min(ropes, 6);
    std::vector<std::vector<int>> subsets;
    for (uint32_t mask = 1; mask < (1u << k); ++mask) {
        std::vector<int> s;
        for (int i = 0; i < k; ++i)
            if (mask & (1u << i)) s.push_back(i);
        subsets.push_back(s);
    }
    // Fewer ropes first, then by index. Three ropes give {0}, {1}, {2}, {0,1}, {0,2}, {1,2},
    // {0,1,2}; the indices within a set ascend, as Draw requires.
    std::stable_sort(subsets.begin(), subsets.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (float t0 : kFirstStrokeTimes)
        for (const auto& s : subsets) out.push_back({{{t0, s}}});

    // Orders of single-rope strokes, shorter orders first.
    std::function<void(std::vector<int>&, size_t)> orders = [&](std::vector<int>& prefix, size_t length) {
        if (prefix.size() == length) {
            // Each bit of g picks one of two gaps for one later stroke. With length 3, g runs from
            // 0 to 3; g = 2 gives the second stroke the first gap and the third stroke the second
            // gap.
            for (uint32_t g = 0; g < (1u << (length - 1)); ++g) {
                Candidate c;
                c.strokes.push_back({kFirstStrokeTimes[0], {prefix[0]}});
                for (size_t i = 1; i < length; ++i) c.strokes.push_back({kSequenceGaps[(g >> (i - 1)) & 1u], {prefix[i]}});
                out.push_back(c);
            }
            return;
        }
        // Extends the prefix by each rope not yet in it and takes it off again afterwards. Three
        // ropes at length 2 give 6 orders with 2 gaps each, 12 candidates.
        for (int r = 0; r < ropes; ++r) {
            if (std::find(prefix.begin(), prefix.end(), r) != prefix.end()) continue;
            prefix.push_back(r);
            orders(prefix, length);
            prefix.pop_back();
        }
    };
    for (int length = 2; length <= std::min(ropes, kMaxSequenceLength); ++length) {
        std::vector<int> prefix;
        orders(prefix, static_cast<size_t>(length));
        // Checked only after a whole length is done, so the list can overshoot the cap and is
        // trimmed below.
        if (out.size() >= static_cast<size_t>(kMaxCandidates)) break;
    }
    if (out.size() > static_cast<size_t>(kMaxCandidates)) out.resize(kMaxCandidates);
    return out;
}

// Gives -1 and an error when the stage cannot be reached. Inside an outer hold the world built for
// the count stays and serves the runs that follow.
int StageSim::CountRopes(const StageEntry& stage, std::string& error) {
    const HoldWhileCalled hold;
    RunResult r;
    std::unique_ptr<SceneRun> unheld;
    SceneRun* run = HoldStage(stage, r, unheld);
    if (!run) {
        error = r.error;
        return -1;
    }
    const int count = static_cast<int>(run->ropes.size());
    if (unheld) EndRun();
    return count;
}

RunResult StageSim::Play(const StageEntry& stage, const Candidate& candidate) {
    const HoldWhileCalled hold;
    std::vector<float> times;
    std::vector<std::vector<int>> ropes;
    float t = 0.0f;
    for (const PlannedStroke& s : candidate.strokes) {
        // Delays count from the previous stroke and times from the start of play: delays of 0.5
        // and 0.25 become 0.5 and 0.75.
        times.push_back(t += s.delay);
        ropes.push_back(s.ropes);
    }
    return PlayRopes(stage, times, ropes);
}

// Draws the recorded points at the recorded times without looking for the ropes again. The ropes
// in the result are those cut this time and may differ from the recorded ones.
RunResult StageSim::Replay(const StageEntry& stage, const std::vector<AppliedStroke>& strokes) {
    const HoldWhileCalled hold;
    std::vector<float> times;
    for (const AppliedStroke& s : strokes) times.push_back(s.time);
    return RunInScene(stage, times, [&](const SceneRun&, size_t i, AppliedStroke& out) {
        out = strokes[i];
        return true;
    });
}

// Finds how far each stroke's timing may slip, moving it together with all later ones, and reports
// the narrowest range. The offset 0 is taken as won and not played again, so `answer` must be a
// winning run.
Measures StageSim::Window(const StageEntry& stage, const RunResult& answer, float enough) {
    const HoldWhileCalled hold;
    Measures m;
    const size_t n = answer.strokes.size();
    if (n == 0) {
        // Nothing to time: the stage clears by itself.
        m.window = 2.0f * kWindowReach;
        m.windowFrom = -kWindowReach;
        m.windowTo = kWindowReach;
        return m;
    }
    constexpr float kStep = 3.0f * StageDriver::kFrame;
    // Two lifts closer than this leave no room to draw the second stroke, so such timings count as
    // lost without a run.
    constexpr float kGap = (StageDriver::kStrokeFrames + 1) * StageDriver::kFrame;
    std::vector<float> base;
    std::vector<std::vector<int>> ropes;
    for (const AppliedStroke& s : answer.strokes) {
        base.push_back(s.time);
        ropes.push_back(s.ropes);
    }
    float narrowest = 1e9f;
    for (size_t i = 0; i < n; ++i) {
        auto wins = [&](float offset) {
            std::vector<float> times = base;
            // The later strokes move along, so only the gap before stroke i changes and the ones
            // after it stay as they were.
            for (size_t j = i; j < n; ++j) times[j] += offset;
            if (times[i] < StageDriver::kEarliestStroke - 1e-4f) return false;
            if (i > 0 && times[i] - times[i - 1] < kGap - 1e-4f) return false;
            // The strokes are drawn anew for the shifted times, since the ropes hang elsewhere by
            // then and the recorded points could miss them.
            return PlayRopes(stage, times, ropes).kind == RunResult::Kind::Won;
        };
        float left = 0.0f, right = 0.0f;
        bool leftDone = false, rightDone = false;
        while (!(leftDone && rightDone)) {
            // With `enough` set, the search ends once the range is that wide. The reported window
            // is then a lower bound and not the full width.
            if (enough > 0.0f && right - left + kStep >= enough - 1e-4f) break;
            // Grows the side that has reached less far, right first on a tie, until one is
            // finished. Each side stops at its first failure or at the reach limit, so winning
            // times beyond a losing one do not count.
            const bool goRight = !rightDone && (leftDone || right <= -left);
            if (goRight) {
                if (right + kStep > kWindowReach || !wins(right + kStep)) rightDone = true;
                else right += kStep;
            } else {
                if (-(left - kStep) > kWindowReach || !wins(left - kStep)) leftDone = true;
                else left -= kStep;
            }
        }
        // Each winning offset stands for one step, so the range is a step wider than the distance
        // between its ends: from -1 to +2 steps is four steps wide.
        const float width = right - left + kStep;
        if (width < narrowest) {
            narrowest = width;
            m.windowFrom = left;
            m.windowTo = right;
        }
        // One stroke that is too tight settles the question, so the others are not tried.
        if (enough > 0.0f && width < enough - 1e-4f) break;
    }
    m.window = narrowest;
    return m;
}

Measures StageSim::Measure(const StageEntry& stage, const SearchResult& found) {
    const HoldWhileCalled hold;
    // The destructor clears the flag on every way out of Measure, so that later runs are again
    // played to their normal end.
    struct MeasuringScope {
        MeasuringScope() { Measuring() = true; }
        ~MeasuringScope() { Measuring() = false; }
    } measuring;
    Measures m;
    if (found.winner.kind == RunResult::Kind::Won) m = Window(stage, found.winner, 0.0f);
    // Without ropes there is nothing to aim random strokes at, and the tries stay as they are.
    if (found.ropes <= 0) return m;
    const uint64_t seed = SeedOf(stage.templateFile.empty() ? stage.templatePath : stage.templateFile);
    for (int s = 0; s < kSingleSamples; ++s) {
        // Each sample has its own generator, so the number of random draws in one sample does not
        // shift the others.
        SampleRandom rng(seed + static_cast<uint64_t>(s));
        const float t = rng.Range(StageDriver::kEarliestStroke, 2.5f);
        const RunResult r = RunInScene(stage, {t}, [&rng](const SceneRun& run, size_t, AppliedStroke& out) {
            return DrawAimed(run, rng, out);
        });
        // A sample that could not be drawn or played says nothing about difficulty, so it counts
        // neither as a try nor as a loss.
        if (r.kind == RunResult::Kind::NotDrawable || r.kind == RunResult::Kind::Broken) continue;
        ++m.singleTries;
        if (r.kind == RunResult::Kind::Won) ++m.singleWins;
    }
    for (int s = 0; s < kDoubleSamples; ++s) {
        // The offset keeps these seeds apart from those of the single strokes, as long as there
        // are no more than 7919 of them.
        SampleRandom rng(seed + 7919u + static_cast<uint64_t>(s));
        const float t1 = rng.Range(StageDriver::kEarliestStroke, 2.0f);
        const float t2 = t1 + rng.Range(0.2f, 1.5f);
        const RunResult r = RunInScene(stage, {t1, t2}, [&rng](const SceneRun& run, size_t, AppliedStroke& out) {
            return DrawAimed(run, rng, out);
        });
        if (r.kind == RunResult::Kind::NotDrawable || r.kind == RunResult::Kind::Broken) continue;
        ++m.doubleTries;
        if (r.kind == RunResult::Kind::Won) ++m.doubleWins;
    }
    return m;
}

// Plays the candidates in order and collects the winning ones. With stopAfterWins at 0 or below it
// goes through all of them.
SearchResult StageSim::Search(const StageEntry& stage, int stopAfterWins, bool checkLottery) {
    const HoldWhileCalled hold;
    SearchResult result;
    result.ropes = CountRopes(stage, result.error);
    if (result.ropes < 0) return result;
    std::vector<RunResult> lotteries;
    int answers = 0;
    for (const Candidate& c : Candidates(result.ropes)) {
        RunResult r = Play(stage, c);
        // A broken run ends the search, but the answers found up to then stay in the result beside
        // the error.
        if (r.kind == RunResult::Kind::Broken) {
            result.error = r.error;
            break;
        }
        // Taken before the undrawable runs are sorted out, so the stretch seen in those counts as
        // well.
        if (r.maxStretch > result.maxStretch) {
            result.maxStretch = r.maxStretch;
            result.stretchedRope = r.stretchedRope;
        }
        if (r.kind == RunResult::Kind::NotDrawable) continue;
        ++result.tried;
        if (r.kind != RunResult::Kind::Won) continue;
        ++result.won;
        // A win whose timing window is too narrow is set aside. It counts in `won` but not towards
        // stopAfterWins, so the search goes on looking for a steadier answer.
        if (checkLottery && Window(stage, r, kLotteryWindow).window < kLotteryWindow - 1e-4f) {
            lotteries.push_back(std::move(r));
            continue;
        }
        if (!result.solved) {
            result.solved = true;
            // Copied here because the line after this block moves `r` into the list.
            result.winner = r;
        }
        result.winners.push_back(std::move(r));
        if (stopAfterWins > 0 && ++answers >= stopAfterWins) break;
    }
    // With nothing but narrow wins the stage is not solved; the first of them is still given as
    // the winner, marked as a lottery.
    if (!result.solved && !lotteries.empty()) {
        result.lottery = true;
        result.winner = lotteries.front();
    }
    // Counted before the narrow wins are appended, so the first `answers` entries of the list are
    // the steady ones and the lotteries follow.
    result.answers = static_cast<int>(result.winners.size());
    for (RunResult& l : lotteries) result.winners.push_back(std::move(l));
    // Released here even when an outer hold is open, so the next call for this stage boots it
    // again.
    ReleaseHeld();
    engine::Resources::UnloadAll();
    return result;
}

// A known answer costs one replay, plus the window check if asked for. If it no longer wins or has
// become too narrow, its result is dropped and a search for one new answer starts.
SearchResult StageSim::Prove(const StageEntry& stage, const std::vector<AppliedStroke>* known, bool checkLottery) {
    const HoldWhileCalled hold;
    if (known) {
        SearchResult result;
        result.ropes = CountRopes(stage, result.error);
        if (result.ropes < 0) return result;
        RunResult r = Replay(stage, *known);
        result.maxStretch = r.maxStretch;
        result.stretchedRope = r.stretchedRope;
        if (r.kind == RunResult::Kind::Won) {
            result.tried = result.won = 1;
            if (!checkLottery || Window(stage, r, kLotteryWindow).window >= kLotteryWindow - 1e-4f) {
                result.solved = true;
                result.fromKnown = true;
                result.winner = r;
                result.winners.push_back(std::move(r));
                result.answers = 1;
                return result;
            }
        }
    }
    return Search(stage, 1, checkLottery);
}

bool StageSim::Show(const StageEntry& stage, float seconds, std::string& error) {
    // Booting for the show resets the runtime, so a held world is put away properly first.
    ReleaseHeld();
    SceneRun run;
    RunResult r;
    if (!ReachStage(stage, run, r)) {
        error = r.error;
        Shutdown();
        return false;
    }
    // Rounded to whole frames: 2 seconds are 120. No strokes are drawn meanwhile, and on success
    // the world is left standing for the caller.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine::Runtime::Get().Frame(kFrame);
    return true;
}

}  // namespace app
