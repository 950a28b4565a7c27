#pragma once
// A hint line between two points on screen: the start and end marks and a
// stretched raw image between them, whose texture repeats with its length.
// Positions of UI objects are screen pixels; the world positions are those
// pixels seen through the main camera on the world's zero plane.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/ui/ImageParts.h"
#include "framework/ui/RawImageParts.h"
#include "framework/ui/UIParts.h"

class TutorialLine : public Tavrin::UIParts {
public:
    static constexpr float kLineHeight = 256.0f;
    // Texture repeats per line height.
    static constexpr float kTextureRepeat = 6.0f;

    void Fields(engine::FieldVisitor& v) override;
    // Takes the margin from the raw line's scale.
    void Awake() override;

    // Moves the end mark to a screen point and lays the line between the marks.
    void UpdateEndPoint(const engine::Vector3& pos);

    engine::Vector3 StartPos() const;
    engine::Vector3 EndPos() const;
    engine::Vector3 CenterPos() const;
    engine::Vector3 StartWorldPos() const;
    engine::Vector3 EndWorldPos() const;
    engine::Vector3 CenterWorldPos() const;
    // Screen pixels between the marks.
    float Distance() const;
    float DistanceInWorld() const;
    // Degrees of the line from start to end.
    float Angle() const;

    // Designer-set.
    engine::Ref<Tavrin::ImageParts> startPoint;
    engine::Ref<Tavrin::ImageParts> line;
    engine::Ref<Tavrin::ImageParts> endPoint;
    engine::Ref<Tavrin::RawImageParts> rawline;
    float lengthMargin = 1.0f;

private:
    static engine::Vector3 ScreenOf(const Tavrin::UIParts* part);
    static engine::Vector3 ToWorld(const engine::Vector3& screen);
};
