#pragma once
// Draws a rope as one line through its links and its hanging body, in the
// renderer's own (unrotated) space, and splits the rope after a cut. The
// links are children of this object. For flat ropes it can also keep a 2D
// polygon collider wrapped around the line for the segment cutter.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ropes/RopeTube.h"

class BaseRope;

class RopeRenderer : public engine::Behaviour {
public:
    // One vertex while the collider path is rebuilt.
    struct VerticesInfo {
        engine::Vector2 pos;
        engine::Vector2 direct;
        engine::Vector2 rightPos;
        engine::Vector2 leftPos;
    };

    RopeRenderer() { SetFrameHooks(HookLateUpdate); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    // Makes this object a child of the rope object, at its origin.
    void Init(engine::Transform* hookTrans);
    // The points to draw, in order; with isHide the links' own renderers go off.
    void UpdatePos(const std::vector<engine::Ref<engine::Transform>>& list);
    void Reset();

    // Takes the link with RopePoint id ropeId and every link below it out of
    // the rope, and releases the body's joint registered under hookId.
    void Split(int ropeId, int hookId);
    // Flat ropes: finds where the swipe segment crosses the line and splits
    // the rope there.
    void OnCut(const engine::Vector2& startPos, const engine::Vector2& endPos);

    const std::vector<engine::Ref<engine::Transform>>& Vertices() const { return vertices; }
    // The line's points as last drawn, in this object's space.
    const std::vector<engine::Vector3>& LinePoints() const { return linePoints_; }
    const std::vector<engine::Vector2>& ColliderPath() const { return colliderPath_; }
    BaseRope* MyRope() const { return myRope.get(); }
    engine::LineRenderer* Line() const { return line.get(); }

    // The closed outline around a polyline of world points, halfWidth to each
    // side, relative to origin: the left edge from the first point to the
    // last, then the right edge back. Fewer than two points give no outline.
    static void BuildColliderPath(std::span<const engine::Vector2> points, float halfWidth,
                                  const engine::Vector2& origin, std::vector<VerticesInfo>& work,
                                  std::vector<engine::Vector2>& path);

    // Designer-set.
    bool isHide = true;
    bool hasCollider = false;
    bool eraseRopeBothInCut = false;

protected:
    // Fills linePoints_ from the vertices.
    virtual void UpdateLine();
    void UpdateCollision();
    void PushLine();
    float HalfWidth() const;
    void TakeParts();
    // Where frames are drawn the rope shows as a lit tube instead of the flat line.
    void DrawTube();

    engine::Ref<BaseRope> myRope;
    std::vector<engine::Ref<engine::Transform>> vertices;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::PolygonCollider2D> ropeColl;
    std::vector<engine::Vector3> linePoints_;

private:
    std::vector<engine::Vector2> worldPoints_;
    std::vector<VerticesInfo> infos_;
    std::vector<engine::Vector2> colliderPath_;
    std::vector<engine::Ref<engine::Transform>> head_, tail_;
    RopeTube tube_;
    engine::Ref<engine::MeshFilter> tubeFilter_;
    engine::Ref<engine::MeshRenderer> tubeRenderer_;
    std::vector<engine::Vector3> recoil_;
    // Seconds since the last cut, while the remaining end springs back (drawing only).
    float recoilAge_ = -1.0f;
};
