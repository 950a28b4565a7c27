#pragma once
// The swipe cutter. While the finger is down the cutting line follows it;
// when the finger lifts, the stroke from its start to its last point is
// applied at once: every rope whose links the stroke's thin box touches
// loses one link (the first the query reports), so one stroke cuts each
// rope at most once and any number of different ropes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/input/TouchInfo.h"
#include "game/ropes/CutStroke.h"
#include "game/ropes/CuttingLine.h"

namespace engine {
class Collider;
class Collider2D;
}

class FixCutter : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // The room panels switch cutting off while they are open; off also hides
    // a stroke in progress and abandons it.
    void UpdateCutState(bool cut);
    bool CanCut(TouchInfo info) const { return info != TouchInfo::None; }

    // Applies the finished stroke; true when a rope link was cut.
    bool Cut();
    bool Cut(const CutStroke& stroke);
    // Slices every soft box the finished stroke's thin box touches along the
    // stroke's line; true when one was found. Strokes shorter than 0.5 slice
    // nothing. The end of a stroke calls it after the rope cut.
    bool CutSoftBox();
    bool CutSoftBox(const CutStroke& stroke);
    // Cuts one link: its joint breaks at the next step, it stops colliding and
    // drawing, and its rope is split there.
    static void CutLink(engine::Collider& link);
    // The flat rope's version: the link's 2D hinge is switched off.
    static void CutLink2D(engine::Collider2D& link);
    // A pooled cut effect played at `at`, handed back when it finishes.
    static void PlayCutEffect(const engine::Vector3& at);

    // The stroke so far, in screen pixels.
    bool IsStroking() const { return stroking_; }
    const engine::Vector2& StrokeStart() const { return strokeStart_; }
    const engine::Vector2& StrokeEnd() const { return strokeEnd_; }
    CutStroke CurrentStroke() const;

    // Designer-set.
    engine::Ref<CuttingLine> cuttingLine;
    bool is3dCutter = true;
    bool canCut = true;

private:
    void OnStartCutPoint(const engine::Vector2& pos);
    void CalcCuttingline(const engine::Vector2& pos);
    void OnEndCutPoint();
    bool Cut3D(const CutStroke& stroke);
    bool Cut2D(const CutStroke& stroke);
    void PlayCutSound();

    bool stroking_ = false;
    engine::Vector2 strokeStart_;
    engine::Vector2 strokeEnd_;
    std::vector<int> cutRopes_;  // rope keys seen in the current stroke
    std::vector<int> cutBoxes_;  // soft boxes seen in the current stroke
};
