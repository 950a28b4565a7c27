#pragma once
// A ribbon left behind a moving object: a new point whenever the object has
// moved minVertexDistance, each point living `time` seconds of game time.
// Width and colour follow the point's age (0 at the object, 1 at the tail).

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int numCapVertices = 0;
    float widthMultiplier = 1.0f;
    AnimationCurve widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.1f);
    Gradient colorGradient;
    float startWidth() const { return widthCurve.Evaluate(0.0f) * widthMultiplier; }
    float endWidth() const { return widthCurve.Evaluate(1.0f) * widthMultiplier; }
    void SetStartWidth(float w);
    void SetEndWidth(float w);

    // Forgets every point.
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    bool ComputeWorldBounds(Bounds& out) override;
    void Submit(FrameData& frame, const RenderView& view) override;
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_;
    std::vector<LineRenderer::RibbonPoint> scratch_;
};

}  // namespace engine
