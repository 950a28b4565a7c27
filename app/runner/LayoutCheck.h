#pragma once
// Finds stages that are one layout. A stage's layout is read from its file
// as written: every child that names a template under bodies/, furniture/,
// pins/ or gimmicks/ (chest keys and lucky boxes aside), and every object
// written out with a rope, body or switch component, is an anchor with its
// kind, its position on the rope plane, its scale (the template's own when
// the child gives none) and its turn about z, composed through its parents.
// Pins count as one kind whatever their coins, and the plain ropes
// (Rope3D, DirectRope3D, InstantRope3D) as one.
//
// Two stages are one layout, as they stand or mirrored (x -> -x), when
//  - every anchor of one pairs with an anchor of the same kind of the other,
//    one to one, within kPosition metres on each axis, kScale of its scale
//    and kAngle degrees (the same layout), or
//  - they stand on the same set: their furniture and gimmicks pair within
//    kSetPosition, kSetScale and kSetAngle, their pins stand in the same
//    rows (pins within kRowHeight of one height are a row; rows pair when
//    their heights, centres and spans differ by kSetPosition at most) and
//    they have the same bodies, wherever ropes and bodies hang.
// A player sees the same puzzle either way.

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/StageSim.h"

namespace app {

struct LayoutAnchor {
    enum class Part { Rope, Body, Furniture, Pin, Gimmick };
    std::string kind;        // "pin", "rope", "furniture/Block", "Car", ...
    Part part = Part::Furniture;
    float x = 0, y = 0;      // stage-local metres
    float sx = 1, sy = 1;    // scale
    float angle = 0;         // about z, degrees in (-180, 180]
    int facing = 1;          // cars only: +1 drives to +x, -1 to -x
};

struct StageLayout {
    std::string name;  // as the messages name the stage
    std::vector<LayoutAnchor> anchors;
};

struct LayoutMatch {
    size_t first = 0, second = 0;  // indexes into the layouts, first < second
    bool mirrored = false;
    bool sameAnchors = false;  // every anchor pairs, not only the set
};

class LayoutCheck {
public:
    static constexpr float kPosition = 0.3f;
    static constexpr float kScale = 0.1f;  // of the larger scale
    static constexpr float kAngle = 4.0f;
    static constexpr float kSetPosition = 1.0f;
    static constexpr float kSetScale = 0.25f;
    static constexpr float kSetAngle = 8.0f;
    static constexpr float kRowHeight = 0.5f;

    // The layout of a stage template file; false (error names the file) when
    // it cannot be read.
    static bool Read(const std::filesystem::path& file, const std::string& name, StageLayout& out,
                     std::string& error);
    // x -> -x: positions and turns mirrored, cars facing the other way.
    static StageLayout Mirrored(const StageLayout& layout);
    static bool Same(const StageLayout& a, const StageLayout& b);
    static bool SameSet(const StageLayout& a, const StageLayout& b);
    // Every pair of layouts that match, as they are or mirrored.
    static std::vector<LayoutMatch> FindMatches(const std::vector<StageLayout>& layouts);

    // The faults of the level tables' stages: one line per stage that shares
    // a layout with an earlier one (naming both), per template listed twice
    // and per file that cannot be read.
    static std::vector<std::string> CheckStages(const std::vector<StageEntry>& stages);
};

}  // namespace app
