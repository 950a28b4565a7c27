#pragma once
// The render step of the frame loop: world bounds, visibility notices, and
// (when the backend draws) the frame's draw list, camera by camera in depth
// order, then the overlay canvases.

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class Light;
class Renderer;

// The UI layer draws through this (the render layer does not know it).
class CanvasLayer {
public:
    virtual ~CanvasLayer() = default;
    // Before visibility and drawing: canvases and rect layout follow the screen.
    virtual void Layout() = 0;
    // Screen-space canvases bound to camera (null: the overlay canvases);
    // appends screen-space draw calls.
    virtual void Submit(const Camera* camera, FrameData& frame) = 0;
};

struct RenderSettings {
    Color ambientSky{0.62f, 0.66f, 0.74f, 1.0f};
    Color ambientGround{0.36f, 0.33f, 0.32f, 1.0f};
    // The skybox clear draws a vertical gradient between these.
    Color skyTop{0.55f, 0.75f, 0.95f, 1.0f};
    Color skyBottom{0.93f, 0.95f, 1.0f, 1.0f};
};

class RenderSystem final : public System {
public:
    // Joins the current runtime on first use after each Runtime::Reset.
    static RenderSystem& Get();

    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    static RenderBackend& backend();
    static RenderSettings& settings();

    static void SetCanvasLayer(CanvasLayer* layer);
    static CanvasLayer* canvasLayer();

    void AddRenderer(Renderer* r);
    void AddCamera(Camera* c);
    void AddLight(Light* l);
    // Leaving never registers the system (these run during teardown too).
    static void RemoveRenderer(Renderer* r);
    static void RemoveCamera(Camera* c);
    static void RemoveLight(Light* l);

    static const std::vector<Camera*>& Cameras();
    static const std::vector<Renderer*>& Renderers();

    int SystemOrder() const override { return 1000; }
    void Render() override;
    void SceneUnloading() override;
    void SceneLoaded() override;

    // The frame last handed to the backend.
    const FrameData& lastFrame() const;
    int visibleCount() const;

private:
    RenderSystem() = default;
    void UpdateVisibility();
    void BuildFrame();
};

}  // namespace engine
