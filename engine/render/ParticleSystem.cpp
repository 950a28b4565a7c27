/*
 * Runs a particle effect on the CPU, from birth to the quads that are drawn. LateUpdate scales the
 * frame time and hands it to Step, which first ages and moves the live particles, then adds new
 * ones through EmitOne. Submit later turns what is left into four vertices and six indices per
 * particle in the frame's shared buffers. Three flags steer this: emitting_ allows timed emission,
 * playing_ keeps LateUpdate stepping while particles live on, and paused_ freezes both.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/RenderFrame.h"

namespace engine {

void ParticleSystem::MainModule::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("startLifetime", startLifetime);
    v("startSpeed", startSpeed);
    v("startSize", startSize);
    v("startRotation", startRotation);
    v("startColor", startColor);
    v("gravityModifier", gravityModifier);
    v("simulationSpace", simulationSpace);
    v("simulationSpeed", simulationSpeed);
    v("maxParticles", maxParticles);
}

void ParticleSystem::EmissionModule::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("rateOverTime", rateOverTime);
    v("bursts", bursts);
}

void ParticleSystem::ShapeModule::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("shapeType", shapeType);
    v("radius", radius);
    v("angle", angle);
    v("boxSize", boxSize);
    v("emitFromShell", emitFromShell);
}

void ParticleSystem::ColorOverLifetimeModule::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("color", color);
}

void ParticleSystem::SizeOverLifetimeModule::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("size", size);
}

void ParticleSystem::RotationOverLifetimeModule::Fields(FieldVisitor& v) {
    v("enabled", enabled);
    v("angularVelocity", angularVelocity);
}

ParticleSystem::ParticleSystem() {
    SetFrameHooks(HookLateUpdate);
    SetShadowCastingMode(ShadowCastingMode::Off);
    particles_.reserve(64);
}

Material* ParticleSystem::defaultMaterial() {
    // Built once, on the first call, and shared by each system without a material, so a change to
    // it shows in all of them.
    static Material* m = [] {
        auto* tex = new Texture2D(64, 64, Color(1, 1, 1, 0));
        tex->SetName("Default-Particle");
        tex->wrapMode = TextureWrapMode::Clamp;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Maps pixel centres to -1..1 evenly about the middle: x = 0 gives -0.984 and x =
                // 63 gives 0.984.
                const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                // The second factor fades the outer quarter of the radius to zero, so the dot has
                // no visible rim: at a = 0.1 alpha is 0.158 × 0.4 = 0.063. The clamp above gives
                // the corners, where r exceeds 1, an alpha of 0.
                tex->SetPixel(x, y, Color(1, 1, 1, std::pow(a, 0.8f) * std::min(1.0f, a * 4.0f)));
            }
        tex->Apply();
        auto* made = new Material("Particles/Alpha Blended");
        made->SetName("Default-Particle");
        made->SetMainTexture(tex);
        return made;
    }();
    return m;
}

float ParticleSystem::Random01() {
    if (!seeded_) {
        // Seeding waits for the first draw, so a randomSeed set before then counts and a later
        // change has no effect. A randomSeed of 0 derives the seed from the instance ID.
        rng_ = randomSeed ? randomSeed : static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 12345u;
        // Zero must not get in: the xorshift steps below would then return zero for ever.
        if (rng_ == 0) rng_ = 0x9E3779B9u;
        seeded_ = true;
    }
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in 0..1 and never reaches 1.
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

template <class Fn>
void ParticleSystem::ForChildren(Fn&& fn) {
    // Callers pass false on to each child, so one call makes one walk instead of starting another
    // from every child.
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
        if (p != this) fn(*p);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (main.playOnAwake) {
        Clear(false);
        Play(false);
    }
}

// A paused system resumes where it was; one that is stopped or done emitting starts a new cycle
// but keeps its live particles. A call while it is already emitting resets nothing.
void ParticleSystem::Play(bool withChildren) {
    if (paused_) {
        paused_ = false;
    } else if (!playing_ || !emitting_) {
        time_ = 0.0f;
        emitAccumulator_ = 0.0f;
        nextBurst_ = 0;
    }
    playing_ = true;
    emitting_ = true;
    if (withChildren) ForChildren([](ParticleSystem& p) { p.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // While particles remain, playing_ stays true so that LateUpdate goes on ageing them; Step
    // drops it when the last one dies. Clearing paused_ above lets a paused system finish too.
    if (particles_.empty()) playing_ = false;
    if (withChildren) ForChildren([behavior](ParticleSystem& p) { p.Stop(false, behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    // A stopped system cannot be paused, otherwise the next Play would resume it instead of
    // starting a new cycle.
    if (playing_) paused_ = true;
    if (withChildren) ForChildren([](ParticleSystem& p) { p.Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (!emitting_) playing_ = false;
    if (withChildren) ForChildren([](ParticleSystem& p) { p.Clear(false); });
}

bool ParticleSystem::isPlaying() const { return playing_ && !paused_ && (emitting_ || !particles_.empty()); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    // Sets playing_ but not emitting_: on a stopped system the new particles move and die, and no
    // timed emission starts.
    if (!particles_.empty()) playing_ = true;
}

void ParticleSystem::EmitOne() {
    // At the cap a particle is dropped, not queued, and uses no random numbers.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    // Draws a number even when min equals max, so making a range constant does not shift the
    // random sequence for the values after it.
    auto pick = [this](const MinMaxFloat& r) { return r.min + (r.max - r.min) * Random01(); };
    Vector3 pos, dir(0, 0, 1);
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // An even z with an even angle spreads directions evenly over the sphere; two even
                // angles would crowd the poles.
                const float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * Mathf::PI;
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = Vector3(r * std::cos(a), r * std::sin(a), z);
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                // The cube root fills the volume evenly: half the radius holds an eighth of the
                // volume, and a draw of 0.125 gives d = 0.5.
                const float d = shape.emitFromShell ? 1.0f : std::cbrt(Random01());
                pos = dir * (shape.radius * d);
                break;
            }
            case ParticleSystemShapeType::Cone: {
                const float a = Random01() * 2.0f * Mathf::PI;
                // On a disc the square root does the same for area: a draw of 0.25 gives d = 0.5.
                const float d = shape.emitFromShell ? 1.0f : std::sqrt(Random01());
                const Vector2 disc(std::cos(a) * d, std::sin(a) * d);
                pos = Vector3(disc.x * shape.radius, disc.y * shape.radius, 0.0f);
                // Particles lean outwards in proportion to their distance from the axis: at 25
                // degrees the rim leans the full 25, halfway out about 13, the centre none. The
                // clamp keeps the tangent finite. The lean uses disc, not pos, so a radius of 0
                // still fans out.
                const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                dir = Vector3(disc.x * spread, disc.y * spread, 1.0f).normalized();
                break;
            }
            case ParticleSystemShapeType::Circle: {
                const float a = Random01() * 2.0f * Mathf::PI;
                const float d = shape.emitFromShell ? 1.0f : std::sqrt(Random01());
                dir = Vector3(std::cos(a), std::sin(a), 0.0f);
                pos = dir * (shape.radius * d);
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = Vector3((Random01() - 0.5f) * shape.boxSize.x, (Random01() - 0.5f) * shape.boxSize.y,
                              (Random01() - 0.5f) * shape.boxSize.z);
                break;
            case ParticleSystemShapeType::Point: break;
        }
    }
    Particle p;
    const float speed = pick(main.startSpeed);
    p.position = pos;
    p.velocity = dir * speed;
    // World particles are placed through the transform once, at birth, so moving the object later
    // leaves them behind. Local ones stay in its space until they are drawn.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        p.position = m.MultiplyPoint3x4(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    }
    // One draw blends the whole colour, so results lie on the line between min and max instead of
    // mixing channels separately.
    const float t = Random01();
    p.startColor = Color::LerpUnclamped(main.startColor.min, main.startColor.max, t);
    p.startSize = pick(main.startSize);
    p.rotation = pick(main.startRotation);
    p.angularVelocity = rotationOverLifetime.enabled ? pick(rotationOverLifetime.angularVelocity) : 0.0f;
    // The floor keeps age / lifetime in Submit from dividing by zero.
    p.lifetime = std::max(1e-3f, pick(main.startLifetime));
    p.age = 0.0f;
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Age and move.
    Vector3 gravity(0.0f, -9.81f * main.gravityModifier, 0.0f);
    // Local velocities turn with the object, so gravity is turned the opposite way to keep pulling
    // down in the world.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    // With damping 2 and a step of 0.1 s, 0.8 of the velocity is kept. The floor at 0 stops a
    // large step from reversing the motion.
    const float keep = damping > 0.0f ? std::max(0.0f, 1.0f - damping * dt) : 1.0f;
    // Survivors are packed to the front in place and keep their order: if 1 and 3 of five die, 0,
    // 2 and 4 move to slots 0, 1 and 2. alive never passes i, so no unread particle is
    // overwritten.
    size_t alive = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    if (!emitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    // Emit for this step.
    const float before = time_;
    time_ += dt;
    if (emission.enabled) {
        // The fraction carries over between steps: at 10 per second and 0.016 s each step adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12. Emitting after the move
        // means new particles start this frame at age 0.
        emitAccumulator_ += emission.rateOverTime * dt;
        while (emitAccumulator_ >= 1.0f) {
            emitAccumulator_ -= 1.0f;
            EmitOne();
        }
        // Bursts must be listed in order of time, because firing one skips all those listed before
        // it for the rest of the cycle.
        for (size_t b = static_cast<size_t>(nextBurst_); b < emission.bursts.size(); ++b) {
            const ParticleBurst& burst = emission.bursts[b];
            if (burst.time >= before && burst.time < time_ + (before == 0.0f ? 1e-6f : 0.0f)) {
                for (int k = 0; k < burst.count; ++k) EmitOne();
                nextBurst_ = static_cast<int>(b) + 1;
            }
        }
    }
    if (time_ >= main.duration) {
        if (main.loop) {
            // Keeps the overshoot, so cycles do not drift: with a duration of 5, a time of 5.01
            // becomes 0.01.
            time_ -= main.duration;
            nextBurst_ = 0;
        } else {
            time_ = main.duration;
            emitting_ = false;
            if (particles_.empty()) playing_ = false;
        }
    }
}

// Ignores playing_, paused_ and simulationSpeed. A t of 0.05 runs as steps of 0.0333 and 0.0167.
void ParticleSystem::Simulate(float t) {
    // Fixed sub-steps keep long jumps stable.
    while (t > 0.0f) {
        const float dt = std::min(t, 1.0f / 30.0f);
        Step(dt);
        t -= dt;
    }
}

void ParticleSystem::LateUpdate() {
    if (!playing_ || paused_) return;
    Step(Time::deltaTime() * main.simulationSpeed);
}

bool ParticleSystem::ComputeWorldBounds(Bounds& out) {
    if (particles_.empty()) return false;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Starting from a real particle rather than zero keeps the world origin out of the box.
    Vector3 lo = local ? m.MultiplyPoint3x4(particles_[0].position) : particles_[0].position, hi = lo;
    float size = 0.0f;
    for (const Particle& p : particles_) {
        const Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
        size = std::max(size, p.startSize);
    }
    // A square's corner lies 0.707 of its side from the centre, so 0.75 covers a quad of its start
    // size at any rotation.
    const float pad = size * 0.75f;
    out = Bounds::FromMinMax(lo - Vector3(pad, pad, pad), hi + Vector3(pad, pad, pad));
    return true;
}

void ParticleSystem::Submit(FrameData& frame, const RenderView& view) {
    if (particles_.empty()) return;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // The quads are built in world space, so the object's scale has to be applied to their size by
    // hand.
    const float scale = local ? std::fabs(transform()->lossyScale().x) : 1.0f;
    // This reference points into frame.draws; adding another draw before the end of the method
    // could leave it dangling.
    DrawCall& call = frame.draws.emplace_back();
    call.firstIndex = static_cast<uint32_t>(frame.indices.size());
    const uint32_t base = frame.AddVertices(static_cast<uint32_t>(particles_.size() * 4));
    Vector3 center;
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const float t = p.age / p.lifetime;
        Color c = p.startColor;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
        float size = p.startSize * scale;
        if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(t);
        const Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
        center += w;
        Vector3 r, u;
        const Vector3 vel = local ? m.MultiplyVector(p.velocity) : p.velocity;
        const float sx = Vector3::Dot(vel, view.right), sy = Vector3::Dot(vel, view.up);
        const float screenSpeed = std::sqrt(sx * sx + sy * sy);
        // A particle flying straight at or away from the camera has no direction on screen, so it
        // falls back to the plain quad.
        if (renderMode == ParticleSystemRenderMode::Stretch && screenSpeed > 1e-4f) {
            // Long side along the motion as the camera sees it, the head at the particle.
            const Vector3 dir = (view.right * sx + view.up * sy) / screenSpeed;
            const Vector3 side(Vector3::Cross(dir, view.forward).normalized());
            // Uses the full speed, not only its on-screen part: size 0.2, lengthScale 2, speed 10
            // and velocityScale 0.05 give 0.4 + 0.5 = 0.9.
            const float length = size * lengthScale + vel.magnitude() * velocityScale;
            r = dir * (length * 0.5f);
            u = side * (size * 0.5f);
        } else {
            const float rad = p.rotation * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
            // Narrows only the quad's height, down to 0.15 so that a card seen edge-on does not
            // vanish. With flutter 2 and no angular velocity, that happens first at age 0.125 s.
            float across = 1.0f;
            // A flipping card shows its edge twice a turn; every particle starts at its own phase.
            if (flutter > 0.0f) across = 0.15f + 0.85f * std::fabs(std::cos((p.age * flutter + p.angularVelocity * 0.01f) * 6.2831853f));
            r = (view.right * cs + view.up * sn) * (size * 0.5f);
            u = (view.up * cs - view.right * sn) * (size * 0.5f * across);
        }
        const uint32_t col = PackColor(c);
        // Bottom left, top left, top right, bottom right, in step with uvs and with the order
        // AddQuadIndices expects.
        const Vector3 corners[4] = {w - r - u, w - r + u, w + r + u, w + r - u};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const uint32_t v0 = base + static_cast<uint32_t>(i * 4);
        for (int k = 0; k < 4; ++k) {
            Vertex& v = frame.vertices[v0 + static_cast<uint32_t>(k)];
            v.position = corners[k];
            v.normal = -view.forward;
            v.uv = uvs[k];
            v.color = col;
        }
        frame.AddQuadIndices(v0, v0 + 1, v0 + 2, v0 + 3);
    }
    call.indexCount = static_cast<uint32_t>(frame.indices.size()) - call.firstIndex;
    center = center / static_cast<float>(particles_.size());
    FillDraw(call, sharedMaterial() ? sharedMaterial() : defaultMaterial(), view, center);
    // Has to follow FillDraw so that nothing set there can turn shadows back on.
    call.castShadows = false;
}

void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("main", main);
    v("emission", emission);
    v("shape", shape);
    v("colorOverLifetime", colorOverLifetime);
    v("sizeOverLifetime", sizeOverLifetime);
    v("rotationOverLifetime", rotationOverLifetime);
    v("damping", damping);
    v("renderMode", renderMode);
    v("lengthScale", lengthScale);
    v("velocityScale", velocityScale);
    v("flutter", flutter);
    // An int64_t holds every uint32_t seed without a change of sign. It is copied back only when
    // the visitor writes into the fields.
    int64_t seed = randomSeed;
    v("randomSeed", seed);
    if (v.IsWriting()) randomSeed = static_cast<uint32_t>(seed);
}

}  // namespace engine
