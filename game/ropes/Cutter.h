#pragma once
// The older flat-rope cutter: a trail that follows the finger, and a trigger
// that cuts every rope link it leaves while the finger moves, with optional
// limits on the number of cuts in all and per rope.

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/TrailRenderer.h"
#include "framework/input/TouchInfo.h"

class Cutter : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // The touch (or mouse) position in world space.
    engine::Vector3 GetPos() const;
    bool CanCut(TouchInfo info) const { return info == TouchInfo::Moved || info == TouchInfo::Ended; }

    int CutCount() const { return cutCount; }
    bool IsCutting() const { return cutting; }

    // Designer-set.
    bool useTouch = false;
    engine::Ref<engine::AudioClip> cutSound;
    engine::Ref<engine::GameObject> cutFX;
    bool limitCutCount = false;
    int32_t maxCutCount = 5;
    bool limitCutPerObject = false;
    int32_t maxCutPerObject = 2;
    bool newMatPerChunk = true;
    bool perspectiveCam = false;
    float distanceFromCam = 9.0f;

    // Whether the finger is down (the trail is drawn).
    bool cutting = false;
    bool cut = true;

private:
    void CutLink(engine::Collider2D& link);
    static engine::Vector3 TouchWorld(float depth);

    int32_t cutCount = 0;
    float lastCutTime = -1.0f;
    float trailRendTime = 0.0f;
    float dragEndTime = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::TrailRenderer> trail;
    std::map<int, int> ropeHash;
    engine::Vector2 preprevPos, prevPos, currentPos;
};
