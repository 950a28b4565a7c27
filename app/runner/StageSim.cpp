#include "app/runner/StageSim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/runner/Runner.h"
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
#include "framework/ObjectSearcher.h"
#include "game/gimmicks/PickupObj.h"
#include "game/ropes/BaseRope.h"
#include "game/ropes/CutStroke.h"
#include "game/ropes/FixCutter.h"
#include "game/stages/Stage.h"
#include "game/stages/TargetParent.h"
#include "game/stages/ThisStageManager.h"

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kWorldScene = "StageCheckWorld";

// Roots of the game scene a stage needs around it: the camera (pins that
// leave its view count as knocked) and the managers stage objects call.
const std::set<std::string>& WorldTypes() {
    static const std::set<std::string> types = {
        "Tavrin.GameStructure", "StageSlider",       "Tavrin.ObjectPutter", "EnvironmentManager",
        "Tavrin.TimeController", "Tavrin.LevelManager", "SkinDataManager",   "PinSkinDataManager",
        "Tavrin.MoneyManager",
    };
    return types;
}

struct SimState {
    bool ready = false;
    Json world;  // the filtered scene
};

SimState& State() {
    static SimState s;
    return s;
}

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

void CollectIds(const Json& object, std::set<std::string>& ids) {
    if (auto id = object.find("id"); id != object.end() && id->is_string()) ids.insert(id->get<std::string>());
    if (auto c = object.find("components"); c != object.end() && c->is_array())
        for (const Json& comp : *c)
            if (auto id = comp.find("id"); id != comp.end() && id->is_string()) ids.insert(id->get<std::string>());
    if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
        for (const Json& child : *ch) CollectIds(child, ids);
}

// References to objects that were left out become empty.
void DropDanglingRefs(Json& value, const std::set<std::string>& ids) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '#' && !ids.count(s.substr(1))) value = nullptr;
    } else if (value.is_array()) {
        for (Json& v : value) DropDanglingRefs(v, ids);
    } else if (value.is_object()) {
        if (auto o = value.find("object"); o != value.end() && o->is_string() && value.size() <= 2 &&
                                           !ids.count(o->get<std::string>())) {
            value = nullptr;
            return;
        }
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "children") DropDanglingRefs(it.value(), ids);
    }
}

void DropDanglingInObject(Json& object, const std::set<std::string>& ids) {
    if (auto c = object.find("components"); c != object.end() && c->is_array())
        for (Json& comp : *c) DropDanglingRefs(comp, ids);
    if (auto ch = object.find("children"); ch != object.end() && ch->is_array())
        for (Json& child : *ch) DropDanglingInObject(child, ids);
}

bool IsWorldRoot(const Json& object) {
    auto c = object.find("components");
    if (c == object.end() || !c->is_array()) return false;
    for (const Json& comp : *c)
        if (auto t = comp.find("type"); t != comp.end() && t->is_string() && WorldTypes().count(t->get<std::string>()))
            return true;
    return false;
}

// "template:stages/L1S1" -> "stages/L1S1".
std::string PathAfter(const Json& value, const char* prefix) {
    if (!value.is_string()) return {};
    const std::string s = value.get<std::string>();
    const std::string p = prefix;
    return s.rfind(p, 0) == 0 ? s.substr(p.size()) : std::string();
}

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

// The small world of one run.
struct World {
    engine::Ref<Stage> stage;
    engine::Ref<FixCutter> cutter;
    std::vector<engine::Ref<BaseRope>> ropes;
    std::vector<engine::Rigidbody*> bodies;  // reused by the rest test every frame
    int frame = 0;
    float time() const { return static_cast<float>(frame) * kFrame; }
};

void Step(World& w) {
    engine::Runtime::Get().Frame(kFrame);
    ++w.frame;
}

void RunFor(World& w, float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Step(w);
}

// Copies the stage into a fresh world and prepares it; not yet in play.
bool BuildWorld(const StageEntry& entry, World& w, std::string& error) {
    engine::Runtime::Reset();
    // Cached assets would keep references to templates the reset destroyed.
    engine::Resources::UnloadAll();
    engine::Random::InitState(0);
    // The loader is set every time: the game (and tests) set their own between runs.
    engine::SceneManager::SetLoader([](const std::string& name) {
        if (name != kWorldScene) return engine::ObjectReader::LoadSceneByName(name);
        std::vector<std::string> errors;
        const bool ok = engine::ObjectReader::ReadScene(State().world, "scenes/Game.json", errors);
        for (const auto& e : errors) engine::Log::Error(e);
        return ok;
    });
    if (!State().ready) {
        error = "the stage world is not set up";
        return false;
    }
    if (!engine::SceneManager::LoadSceneImmediate(kWorldScene)) {
        error = "the stage world could not be made from the game scene";
        return false;
    }
    engine::GameObject* original = nullptr;
    if (!entry.templateFile.empty()) {
        std::vector<std::string> errors;
        original = engine::ObjectReader::ReadTemplate(std::filesystem::path(entry.templateFile), errors);
        if (!errors.empty()) {
            error = errors.front();
            return false;
        }
    } else {
        original = engine::Resources::LoadTemplate(entry.templatePath);
    }
    if (!original) {
        error = "template " + entry.templatePath + " is missing or broken";
        return false;
    }
    if (!original->GetComponent<Stage>()) {
        error = "template " + entry.templatePath + " has no Stage on its root";
        return false;
    }
    engine::GameObject* copy = engine::Object::Instantiate(original, Vector3::zero, engine::Quaternion::identity);
    Stage* stage = copy ? copy->GetComponent<Stage>() : nullptr;
    if (!stage) {
        error = "template " + entry.templatePath + " could not be copied";
        return false;
    }
    w.stage.Reset(stage);
    engine::GameObject* cutter = engine::GameObject::Create("StageCheckCutter");
    w.cutter.Reset(cutter->AddComponent<FixCutter>());
    stage->Prepare();
    for (BaseRope* rope : stage->GetComponentsInChildren<BaseRope>(true)) w.ropes.emplace_back(rope);
    return true;
}

// The stage manager's timing: a stage that slides in waits, has its pins
// refreshed as the slide starts, and comes into play before the slide ends.
void BringIntoPlay(const StageEntry& entry, World& w) {
    if (entry.slidesIn()) {
        RunFor(w, ThisStageManager::SlideDelay);
        if (Stage* s = w.stage.get()) s->RefreshPinState();
        RunFor(w, ThisStageManager::SlideDuration * 0.85f);
    }
    if (Stage* s = w.stage.get()) s->OnSlided();
    w.frame = 0;
}

bool AllKnocked(const World& w) {
    Stage* stage = w.stage.get();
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
bool AtRest(World& w) {
    Stage* stage = w.stage.get();
    if (!stage) return true;
    w.bodies.clear();
    stage->gameObject()->GetComponentsInChildren(w.bodies);
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    const Vector3 origin = stage->transform()->position();
    const Vector3 box = Stage::StageHalfExtents;
    for (engine::Rigidbody* body : w.bodies) {
        if (body->isKinematic() || body->IsSleeping() || body->gameObject()->layer() == ropeLayer) continue;
        const Vector3 p = body->transform()->position() - origin;
        if (std::fabs(p.x) > box.x + 2.0f || p.y < -box.y - 2.0f) continue;
        if (body->velocity().magnitude() > 0.1f || body->angularVelocity().magnitude() > 0.3f) return false;
    }
    return true;
}

int RopeIndexOf(const World& w, engine::Transform* t) {
    for (; t; t = t->parent()) {
        if (BaseRope* rope = t->gameObject()->GetComponent<BaseRope>()) {
            for (size_t i = 0; i < w.ropes.size(); ++i)
                if (w.ropes[i].get() == rope) return static_cast<int>(i);
            return -1;
        }
    }
    return -1;
}

// The ropes a stroke would cut now, found with the cutter's own two queries
// and its one-cut-per-link-holder rule. False when it would cut a link of
// something that is not one of the stage's ropes.
bool WouldCut(const World& w, const CutStroke& stroke, std::vector<int>& ropes) {
    ropes.clear();
    using Tavrin::ObjectSearcher;
    const uint32_t mask = engine::LayerMask::GetMask({"Rope"});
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
        const int key = holder ? holder->gameObject()->GetInstanceID() : collider->gameObject()->GetInstanceID();
        if (std::find(holders.begin(), holders.end(), key) != holders.end()) continue;
        holders.push_back(key);
        const int index = RopeIndexOf(w, collider->transform());
        if (index < 0) return false;
        if (std::find(ropes.begin(), ropes.end(), index) == ropes.end()) ropes.push_back(index);
    }
    std::sort(ropes.begin(), ropes.end());
    return true;
}

struct Sample {
    Vector2 at;
    Vector2 along;  // unit, down the rope
};

// Points between neighbouring links, from the rope's middle outwards.
std::vector<Sample> Samples(const World& w, int rope) {
    std::vector<Vector2> links;
    BaseRope* r = w.ropes[static_cast<size_t>(rope)].get();
    if (!r) return {};
    const int ropeLayer = engine::LayerMask::NameToLayer("Rope");
    for (const auto& node : r->NodeList()) {
        engine::Transform* t = node.get();
        if (!t || t->gameObject()->layer() != ropeLayer) continue;
        const Vector3 p = t->position();
        links.push_back({p.x, p.y});
    }
    std::vector<Sample> all;
    for (size_t i = 0; i + 1 < links.size(); ++i) {
        Vector2 d = links[i + 1] - links[i];
        const float len = d.magnitude();
        d = len > 1e-4f ? d / len : Vector2(0.0f, -1.0f);
        all.push_back({(links[i] + links[i + 1]) / 2.0f, d});
    }
    if (all.empty() && links.size() == 1) all.push_back({links[0], {0.0f, -1.0f}});
    constexpr size_t kMaxSamples = 7;
    std::vector<Sample> picked;
    if (all.size() <= kMaxSamples) {
        picked = all;
    } else {
        for (size_t i = 0; i < kMaxSamples; ++i) picked.push_back(all[i * (all.size() - 1) / (kMaxSamples - 1)]);
    }
    // Middle first, then alternately outwards.
    std::vector<size_t> order(picked.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const float mid = static_cast<float>(picked.size() - 1) / 2.0f;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::fabs(static_cast<float>(a) - mid) < std::fabs(static_cast<float>(b) - mid);
    });
    std::vector<Sample> sorted;
    for (size_t i : order) sorted.push_back(picked[i]);
    picked = std::move(sorted);
    return picked;
}

// A straight stroke crossing exactly `want` now.
bool Draw(const World& w, const std::vector<int>& want, AppliedStroke& out) {
    std::vector<int> got;
    auto tryStroke = [&](const Vector2& a, const Vector2& b) {
        if ((b - a).magnitude() < 0.05f) return false;
        if (!WouldCut(w, CutStroke::FromWorld(a, b), got) || got != want) return false;
        out.from = a;
        out.to = b;
        out.ropes = want;
        return true;
    };
    for (int r : want)
        if (r < 0 || r >= static_cast<int>(w.ropes.size())) return false;
    if (want.size() == 1) {
        for (const Sample& s : Samples(w, want[0])) {
            const Vector2 across(-s.along.y, s.along.x);
            // The cutter's quick sweep misses a link it starts inside, so the
            // stroke starts well clear of the rope.
            for (float half : {1.5f, 2.5f, 1.0f})
                if (tryStroke(s.at - across * half, s.at + across * half)) return true;
        }
        return false;
    }
    for (size_t i = 0; i < want.size(); ++i) {
        for (size_t j = i + 1; j < want.size(); ++j) {
            const auto a = Samples(w, want[i]);
            const auto b = Samples(w, want[j]);
            for (const Sample& sa : a) {
                for (const Sample& sb : b) {
                    Vector2 d = sb.at - sa.at;
                    const float len = d.magnitude();
                    if (len < 0.3f) continue;
                    d = d / len;
                    for (float past : {0.8f, 1.5f})
                        if (tryStroke(sa.at - d * past, sb.at + d * past)) return true;
                }
            }
        }
    }
    return false;
}

// The run after the stage came into play; `draw` gives the geometry of
// stroke i (false: not drawable).
RunResult RunStrokes(const StageEntry& entry, const std::vector<float>& times,
                     const std::function<bool(World&, size_t, AppliedStroke&)>& draw) {
    RunResult r;
    World w;
    if (!BuildWorld(entry, w, r.error)) return r;
    BringIntoPlay(entry, w);
    size_t next = 0;
    float lastStroke = 0.0f, rest = 0.0f;
    while (true) {
        if (next < times.size() && w.time() + 1e-4f >= times[next]) {
            AppliedStroke a;
            if (!draw(w, next, a)) {
                r.kind = RunResult::Kind::NotDrawable;
                r.endTime = w.time();
                return r;
            }
            a.time = w.time();
            if (FixCutter* cutter = w.cutter.get()) cutter->Cut(CutStroke::FromWorld(a.from, a.to));
            r.strokes.push_back(a);
            lastStroke = a.time;
            ++next;
        }
        Step(w);
        const float now = w.time();
        if (AllKnocked(w)) {
            r.kind = RunResult::Kind::Won;
            r.endTime = now;
            if (Stage* stage = w.stage.get())
                for (PickupObj* pickup : stage->GetComponentsInChildren<PickupObj>(true)) r.pickupsTaken += pickup->IsTaken();
            return r;
        }
        if (next < times.size()) continue;
        rest = AtRest(w) ? rest + kFrame : 0.0f;
        if (now - lastStroke >= StageSim::kGiveUpAfter ||
            (rest >= StageSim::kRestTime && now - lastStroke >= StageSim::kMinWatch)) {
            r.kind = RunResult::Kind::Lost;
            r.endTime = now;
            return r;
        }
    }
}

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string StageEntry::Label() const {
    return levelType + " level " + std::to_string(row + 1) + " stage " + std::to_string(stage + 1) + " (" +
           templatePath + ")";
}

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
            for (size_t s = 0; stages.is_array() && s < stages.size(); ++s) {
                StageEntry e;
                e.levelType = type;
                e.table = path;
                e.row = static_cast<int>(r);
                e.levelId = rows[r].value("id", static_cast<int>(r + 1));
                e.stage = static_cast<int>(s);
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

bool StageSim::Init(std::string& error) {
    SimState& s = State();
    if (s.ready) return true;
    if (!LoadProjectSettings()) {
        error = "ProjectSettings.json is broken";
        return false;
    }
    Json scene;
    if (!ReadJson(engine::Resources::AssetsRoot() / "scenes" / "Game.json", scene, error)) return false;
    Json world = {{"objects", Json::array()}};
    for (const Json& o : scene.value("objects", Json::array()))
        if (IsWorldRoot(o)) world["objects"].push_back(o);
    std::set<std::string> ids;
    for (const Json& o : world["objects"]) CollectIds(o, ids);
    for (Json& o : world["objects"]) DropDanglingInObject(o, ids);
    s.world = std::move(world);
    s.ready = true;
    return true;
}

std::vector<Candidate> StageSim::Candidates(int ropes) {
    std::vector<Candidate> out;
    if (ropes <= 0) {
        out.push_back({});  // nothing to cut: the stage must clear by itself
        return out;
    }
    const int k = std::min(ropes, 6);
    std::vector<std::vector<int>> subsets;
    for (uint32_t mask = 1; mask < (1u << k); ++mask) {
        std::vector<int> s;
        for (int i = 0; i < k; ++i)
            if (mask & (1u << i)) s.push_back(i);
        subsets.push_back(s);
    }
    std::stable_sort(subsets.begin(), subsets.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (float t0 : kFirstStrokeTimes)
        for (const auto& s : subsets) out.push_back({{{t0, s}}});

    // Orders of single-rope strokes, shorter orders first.
    std::function<void(std::vector<int>&, size_t)> orders = [&](std::vector<int>& prefix, size_t length) {
        if (prefix.size() == length) {
            for (uint32_t g = 0; g < (1u << (length - 1)); ++g) {
                Candidate c;
                c.strokes.push_back({kFirstStrokeTimes[0], {prefix[0]}});
                for (size_t i = 1; i < length; ++i) c.strokes.push_back({kSequenceGaps[(g >> (i - 1)) & 1u], {prefix[i]}});
                out.push_back(c);
            }
            return;
        }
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
        if (out.size() >= static_cast<size_t>(kMaxCandidates)) break;
    }
    if (out.size() > static_cast<size_t>(kMaxCandidates)) out.resize(kMaxCandidates);
    return out;
}

int StageSim::CountRopes(const StageEntry& stage, std::string& error) {
    World w;
    if (!BuildWorld(stage, w, error)) return -1;
    return static_cast<int>(w.ropes.size());
}

RunResult StageSim::Play(const StageEntry& stage, const Candidate& candidate) {
    std::vector<float> times;
    float t = 0.0f;
    for (const PlannedStroke& s : candidate.strokes) times.push_back(t += s.delay);
    return RunStrokes(stage, times, [&](World& w, size_t i, AppliedStroke& out) {
        return Draw(w, candidate.strokes[i].ropes, out);
    });
}

RunResult StageSim::Replay(const StageEntry& stage, const std::vector<AppliedStroke>& strokes) {
    std::vector<float> times;
    for (const AppliedStroke& s : strokes) times.push_back(s.time);
    return RunStrokes(stage, times, [&](World&, size_t i, AppliedStroke& out) {
        out = strokes[i];
        return true;
    });
}

SearchResult StageSim::Search(const StageEntry& stage, int stopAfterWins) {
    SearchResult result;
    result.ropes = CountRopes(stage, result.error);
    if (result.ropes < 0) return result;
    for (const Candidate& c : Candidates(result.ropes)) {
        RunResult r = Play(stage, c);
        if (r.kind == RunResult::Kind::Broken) {
            result.error = r.error;
            break;
        }
        if (r.kind == RunResult::Kind::NotDrawable) continue;
        ++result.tried;
        if (r.kind != RunResult::Kind::Won) continue;
        ++result.won;
        if (!result.solved) {
            result.solved = true;
            result.winner = r;
        }
        result.winners.push_back(std::move(r));
        if (stopAfterWins > 0 && result.won >= stopAfterWins) break;
    }
    engine::Runtime::Reset();
    engine::Resources::UnloadAll();
    return result;
}

bool StageSim::Show(const StageEntry& stage, float seconds, std::string& error) {
    World w;
    if (!BuildWorld(stage, w, error)) return false;
    BringIntoPlay(stage, w);
    RunFor(w, seconds);
    return true;
}

}  // namespace app
