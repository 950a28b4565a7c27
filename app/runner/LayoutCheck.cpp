/*
 * Reads stage templates into flat lists of anchors and reports the pairs that repeat each other,
 * outright or mirrored. Read uses Walk to turn the nested JSON transforms into stage coordinates.
 * Same compares all anchors, while SameSet compares furniture, gimmicks, pin rows and the kinds of
 * bodies. FindMatches groups layouts by SetKey and compares only within a group, and CheckStages
 * turns the matches into one line per repeated stage.
 */
#include "app/runner/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <fstream>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace app {
namespace {

using Json = nlohmann::json;

constexpr float kPi = 3.14159265358979f;

using Part = LayoutAnchor::Part;

// Written-out objects that carry these components are anchors of their own.
struct AnchorComponent {
    const char* type;
    const char* kind;
    Part part;
};
// The three plain rope types share one kind, so exchanging one for another doesn't make a layout
// new. A written-out SwitchButton gets the same kind as its template, so the two forms can pair.
const AnchorComponent kAnchorComponents[] = {
    {"Rope3D", "rope", Part::Rope},
    {"DirectRope3D", "rope", Part::Rope},
    {"InstantRope3D", "rope", Part::Rope},
    {"AutoSwingRope3D", "AutoSwingRope3D", Part::Rope},
    {"BothObjRope", "BothObjRope", Part::Rope},
    {"AirRope", "AirRope", Part::Rope},
    {"Balloon", "Balloon", Part::Rope},
    {"Car", "Car", Part::Body},
    {"ToggleObj", "ToggleObj", Part::Body},
    {"HangTarget3D", "HangTarget3D", Part::Body},
    {"HangWeight", "HangWeight", Part::Body},
    {"SwitchButton", "furniture/SwitchButton", Part::Furniture},
};
// Pickups are where the rules put them, not part of the puzzle.
const char* const kNoAnchors[] = {"gimmicks/pickups/ChestKey", "gimmicks/pickups/LuckyBox"};

// The anchor kind of a child naming this template; empty for none.
std::string TemplateKind(const std::string& name, Part& part) {
    // Asked first, because these names also begin with "gimmicks/" and would match the folder
    // below.
    if (std::find(std::begin(kNoAnchors), std::end(kNoAnchors), name) != std::end(kNoAnchors)) return {};
    const std::pair<const char*, Part> folders[] = {
        {"bodies/", Part::Body}, {"furniture/", Part::Furniture}, {"gimmicks/", Part::Gimmick}};
    // Every template under pins/ becomes the one kind "pin", so a different pin alone doesn't set
    // two layouts apart; the other folders keep the full name as kind.
    if (name.rfind("pins/", 0) == 0) {
        part = Part::Pin;
        return "pin";
    }
    for (const auto& [folder, folderPart] : folders)
        if (name.rfind(folder, 0) == 0) {
            part = folderPart;
            return name;
        }
    return {};
}

bool IsCar(const std::string& kind) { return kind == "Car" || kind == "bodies/Car"; }

// The root scale of a template, which a child that names it keeps unless it
// gives its own.
std::array<float, 3> TemplateScale(const std::string& name) {
    static std::map<std::string, std::array<float, 3>> cache;
    // The entry goes in as 1, 1, 1 before the file is read, so a template that is missing,
    // malformed or without a scale is remembered with that value and not opened again.
    auto [it, fresh] = cache.try_emplace(name, std::array<float, 3>{1, 1, 1});
    if (!fresh) return it->second;
    std::ifstream in(engine::Resources::AssetsRoot() / "templates" / (name + ".json"));
    const Json j = in ? Json::parse(in, nullptr, false) : Json();
    if (j.is_object())
        if (auto sc = j.find("scale"); sc != j.end() && sc->is_array() && sc->size() == 3)
            for (size_t i = 0; i < 3; ++i)
                if ((*sc)[i].is_number()) it->second[i] = (*sc)[i].get<float>();
    return it->second;
}

struct Frame2D {
    float x = 0, y = 0, sx = 1, sy = 1, angle = 0;  // angle in degrees
    int facing = 1;
};

// Brings an angle into the range above -180 up to and including 180: 270 becomes -90 and -180
// becomes 180, so a half turn has one form.
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180.0f) a += 360.0f;
    if (a > 180.0f) a -= 360.0f;
    return a;
}

// A missing key counts as success and leaves out untouched, so the caller's defaults stand. False
// means the value is there but isn't three numbers.
bool ReadVector(const Json& node, const char* key, float out[3]) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    if (!it->is_array() || it->size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// Carries position, scale and turn down the tree and adds an anchor, in stage coordinates, for
// each node that has a kind, parents before children. Only x, y and the turn about z are followed,
// with the turn about y reduced to a facing. It stops at the first fault, with path naming the
// node; out then keeps what was found before.
bool Walk(const Json& node, const Frame2D& parent, const std::string& path, std::vector<LayoutAnchor>& out,
          std::string& error) {
    if (!node.is_object()) {
        error = path + ": expected an object";
        return false;
    }
    std::string name;
    if (auto t = node.find("template"); t != node.end() && t->is_string()) {
        name = t->get<std::string>();
        if (name.rfind("template:", 0) == 0) name = name.substr(9);
    }
    float p[3] = {0, 0, 0}, r[3] = {0, 0, 0}, s[3] = {1, 1, 1};
    if (!name.empty()) {
        // The template's scale goes in first, so that ReadVector replaces it only where the node
        // gives its own.
        const auto own = TemplateScale(name);
        std::copy(own.begin(), own.end(), s);
    }
    if (!ReadVector(node, "position", p) || !ReadVector(node, "rotation", r) || !ReadVector(node, "scale", s)) {
        error = path + ": position, rotation and scale must be lists of three numbers";
        return false;
    }
    const float turn = parent.angle * kPi / 180.0f;
    // The offset is scaled, then turned, then added. Under a parent at (1, 0) with scale 2 and a
    // 90 degree turn, a child at (3, 0) becomes (6, 0), then (0, 6), and lands at (1, 6).
    const float lx = p[0] * parent.sx, ly = p[1] * parent.sy;
    Frame2D f;
    f.x = parent.x + lx * std::cos(turn) - ly * std::sin(turn);
    f.y = parent.y + lx * std::sin(turn) + ly * std::cos(turn);
    f.sx = parent.sx * s[0];
    f.sy = parent.sy * s[1];
    f.angle = Wrap(parent.angle + r[2]);
    // A half turn about y faces a body the other way along x.
    f.facing = parent.facing * (std::cos(r[1] * kPi / 180.0f) < 0.0f ? -1 : 1);

    Part part = Part::Furniture;
    std::string kind = TemplateKind(name, part);
    // Components count only on objects that name no template, and the first one found in the table
    // decides the kind.
    if (auto comps = node.find("components"); name.empty() && comps != node.end() && comps->is_array()) {
        for (const Json& c : *comps) {
            const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            for (const AnchorComponent& a : kAnchorComponents)
                if (type == a.type && kind.empty()) {
                    kind = a.kind;
                    part = a.part;
                }
        }
    }
    if (!kind.empty()) {
        LayoutAnchor a;
        a.kind = kind;
        a.part = part;
        a.x = f.x;
        a.y = f.y;
        // The sign of a scale is dropped, and facing is kept for cars alone, so flipped copies of
        // other things still pair.
        a.sx = std::fabs(f.sx);
        a.sy = std::fabs(f.sy);
        a.angle = f.angle;
        a.facing = IsCar(kind) ? f.facing : 1;
        out.push_back(a);
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            error = path + ".children: expected a list";
            return false;
        }
        for (size_t i = 0; i < children->size(); ++i)
            if (!Walk((*children)[i], f, path + ".children[" + std::to_string(i) + "]", out, error)) return false;
    }
    return true;
}

// Furniture is box-shaped: a half turn about z leaves it as it was.
float AngleGap(const LayoutAnchor& a, const LayoutAnchor& b) {
    // The difference is wrapped first: 170 and -170 differ by 340, which becomes -20, a gap of 20.
    // For furniture a gap of 175 counts as 5.
    const bool halfTurnSymmetric = a.part == Part::Furniture;
    float gap = std::fabs(Wrap(a.angle - b.angle));
    if (halfTurnSymmetric) gap = std::min(gap, 180.0f - gap);
    return gap;
}

// The allowance grows with the larger value but never falls below share itself. With share 0.1, 4
// and 4.3 are near, since 0.3 is within 0.43.
bool Near(float a, float b, float share) { return std::fabs(a - b) <= share * std::max({std::fabs(a), std::fabs(b), 1.0f}); }

struct Tolerance {
    float position, scale, angle;
};
constexpr Tolerance kAnchorTolerance{LayoutCheck::kPosition, LayoutCheck::kScale, LayoutCheck::kAngle};
constexpr Tolerance kSetTolerance{LayoutCheck::kSetPosition, LayoutCheck::kSetScale, LayoutCheck::kSetAngle};

bool Pairs(const LayoutAnchor& a, const LayoutAnchor& b, const Tolerance& t) {
    return a.kind == b.kind && a.facing == b.facing && std::fabs(a.x - b.x) <= t.position &&
           std::fabs(a.y - b.y) <= t.position && Near(a.sx, b.sx, t.scale) && Near(a.sy, b.sy, t.scale) &&
           AngleGap(a, b) <= t.angle;
}

// One to one, each anchor of a with the nearest free one of b it pairs with.
bool PairAll(const std::vector<LayoutAnchor>& a, const std::vector<LayoutAnchor>& b, const Tolerance& t) {
    // With equal sizes, giving each anchor of a its own partner leaves none of b over.
    if (a.size() != b.size()) return false;
    std::vector<bool> used(b.size(), false);
    for (const LayoutAnchor& x : a) {
        size_t best = b.size();
        float bestGap = 0.0f;
        for (size_t j = 0; j < b.size(); ++j) {
            if (used[j] || !Pairs(x, b[j], t)) continue;
            const float gap = std::hypot(x.x - b[j].x, x.y - b[j].y);
            if (best == b.size() || gap < bestGap) {
                best = j;
                bestGap = gap;
            }
        }
        if (best == b.size()) return false;
        used[best] = true;
    }
    return true;
}

// Pins within kRowHeight of one height as one row: x its centre, sx its span.
std::vector<LayoutAnchor> PinRows(const StageLayout& layout) {
    // Sorting by height lets each row take the y of its lowest pin, and later pins are measured
    // against that y, so a row can't creep upwards. If kRowHeight were 0.5, pins at 0, 0.4 and 0.8
    // would give two rows, at 0 and 0.8. The number of pins in a row isn't kept.
    std::vector<const LayoutAnchor*> pins;
    for (const LayoutAnchor& a : layout.anchors)
        if (a.part == Part::Pin) pins.push_back(&a);
    std::sort(pins.begin(), pins.end(), [](const LayoutAnchor* p, const LayoutAnchor* q) {
        return p->y != q->y ? p->y < q->y : p->x < q->x;
    });
    struct Row {
        float y, minX, maxX;
    };
    std::vector<Row> rows;
    for (const LayoutAnchor* p : pins) {
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const Row& r) { return std::fabs(r.y - p->y) <= LayoutCheck::kRowHeight; });
        if (row == rows.end()) rows.push_back({p->y, p->x, p->x});
        else {
            row->minX = std::min(row->minX, p->x);
            row->maxX = std::max(row->maxX, p->x);
        }
    }
    std::vector<LayoutAnchor> out;
    for (const Row& r : rows) {
        LayoutAnchor a;
        a.kind = "pin row";
        a.part = Part::Pin;
        a.x = (r.minX + r.maxX) / 2.0f;
        a.y = r.y;
        // Spans are compared as lengths, within the set's position tolerance.
        a.sx = r.maxX - r.minX;
        out.push_back(a);
    }
    return out;
}

std::vector<LayoutAnchor> Set(const StageLayout& layout) {
    std::vector<LayoutAnchor> out;
    for (const LayoutAnchor& a : layout.anchors)
        if (a.part == Part::Furniture || a.part == Part::Gimmick) out.push_back(a);
    return out;
}

// Sorted, so that comparing two lists ignores file order. Positions are left out because bodies
// may move on the same set.
std::vector<std::string> BodyKinds(const StageLayout& layout) {
    std::vector<std::string> kinds;
    for (const LayoutAnchor& a : layout.anchors)
        if (a.part == Part::Body) kinds.push_back(a.kind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

bool SameRows(const std::vector<LayoutAnchor>& a, const std::vector<LayoutAnchor>& b) {
    if (a.size() != b.size()) return false;
    std::vector<bool> used(b.size(), false);
    for (const LayoutAnchor& r : a) {
        bool found = false;
        for (size_t j = 0; j < b.size() && !found; ++j) {
            if (used[j] || std::fabs(r.x - b[j].x) > LayoutCheck::kSetPosition ||
                std::fabs(r.y - b[j].y) > LayoutCheck::kSetPosition ||
                std::fabs(r.sx - b[j].sx) > LayoutCheck::kSetPosition)
                continue;
            used[j] = true;
            found = true;
        }
        if (!found) return false;
    }
    return true;
}

// Layouts with different keys cannot stand on one set.
std::string SetKey(const StageLayout& layout) {
    // Joins the row count and the sorted kinds of bodies, furniture and gimmicks, each on a line.
    // SameSet needs all of these equal, so FindMatches can skip pairs whose keys differ. Ropes are
    // left out, since SameSet ignores them.
    std::vector<std::string> kinds = BodyKinds(layout);
    for (const LayoutAnchor& a : Set(layout)) kinds.push_back(a.kind);
    std::sort(kinds.begin(), kinds.end());
    std::string key = std::to_string(PinRows(layout).size()) + " rows\n";
    for (const std::string& k : kinds) key += k + "\n";
    return key;
}

}  // namespace

bool LayoutCheck::Read(const std::filesystem::path& file, const std::string& name, StageLayout& out,
                       std::string& error) {
    out = StageLayout();
    out.name = name;
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    Json root = Json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    // The root stands at the stage's origin wherever the file puts it.
    if (!root.is_object()) {
        error = file.string() + ": expected an object";
        return false;
    }
    Json body = root;
    body.erase("position");
    body.erase("rotation");
    body.erase("scale");
    std::string where;
    if (!Walk(body, Frame2D(), "", out.anchors, where)) {
        // Walk's paths start with a dot at the root, which is cut off: ".children[2]: expected an
        // object" is reported from "children[2]" on.
        error = file.string() + ": " + (where.empty() ? where : where.substr(where[0] == '.' ? 1 : 0));
        return false;
    }
    return true;
}

// Reflects across x = 0: an anchor at x 2 turned 30 degrees goes to -2 and -30. Heights and sizes
// stay, and only cars turn their facing, because Walk gives every other kind 1.
StageLayout LayoutCheck::Mirrored(const StageLayout& layout) {
    StageLayout m = layout;
    for (LayoutAnchor& a : m.anchors) {
        a.x = -a.x;
        a.angle = Wrap(-a.angle);
        a.facing = -a.facing;
        if (!IsCar(a.kind)) a.facing = 1;
    }
    return m;
}

bool LayoutCheck::Same(const StageLayout& a, const StageLayout& b) {
    return PairAll(a.anchors, b.anchors, kAnchorTolerance);
}

// Bodies need only agree in kind and number, ropes are not looked at, and pins count through their
// rows.
bool LayoutCheck::SameSet(const StageLayout& a, const StageLayout& b) {
    return BodyKinds(a) == BodyKinds(b) && PairAll(Set(a), Set(b), kSetTolerance) && SameRows(PinRows(a), PinRows(b));
}

std::vector<LayoutMatch> LayoutCheck::FindMatches(const std::vector<StageLayout>& layouts) {
    std::map<std::string, std::vector<size_t>> groups;
    // Mirroring changes neither kinds nor pin heights, so a layout and its mirror image have the
    // same key and mirrored pairs end up in one group too.
    for (size_t i = 0; i < layouts.size(); ++i) groups[SetKey(layouts[i])].push_back(i);
    std::vector<StageLayout> mirrored;
    mirrored.reserve(layouts.size());
    for (const StageLayout& l : layouts) mirrored.push_back(Mirrored(l));
    std::vector<LayoutMatch> out;
    for (const auto& [key, members] : groups) {
        for (size_t i = 0; i < members.size(); ++i)
            for (size_t j = i + 1; j < members.size(); ++j) {
                const size_t a = std::min(members[i], members[j]), b = std::max(members[i], members[j]);
                // The closer reading wins: the same anchors before the same set.
                if (Same(layouts[a], layouts[b])) out.push_back({a, b, false, true});
                else if (Same(mirrored[a], layouts[b])) out.push_back({a, b, true, true});
                else if (SameSet(layouts[a], layouts[b])) out.push_back({a, b, false, false});
                else if (SameSet(mirrored[a], layouts[b])) out.push_back({a, b, true, false});
            }
    }
    // Groups come out in key order; sorting puts pairs back in stage order, which CheckStages
    // needs to pick the earliest match.
    std::sort(out.begin(), out.end(), [](const LayoutMatch& x, const LayoutMatch& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    return out;
}

// Reports each fault as a line of text. A template named twice is reported as such and read only
// once; an unreadable one is reported and left out of the comparison.
std::vector<std::string> LayoutCheck::CheckStages(const std::vector<StageEntry>& stages) {
    std::vector<std::string> faults;
    std::vector<StageLayout> layouts;
    std::map<std::string, std::string> seen;  // template -> the first stage naming it
    for (const StageEntry& s : stages) {
        const std::string key = s.templateFile.empty() ? s.templatePath : s.templateFile;
        if (auto it = seen.find(key); it != seen.end()) {
            faults.push_back("layout: " + s.Label() + " is the same template as " + it->second);
            continue;
        }
        seen[key] = s.Label();
        const std::filesystem::path file =
            s.templateFile.empty() ? engine::Resources::AssetsRoot() / "templates" / (s.templatePath + ".json")
                                   : std::filesystem::path(s.templateFile);
        StageLayout layout;
        std::string error;
        if (!LayoutCheck::Read(file, s.Label(), layout, error)) {
            faults.push_back("layout: " + s.Label() + ": " + error);
            continue;
        }
        layouts.push_back(std::move(layout));
    }
    // One line per stage that repeats an earlier one: its closest match, the
    // earliest of those.
    std::map<size_t, LayoutMatch> closest;
    for (const LayoutMatch& m : FindMatches(layouts)) {
        // The first match stays unless a later one has the same anchors and the stored one only
        // the same set. If a stage shares its set with stage 1 and its anchors with stage 3, stage
        // 3 is named.
        auto [it, fresh] = closest.try_emplace(m.second, m);
        if (!fresh && m.sameAnchors && !it->second.sameAnchors) it->second = m;
    }
    for (const auto& [second, m] : closest) {
        std::string how;
        if (m.sameAnchors) how = m.mirrored ? " is a mirror image of " : " has the same layout as ";
        else how = m.mirrored ? " stands on the mirror image of the set of " : " stands on the same set as ";
        std::string line = "layout: " + layouts[m.second].name + how + layouts[m.first].name;
        if (!m.sameAnchors) line += " (furniture, gimmicks and pin rows; only ropes and bodies moved)";
        faults.push_back(line);
    }
    return faults;
}

}  // namespace app
