/*
 * Once per frame Render lays out the canvas layer, has UpdateVisibility test the registered
 * renderers against the cameras, and, if the backend wants frames, has BuildFrame turn the result
 * into a draw list that is handed to Draw. Everything lives in one shared State, which is why
 * removal can be static and work without registering the system. The two passes are tied together
 * by visibleMask_, in which bit i stands for s.cameras[i], and by worldBounds_; BuildFrame only
 * reads them, so UpdateVisibility has to run first.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

struct State {
    // Starts at the largest value so that the first Get() finds a mismatch with the runtime's
    // generation and registers the system.
    uint64_t generation = ~0ull;
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::shared_ptr<RenderBackend> backend = std::make_shared<NullRenderBackend>();
    RenderSettings settings;
    CanvasLayer* canvas = nullptr;
    FrameData frame;
    bool unloading = false;
    struct Notice {
        // A Ref rather than a plain pointer, because an earlier handler may destroy a renderer
        // whose notice is still waiting; delivery skips a notice whose get() gives null.
        Ref<Renderer> renderer;
        bool visible;
    };
    std::vector<Notice> notices;
    std::vector<Camera*> sorted;
    std::vector<Frustum> frustums;
    std::vector<uint32_t> masks;
    int visibleCount = 0;
};

State& S() {
    static State s;
    return s;
}

void Deliver(Renderer* r, bool visible) {
    GameObject* go = r->gameObject();
    if (!go) return;
    go->ForEachBehaviour([visible](Behaviour& b) {
        if (visible) Runtime::Guarded(&b, "OnBecameVisible", [&b] { b.OnBecameVisible(); });
        else Runtime::Guarded(&b, "OnBecameInvisible", [&b] { b.OnBecameInvisible(); });
    });
}

// Orders draws by queue first, so past that test both sides are in the same queue and ta equals
// tb. Below 2500 equal materials are grouped by address, then depth 3 comes before depth 7; from
// 2500 up sortingOrder decides, then depth 7 comes before depth 3. The sequence number settles
// ties, which std::sort would otherwise leave in no fixed order.
bool DrawLess(const DrawCall& a, const DrawCall& b) {
    const bool ta = a.queue >= 2500, tb = b.queue >= 2500;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (!ta && !tb) {
        if (a.material != b.material) return a.material < b.material;
        if (a.depth != b.depth) return a.depth < b.depth;  // front to back
    } else {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // back to front
    }
    return a.sequence < b.sequence;
}

}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem g_system;
    State& s = S();
    // Joins once per runtime generation. Only the unloading flag is reset here; the lists,
    // backend, settings and canvas carry over.
    if (s.generation != Runtime::Generation()) {
        s.generation = Runtime::Generation();
        s.unloading = false;
        Runtime::Get().AddSystem(&g_system);
    }
    return g_system;
}

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
    // Null is replaced by the null backend, so backend() and Render can dereference the pointer
    // without a check.
    S().backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}
RenderBackend& RenderSystem::backend() { return *S().backend; }
RenderSettings& RenderSystem::settings() { return S().settings; }
void RenderSystem::SetCanvasLayer(CanvasLayer* layer) { S().canvas = layer; }
CanvasLayer* RenderSystem::canvasLayer() { return S().canvas; }

void RenderSystem::AddRenderer(Renderer* r) {
    State& s = S();
    // systemIndex_ is both the membership flag and the slot in the list, so adding twice does
    // nothing. Clearing the visibility state makes the next pass announce the renderer if a camera
    // sees it.
    if (r->systemIndex_ >= 0) return;
    r->systemIndex_ = static_cast<int>(s.renderers.size());
    r->visibleMask_ = 0;
    r->visible_ = false;
    s.renderers.push_back(r);
}

void RenderSystem::RemoveRenderer(Renderer* r) {
    State& s = S();
    if (r->systemIndex_ < 0) return;
    const auto i = static_cast<size_t>(r->systemIndex_);
    // Fills the gap with the last entry instead of shifting: removing B from A, B, C, D leaves A,
    // D, C. When r is itself the last entry, the next lines write its own index back, so
    // systemIndex_ may be set to -1 only afterwards.
    s.renderers[i] = s.renderers.back();
    s.renderers[i]->systemIndex_ = static_cast<int>(i);
    s.renderers.pop_back();
    r->systemIndex_ = -1;
    // The state is cleared before the notice goes out, so a handler that asks isVisible() already
    // gets false.
    const bool wasVisible = r->visible_;
    r->visible_ = false;
    r->visibleMask_ = 0;
    // Leaving the view by being switched off or destroyed counts, but not
    // while the whole world is torn down.
    if (wasVisible && !s.unloading && s.generation == Runtime::Generation()) Deliver(r, false);
}

void RenderSystem::AddCamera(Camera* c) {
    State& s = S();
    if (std::find(s.cameras.begin(), s.cameras.end(), c) == s.cameras.end()) s.cameras.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) { std::erase(S().cameras, c); }
void RenderSystem::AddLight(Light* l) {
    State& s = S();
    if (std::find(s.lights.begin(), s.lights.end(), l) == s.lights.end()) s.lights.push_back(l);
}
void RenderSystem::RemoveLight(Light* l) { std::erase(S().lights, l); }

const std::vector<Camera*>& RenderSystem::Cameras() { return S().cameras; }
const std::vector<Renderer*>& RenderSystem::Renderers() { return S().renderers; }
const FrameData& RenderSystem::lastFrame() const { return S().frame; }
int RenderSystem::visibleCount() const { return S().visibleCount; }

void RenderSystem::SceneUnloading() { S().unloading = true; }
void RenderSystem::SceneLoaded() { S().unloading = false; }

void RenderSystem::Render() {
    State& s = S();
    if (s.canvas) s.canvas->Layout();
    UpdateVisibility();
    // Visibility has been updated by now even if the backend takes no frames; in that case
    // lastFrame() keeps the frame built earlier.
    if (s.backend->wantsFrames()) {
        BuildFrame();
        s.backend->Draw(s.frame);
    }
}

void RenderSystem::UpdateVisibility() {
    State& s = S();
    // The mask has 32 bits, one per camera, so cameras after the 32nd in the list are neither
    // tested here nor drawn in BuildFrame.
    const size_t camCount = std::min<size_t>(s.cameras.size(), 32);
    s.frustums.resize(camCount);
    s.masks.resize(camCount);
    for (size_t i = 0; i < camCount; ++i) {
        s.frustums[i] = s.cameras[i]->frustum();
        s.masks[i] = s.cameras[i]->cullingMask();
    }
    s.notices.clear();
    int visible = 0;
    for (Renderer* r : s.renderers) {
        // A renderer without bounds keeps mask 0 and so counts as out of view, which also sends
        // the invisible notice if it was seen before.
        r->hasBounds_ = r->ComputeWorldBounds(r->worldBounds_);
        uint32_t mask = 0;
        if (r->hasBounds_) {
            const int layer = r->gameObject()->layer();
            // A renderer inside the frustums of cameras 0 and 2, whose culling masks both include
            // its layer, ends with mask 1 | 4 = 5.
            for (size_t i = 0; i < camCount; ++i)
                if (((s.masks[i] >> layer) & 1u) && s.frustums[i].Intersects(r->worldBounds_)) mask |= 1u << i;
        }
        r->visibleMask_ = mask;
        const bool now = mask != 0;
        visible += now;
        // Only a change between no camera and some camera is reported; moving from camera 0 to
        // camera 1 turns the mask from 1 to 2 and sends nothing.
        if (now != r->visible_) {
            r->visible_ = now;
            s.notices.push_back({Ref<Renderer>(r), now});
        }
    }
    s.visibleCount = visible;
    // Delivered after the pass: handlers may switch renderers on and off.
    for (size_t i = 0; i < s.notices.size(); ++i)
        if (Renderer* r = s.notices[i].renderer.get()) Deliver(r, s.notices[i].visible);
}

void RenderSystem::BuildFrame() {
    State& s = S();
    FrameData& f = s.frame;
    f.Clear();
    f.width = Screen::width();
    f.height = Screen::height();
    f.ambientSky = s.settings.ambientSky;
    f.ambientGround = s.settings.ambientGround;
    f.skyTop = s.settings.skyTop;
    f.skyBottom = s.settings.skyBottom;

    // The first directional light in registration order lights the frame; lights of other types
    // are passed over here.
    const Light* sun = nullptr;
    for (const Light* l : s.lights)
        if (l->type == LightType::Directional) {
            sun = l;
            break;
        }
    if (sun) {
        f.light.enabled = true;
        f.light.direction = sun->transform()->forward();
        f.light.color = sun->color;
        f.light.intensity = sun->intensity;
        f.light.shadows = sun->shadows != LightShadows::None;
        f.light.shadowStrength = sun->shadowStrength;
    } else {
        // With no directional light a fixed slanting one stands in, with shadows on; its colour,
        // intensity and shadow strength are not set here.
        f.light.enabled = true;
        f.light.direction = Vector3(0.35f, -0.8f, 0.5f).normalized();
        f.light.shadows = true;
    }

    const size_t camCount = std::min<size_t>(s.cameras.size(), 32);
    // Sorts a copy, because the mask bits refer to positions in s.cameras. The stable sort keeps
    // list order among equal depths: depths 1, 0, 1 draw as cameras 1, 0, 2.
    s.sorted.assign(s.cameras.begin(), s.cameras.begin() + static_cast<long>(camCount));
    std::stable_sort(s.sorted.begin(), s.sorted.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    Bounds shadowArea;
    bool haveShadowArea = false;
    for (const Camera* cam : s.sorted) {
        // Finds the camera's place in the unsorted list again, which is its bit in visibleMask_.
        const size_t bit = static_cast<size_t>(std::find(s.cameras.begin(), s.cameras.end(), cam) - s.cameras.begin());
        CameraPass pass;
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.position = cam->transform()->position();
        pass.pixelRect = cam->pixelRect();
        pass.clearFlags = cam->clearFlags();
        pass.background = cam->backgroundColor();
        RenderView view;
        view.camera = cam;
        view.position = pass.position;
        const Quaternion q = cam->transform()->rotation();
        view.forward = q * Vector3::forward;
        view.up = q * Vector3::up;
        view.right = q * Vector3::right;
        view.orthographic = cam->orthographic();
        pass.firstDraw = static_cast<uint32_t>(f.draws.size());
        for (Renderer* r : s.renderers) {
            if (!((r->visibleMask_ >> bit) & 1u)) continue;
            r->Submit(f, view);
            // The shadow area grows over visible renderers that cast or receive, so that receivers
            // also lie inside the shadow map.
            if (r->shadowCastingMode() != ShadowCastingMode::Off || r->receiveShadows()) {
                if (!haveShadowArea) shadowArea = r->worldBounds_;
                else shadowArea.Encapsulate(r->worldBounds_);
                haveShadowArea = true;
            }
        }
        // Numbers the draws in submission order before sorting, since DrawLess needs the numbers
        // for ties. Only this camera's range is sorted; the ranges of earlier passes stay put.
        for (uint32_t i = pass.firstDraw; i < f.draws.size(); ++i) f.draws[i].sequence = i;
        std::sort(f.draws.begin() + pass.firstDraw, f.draws.end(), DrawLess);
        pass.drawCount = static_cast<uint32_t>(f.draws.size()) - pass.firstDraw;
        // Canvas draws go in after the sort and so keep their submission order. With firstDraw 10,
        // five renderer draws and two canvas draws, drawCount is 5, firstOverlay 15, overlayCount
        // 2, and the next camera starts at 17.
        pass.firstOverlay = static_cast<uint32_t>(f.draws.size());
        if (s.canvas) s.canvas->Submit(cam, f);
        pass.overlayCount = static_cast<uint32_t>(f.draws.size()) - pass.firstOverlay;
        f.passes.push_back(pass);
    }
    // This last pass is added even without a canvas, so a built frame has at least one pass.
    CameraPass overlay;
    overlay.overlayOnly = true;
    overlay.clearFlags = ClearFlags::Nothing;
    overlay.pixelRect = Rect(0, 0, static_cast<float>(f.width), static_cast<float>(f.height));
    overlay.firstOverlay = static_cast<uint32_t>(f.draws.size());
    if (s.canvas) s.canvas->Submit(nullptr, f);
    overlay.overlayCount = static_cast<uint32_t>(f.draws.size()) - overlay.firstOverlay;
    // Without any camera the screen still clears.
    if (f.passes.empty()) overlay.clearFlags = ClearFlags::SolidColor;
    f.passes.push_back(overlay);

    if (f.light.shadows && haveShadowArea) {
        // Casters are stored as indices into f.draws, so they can be collected only once all
        // sorting is done.
        for (uint32_t i = 0; i < f.draws.size(); ++i)
            if (f.draws[i].castShadows && !f.draws[i].screenSpace && f.draws[i].queue < 2500) f.shadowCasters.push_back(i);
        const Vector3 dir = f.light.direction.normalized();
        // The length of the extents serves as the radius of a sphere around the area, so the fit
        // does not depend on the light's direction. Extents (2, 3, 6) give radius 7: the eye sits
        // 14 back, the sphere spans depths 7 to 21, and the far plane is at 28. The minimum of 1
        // keeps the projection from collapsing for a tiny area.
        const float radius = std::max(1.0f, shadowArea.extents.magnitude());
        const Vector3 eye = shadowArea.center - dir * (radius * 2.0f);
        // The inverse turns the light's placement into a world-to-light matrix, and the scale then
        // negates z. A nearly vertical light takes forward as its up vector, because Vector3::up
        // would be almost parallel to the view direction.
        const Matrix4x4 lightView =
            Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt(eye, shadowArea.center, std::fabs(dir.y) > 0.99f ? Vector3::forward : Vector3::up).inverse();
        f.light.shadowViewProjection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.0f) * lightView;
    } else {
        // Keeps the flag set only when a shadow matrix was written for this frame.
        f.light.shadows = false;
    }
}

}  // namespace engine
