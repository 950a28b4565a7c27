#pragma once
// Draws frames with OpenGL 3.3 core: one lit/unlit shader with a soft
// directional shadow map, 4× multisampling into an off-screen picture of the
// game's size, then a letterboxed copy into the window. Needs a current
// context (Window::Open).

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Mesh;
class Texture;

class GLRenderBackend final : public RenderBackend {
public:
    GLRenderBackend();
    ~GLRenderBackend() override;

    bool ok() const { return ok_; }
    bool wantsFrames() const override { return true; }
    void Draw(const FrameData& frame) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Copies the last picture into the window's surface of this size,
    // centred with bars where the aspect differs.
    void Present(int drawableWidth, int drawableHeight);

private:
    struct GpuMesh {
        Ref<Mesh> owner;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::vector<uint32_t> subOffset, subCount;
        uint32_t lastUsed = 0;
    };
    struct GpuTexture {
        Ref<Texture> owner;
        uint64_t version = 0;
        unsigned id = 0;
        uint32_t lastUsed = 0;
    };
    struct Program {
        unsigned id = 0;
        int model, viewProj, normalMat, shadowVP, uvTransform, color, tex, shadowMap, lit, shadows, lightDir,
            lightColor, ambSky, ambGround, eye, gloss, shadowStrength, edgeAA, emission;
    };

    bool Init();
    void EnsureTargets(int width, int height);
    GpuMesh* Upload(const Mesh* mesh);
    unsigned TextureId(const Texture* texture);
    void DrawPass(const FrameData& frame, const struct CameraPass& pass, const Matrix4x4& viewProj, uint32_t first,
                  uint32_t count, bool screenSpace);
    void DrawCallNow(const FrameData& frame, const struct DrawCall& call, bool screenSpace);
    void ShadowPass(const FrameData& frame);
    void Sky(const FrameData& frame, const struct CameraPass& pass);
    void Purge();

    bool ok_ = false;
    Program main_{};
    unsigned depthProgram_ = 0;
    int depthModel_ = -1, depthVP_ = -1;
    unsigned skyVao_ = 0, skyVbo_ = 0;
    unsigned dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
    size_t dynVboSize_ = 0, dynIboSize_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0, resolveFbo_ = 0, resolveTex_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    int samples_ = 4;
    int width_ = 0, height_ = 0;
    bool haveShadow_ = false;
    uint32_t frameNumber_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    // Per-frame state cache.
    int blendState_ = -1, cullState_ = -1;
    bool haveFrame_ = false;
};

}  // namespace engine
