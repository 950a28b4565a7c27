#pragma once
// One frame's drawing as plain data: camera passes, draw calls, and the
// dynamic geometry (lines, particles, sprites, text, UI) built on the CPU.
// The render system fills it; a backend draws it. Buffers are reused from
// frame to frame, so a steady scene allocates nothing per frame.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class Material;
class Mesh;
class Texture;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    uint32_t color = 0xFFFFFFFFu;  // RGBA, R in the low byte
};

uint32_t PackColor(const Color& c);

enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct DrawCall {
    // A mesh the backend keeps on the GPU (by version), or a range of the
    // frame's dynamic geometry when mesh is null.
    const Mesh* mesh = nullptr;
    int submesh = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;

    const Material* material = nullptr;
    const PropertySheet* block = nullptr;  // per-renderer overrides, may be null
    const Texture* texture = nullptr;      // set for text and UI: wins over the material's
    Matrix4x4 model;
    Color tint = Color::white;

    int queue = 2000;
    int sortingOrder = 0;
    float depth = 0.0f;  // view depth of the centre, for sorting
    bool castShadows = true;
    bool receiveShadows = true;
    bool shadowsOnly = false;
    bool screenSpace = false;  // UI: pixels, no depth test, drawn in order
    bool antialiasEdges = false;  // ribbons: soften across v
    bool useScissor = false;
    Rect scissor;  // pixels, screen-space calls only
    uint32_t sequence = 0;  // submission order, the last sorting key
};

struct CameraPass {
    Matrix4x4 view;        // world to GL view space (z flipped)
    Matrix4x4 projection;  // GL clip space
    Vector3 position;
    Rect pixelRect;        // in the picture's pixels
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color background;
    uint32_t firstDraw = 0;  // scene draws, already sorted
    uint32_t drawCount = 0;
    uint32_t firstOverlay = 0;  // screen-space canvases bound to this camera
    uint32_t overlayCount = 0;
    bool overlayOnly = false;  // the final pass of overlay canvases
};

struct LightData {
    bool enabled = false;
    Vector3 direction{0.3f, -1.0f, 0.5f};  // towards which the light shines
    Color color = Color::white;
    float intensity = 1.0f;
    bool shadows = false;
    float shadowStrength = 0.6f;
    Matrix4x4 shadowViewProjection;  // world to the light's clip space
};

struct FrameData {
    int width = 0;
    int height = 0;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCall> draws;
    std::vector<CameraPass> passes;
    std::vector<uint32_t> shadowCasters;  // indices into draws
    LightData light;
    Color ambientSky{0.62f, 0.66f, 0.74f, 1.0f};
    Color ambientGround{0.36f, 0.33f, 0.32f, 1.0f};
    Color skyTop{0.55f, 0.75f, 0.95f, 1.0f};
    Color skyBottom{0.93f, 0.95f, 1.0f, 1.0f};

    void Clear();

    // Appends dynamic geometry; returns the first new vertex's index.
    uint32_t AddVertices(uint32_t count);
    // A quad of the four last-added-style corners a b c d (clockwise from the front).
    void AddQuadIndices(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
};

}  // namespace engine
