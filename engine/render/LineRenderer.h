#pragma once
// A line through points, drawn as a ribbon that turns to face the camera,
// with a width along its length (start/end width or a curve times a
// multiplier), a colour gradient, soft anti-aliased edges and optional round
// caps. Points are in world space, or in the renderer's local space when
// useWorldSpace is off.

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

class LineRenderer : public Renderer {
public:
    LineRenderer();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace = true;
    bool loop = false;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    int numCapVertices = 0;

    // The width at t (0 start .. 1 end): widthCurve(t) × widthMultiplier.
    float startWidth() const;
    float endWidth() const;
    void SetStartWidth(float w);
    void SetEndWidth(float w);
    float widthMultiplier = 1.0f;
    AnimationCurve widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 0.1f);
    Gradient colorGradient;
    Color startColor() const { return colorGradient.Evaluate(0.0f); }
    Color endColor() const { return colorGradient.Evaluate(1.0f); }
    void SetColors(const Color& start, const Color& end) { colorGradient = Gradient::TwoColor(start, end); }

    bool ComputeWorldBounds(Bounds& out) override;
    void Submit(FrameData& frame, const RenderView& view) override;
    void Fields(FieldVisitor& v) override;

    // Shared ribbon builder (trails use it): points with widths and colours.
    struct RibbonPoint {
        Vector3 position;
        float width;
        Color color;
        float u;
    };
    static void BuildRibbon(FrameData& frame, const std::vector<RibbonPoint>& points, const RenderView& view, bool loop,
                            int capVertices, uint32_t& firstIndex, uint32_t& indexCount);

private:
    std::vector<Vector3> positions_{Vector3::zero, Vector3(0, 0, 1)};
    std::vector<RibbonPoint> scratch_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LineTextureMode, {"Stretch", 0}, {"Tile", 1}, {"DistributePerSegment", 2},
                  {"RepeatPerSegment", 3})
