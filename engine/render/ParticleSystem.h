#pragma once
// Particles: emitted over time and in bursts from a point, sphere or cone,
// moving with a start speed under scaled gravity, changing colour and size
// over their lifetime, drawn as camera-facing quads. Simulated in LateUpdate
// on scaled game time with its own random sequence, so effects never touch
// the game's random numbers and headless runs stay repeatable.
//
// isPlaying is true from Play (or Emit) until nothing more will be emitted
// and the last particle has died; Stop ends emission and lets live particles
// finish (StopEmittingAndClear removes them too).

#include <cstdint>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 2, Circle = 3, Point = 4, Box = 5 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
// Billboard: square quads facing the camera. Stretch: quads drawn long along
// the particle's motion on screen (sparks, streaks).
enum class ParticleSystemRenderMode { Billboard = 0, Stretch = 1 };

// A value picked between min and max for each particle (equal: constant).
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}  // NOLINT: a constant reads as the value
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

struct MinMaxColor {
    Color min = Color::white;
    Color max = Color::white;
    MinMaxColor() = default;
    MinMaxColor(const Color& c) : min(c), max(c) {}  // NOLINT
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b) {}
    void Fields(FieldVisitor& v) {
        v("min", min);
        v("max", max);
    }
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    void Fields(FieldVisitor& v) {
        v("time", time);
        v("count", count);
    }
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        MinMaxFloat startLifetime{5.0f};
        MinMaxFloat startSpeed{5.0f};
        MinMaxFloat startSize{1.0f};
        MinMaxFloat startRotation{0.0f};  // degrees
        MinMaxColor startColor{Color::white};
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
        void Fields(FieldVisitor& v);
    } main;

    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;
        void Fields(FieldVisitor& v);
    } emission;

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone half angle, degrees
        Vector3 boxSize{1, 1, 1};
        bool emitFromShell = false;
        void Fields(FieldVisitor& v);
    } shape;

    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
        void Fields(FieldVisitor& v);
    } colorOverLifetime;

    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;  // 0 → 1 by default
        void Fields(FieldVisitor& v);
    } sizeOverLifetime;

    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxFloat angularVelocity{45.0f};  // degrees per second
        void Fields(FieldVisitor& v);
    } rotationOverLifetime;

    // Drag-like slowing per second (0: none).
    float damping = 0.0f;
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    // Stretch: length = size × lengthScale + speed × velocityScale.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    // Turns per second of a card flipping about its long axis (confetti); 0 keeps quads flat.
    float flutter = 0.0f;
    uint32_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now (also on a stopped system).
    void Emit(int count);
    // Advances the simulation by t seconds.
    void Simulate(float t);

    bool isPlaying() const;
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !isPlaying() && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color startColor;
        float startSize;
        float rotation;
        float angularVelocity;
        float lifetime;
        float age;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    bool ComputeWorldBounds(Bounds& out) override;
    void Submit(FrameData& frame, const RenderView& view) override;
    void Fields(FieldVisitor& v) override;

    // The soft round dot particles draw with when they have no material.
    static Material* defaultMaterial();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Step(float dt);
    void EmitOne();
    float Random01();
    template <class Fn>
    void ForChildren(Fn&& fn);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    int nextBurst_ = 0;
    uint32_t rng_ = 0;
    bool seeded_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleSystemRenderMode, {"Billboard", 0}, {"Stretch", 1})
ENGINE_ENUM_NAMES(engine::ParticleSystemSimulationSpace, {"Local", 0}, {"World", 1})
ENGINE_ENUM_NAMES(engine::ParticleSystemShapeType, {"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}, {"Circle", 3},
                  {"Point", 4}, {"Box", 5})
