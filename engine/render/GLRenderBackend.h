#pragma once
// Draws frames with OpenGL 3.3 core: one lit/unlit shader with a soft
// directional shadow map, multisampling into an off-screen picture of the
// game's size (or a share of it), then a letterboxed copy into the window.
// What a pixel costs follows the quality tier (RenderQuality.h). Needs a
// current context (Window::Open).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class Mesh;
class Texture;

class GLRenderBackend final : public RenderBackend {
public:
    explicit GLRenderBackend(const RenderQuality& quality = RenderQuality());
    ~GLRenderBackend() override;

    // GL_RENDERER of the current context.
    static std::string RendererName();
    const RenderQuality& quality() const { return quality_; }
    // Takes effect at the next frame.
    void SetQuality(const RenderQuality& quality);
    // Wall time the last Draw spent issuing the frame.
    double drawSeconds() const { return drawSeconds_; }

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
        int model, viewProj, normalMat, shadowVP, uvTransform, color, tex, shadowMap, lightDir, lightColor, ambSky,
            ambGround, eye, gloss, shadowStrength, emission;
        uint64_t pass = 0;  // the pass whose shared uniforms it holds
    };
    // Program variants by what a draw needs, built at first use.
    static constexpr int kVariantLit = 1, kVariantShadows = 2, kVariantEdgeAA = 4, kVariantTextured = 8,
                         kVariants = 16;
    struct PassUniforms {
        const FrameData* frame = nullptr;
        Matrix4x4 viewProj;
        Vector3 eye;
    };

    bool Init();
    unsigned BuildProgram(int variant) const;
    static void FindUniforms(Program& program);
    // Makes the variant current (building it if needed) with this pass's uniforms.
    bool UseVariant(int variant);
    void MakeShadowMap();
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
    Program programs_[kVariants]{};
    int current_ = -1;
    uint64_t passNumber_ = 0;
    PassUniforms pass_;
    unsigned depthProgram_ = 0;
    int depthModel_ = -1, depthVP_ = -1;
    unsigned skyVao_ = 0, skyVbo_ = 0;
    unsigned dynVao_ = 0, dynVbo_ = 0, dynIbo_ = 0;
    size_t dynVboSize_ = 0, dynIboSize_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0, resolveFbo_ = 0, resolveTex_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 2048;
    int samples_ = 4;
    int maxSamples_ = 1;
    RenderQuality quality_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;  // picture pixels per frame pixel
    double drawSeconds_ = 0.0;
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
