/*
 * Draws a recorded frame with OpenGL 3.3 into an offscreen picture, which Present later fits to
 * the window and ReadPixels copies out. Draw sizes the targets, streams the frame's dynamic
 * geometry, renders the shadow map, then runs each camera's world draws followed by its overlay
 * draws, and finally resolves multisampling. Shader programs are built per combination of features
 * on first use, and meshes and textures are uploaded when first drawn or when their version
 * changes. The cached program, blend and cull state must be reset to -1 whenever GL state is
 * changed behind its back. A current GL context is needed throughout, destruction included.
 */
#include "engine/render/GLRenderBackend.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The attribute locations 0 to 3 must agree with SetupVertexLayout. UVs are scaled before they are
// shifted: a coordinate of 0.5 with scale 2 and offset 0.25 becomes 1.25. The light-space position
// is passed on undivided, and the fragment stage does the divide by w.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uNormalMat;
uniform mat4 uShadowVP;
uniform vec4 uUVTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uNormalMat) * aNormal;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    vShadow = uShadowVP * w;
    gl_Position = uViewProj * w;
}
)";

// The fragment shader's body; the program is built with SHADOW_TAPS defined.
const char* kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uEye;
uniform float uGloss;
uniform float uShadowStrength;
uniform vec3 uEmission;
out vec4 fragColor;

#if SHADOWS
float ShadowAt(vec3 n, vec3 L) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.004 * (1.0 - max(dot(n, L), 0.0));
#if SHADOW_TAPS == 1
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
#if SHADOW_TAPS == 4
    float sum = 0.0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * texel * 1.5, p.z - bias));
    return sum / 4.0;
#else
    const int R = SHADOW_TAPS == 9 ? 1 : 2;
    float sum = 0.0;
    for (int y = -R; y <= R; ++y)
        for (int x = -R; x <= R; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * (2.5 / float(R * 2)), p.z - bias));
    return sum / float((R * 2 + 1) * (R * 2 + 1));
#endif
#endif
}
#endif

// A software rasterizer runs both sides of every branch, so each kind of
// draw gets a program of its own instead of uniform switches.
void main() {
#if TEXTURED
    vec4 base = texture(uTex, vUV) * vColor * uColor;
#else
    vec4 base = vColor * uColor;
#endif
#if EDGE_AA
    float d = abs(vUV.y * 2.0 - 1.0);
    float w = max(fwidth(d), 1e-4);
    base.a *= 1.0 - smoothstep(1.0 - w * 1.5, 1.0, d);
#endif
    vec3 c = base.rgb;
#if LIT
    {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 L = -normalize(uLightDir);
        float wrap = max((dot(n, L) + 0.3) / 1.3, 0.0);
#if SHADOWS
        float sh = ShadowAt(n, L);
#else
        float sh = 1.0;
#endif
        vec3 amb = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        vec3 V = normalize(uEye - vWorld);
        vec3 H = normalize(L + V);
        float highlight = pow(max(dot(n, H), 0.0), mix(6.0, 90.0, uGloss)) * uGloss * 0.45;
        float edge = 1.0 - max(dot(n, V), 0.0);
        float rim = edge * edge * edge * 0.18;
        float lit = wrap * mix(1.0 - uShadowStrength, 1.0, sh);
        c = base.rgb * (amb * 0.72 + uLightColor * lit * 0.55) + uLightColor * highlight * sh + vec3(rim) * amb + uEmission;
    }
#endif
    fragColor = vec4(c, base.a);
}
)";

// Reads only attribute 0, so the shadow pass can draw from the same vertex arrays as the colour
// passes.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

// The body is empty because depth is written without shader output and the shadow framebuffer has
// no colour buffer.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Returns 0 on failure, which GL never uses as a shader name, so callers can test the result
// directly. The compiler's message goes to the log, cut to fit the buffer.
unsigned Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GL shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 if either stage or the link itself fails, with the reason logged.
unsigned Link(const char* vs, const char* fs) {
    const unsigned v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it, so the program keeps its stages and they are
    // released together with it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GL program does not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// The vertex array and its vertex buffer must both be bound before this call, because each pointer
// call records the buffer bound at that moment into the bound vertex array.
void SetupVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Colours are four bytes normalized to floats, so 255 reaches the shader as 1.0 and a packed
    // 0xFFFFFFFF is opaque white.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// Takes the inverse transpose, which keeps normals perpendicular to surfaces under uneven scale:
// scaling x by 2 scales the normal's x by 0.5. A zero result is replaced by identity, so the
// fragment shader is not left to normalize zero-length normals.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 m = model;
    m.m[12] = m.m[13] = m.m[14] = 0.0f;
    Matrix4x4 n = m.inverse().transpose();
    if (n == Matrix4x4::zero) return Matrix4x4::identity;
    return n;
}

// Colour, texture and floats of a draw: block over material, tint on top.
struct Surface {
    Color color = Color::white;
    // Null means untextured, and DrawCallNow then picks a program that samples no texture.
    const Texture* texture = nullptr;
    float gloss = 0.5f;
    Color emission = Color::black;
    // DrawCallNow truncates this to an integer: 0 draws both faces, 1 culls front faces, and other
    // values cull back faces.
    float cull = 2.0f;
    Vector2 uvScale = Vector2::one, uvOffset = Vector2::zero;
};

// Later layers overwrite earlier ones: defaults, then the material, then the property block, then
// the call's own texture. A property that a layer lacks leaves the earlier value standing, and a
// call with neither material nor block ends with the defaults multiplied by its tint.
Surface Resolve(const DrawCall& call) {
    Surface s;
    if (const Material* m = call.material) {
        const PropertySheet& p = m->properties();
        // The tint property is consulted only when the material has no main colour, so the main
        // colour wins if both are set.
        if (const Color* c = p.FindColor(Shader::ColorID)) s.color = *c;
        else if (const Color* t = p.FindColor(Shader::TintColorID)) s.color = *t;
        Texture* tex = nullptr;
        if (p.FindTexture(Shader::MainTexID, tex)) s.texture = tex;
        if (const float* g = p.FindFloat(Shader::GlossinessID)) s.gloss = *g;
        if (const Color* e = p.FindColor(Shader::EmissionColorID)) s.emission = *e;
        if (const float* c = p.FindFloat(Shader::CullID)) s.cull = *c;
        s.uvScale = m->mainTextureScale;
        s.uvOffset = m->mainTextureOffset;
    }
    // A block can override only colour, texture and gloss. Emission, culling and UV transform
    // still come from the material.
    if (const PropertySheet* b = call.block) {
        if (const Color* c = b->FindColor(Shader::ColorID)) s.color = *c;
        Texture* tex = nullptr;
        if (b->FindTexture(Shader::MainTexID, tex)) s.texture = tex;
        if (const float* g = b->FindFloat(Shader::GlossinessID)) s.gloss = *g;
    }
    if (call.texture) s.texture = call.texture;
    // The tint multiplies whichever colour won above instead of replacing it, so it applies to
    // draws with and without a material.
    s.color = s.color * call.tint;
    return s;
}

}  // namespace

// A failed Init leaves ok_ false. Draw then returns at once, and SetQuality only stores the new
// settings.
GLRenderBackend::GLRenderBackend(const RenderQuality& quality) : quality_(quality) { ok_ = Init(); }

// glGetString returns null when it fails, and a std::string must not be built from null, hence the
// empty fallback.
std::string GLRenderBackend::RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Applies only what differs, since each kind of change throws away different GPU objects. The new
// settings are stored first because MakeShadowMap and BuildProgram read quality_, not the
// argument, while the old copy serves for the comparisons.
void GLRenderBackend::SetQuality(const RenderQuality& quality) {
    if (quality == quality_) return;
    const RenderQuality before = quality_;
    quality_ = quality;
    if (!ok_) return;
    if (before.shadowTaps != quality.shadowTaps) {
        // Shadowed variants are built again at their next use.
        for (int v = 0; v < kVariants; ++v) {
            // Variants without shadows never use the tap count, so they are kept. Resetting an
            // entry sets its id back to 0, which is what makes UseVariant build it again.
            if (!(v & kVariantShadows) || !programs_[v].id) continue;
            glDeleteProgram(programs_[v].id);
            programs_[v] = Program{};
        }
    }
    if (before.shadowMapSize != quality.shadowMapSize) MakeShadowMap();
    if (before.msaa != quality.msaa || before.resolutionScale != quality.resolutionScale) {
        samples_ = std::clamp(quality_.msaa, 1, maxSamples_);
        width_ = height_ = 0;  // targets are made again at the next frame
        // Until the next Draw, Present shows only its background and ReadPixels returns false, so
        // neither reads targets whose size is no longer known.
        haveFrame_ = false;
    }
}

// Puts the feature switches in front of the shared fragment body. The version line has to come
// first in GLSL, which is why the body carries none and it is added here.
unsigned GLRenderBackend::BuildProgram(int variant) const {
    int taps = quality_.shadowTaps;
    // Counts other than 1, 4 and 9 mean 25, matching the shader's last branch with R = 2. Nine
    // taps are spaced 1.25 texels apart and 25 taps 0.625, so both reach 1.25 texels from the
    // centre and the larger count smooths the same area more finely.
    if (taps != 1 && taps != 4 && taps != 9) taps = 25;
    const bool shadows = (variant & kVariantShadows) != 0;
    // SHADOWS forces LIT on, because the shadow lookup is called from inside the lit block.
    const std::string fragment = "#version 330 core\n#define SHADOW_TAPS " + std::to_string(taps) +
                                 "\n#define LIT " + ((variant & kVariantLit) || shadows ? "1" : "0") +
                                 "\n#define SHADOWS " + (shadows ? "1" : "0") + "\n#define EDGE_AA " +
                                 ((variant & kVariantEdgeAA) ? "1" : "0") + "\n#define TEXTURED " +
                                 ((variant & kVariantTextured) ? "1" : "0") + "\n" + kFragment;
    return Link(kVertex, fragment.c_str());
}

// Uniforms that a variant does not use get location -1, and GL ignores writes to that location.
// This lets the drawing code set lighting or gloss values without asking which variant is bound.
void GLRenderBackend::FindUniforms(Program& program) {
    Program& main_ = program;
    const GLuint p = main_.id;
    main_.model = glGetUniformLocation(p, "uModel");
    main_.viewProj = glGetUniformLocation(p, "uViewProj");
    main_.normalMat = glGetUniformLocation(p, "uNormalMat");
    main_.shadowVP = glGetUniformLocation(p, "uShadowVP");
    main_.uvTransform = glGetUniformLocation(p, "uUVTransform");
    main_.color = glGetUniformLocation(p, "uColor");
    main_.tex = glGetUniformLocation(p, "uTex");
    main_.shadowMap = glGetUniformLocation(p, "uShadowMap");
    main_.lightDir = glGetUniformLocation(p, "uLightDir");
    main_.lightColor = glGetUniformLocation(p, "uLightColor");
    main_.ambSky = glGetUniformLocation(p, "uAmbSky");
    main_.ambGround = glGetUniformLocation(p, "uAmbGround");
    main_.eye = glGetUniformLocation(p, "uEye");
    main_.gloss = glGetUniformLocation(p, "uGloss");
    main_.shadowStrength = glGetUniformLocation(p, "uShadowStrength");
    main_.emission = glGetUniformLocation(p, "uEmission");
}

// Called from Init and again when the map size changes. Existing names are reused and only the
// storage is replaced, so nothing else that holds shadowTex_ or shadowFbo_ has to be updated.
void GLRenderBackend::MakeShadowMap() {
    shadowSize_ = std::clamp(quality_.shadowMapSize, 64, 8192);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this through a sampler2DShadow, which requires comparison mode. A lookup
    // yields 1 when the reference depth is no greater than the stored depth, meaning lit, and 0
    // when something nearer the light was stored.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off for it. These
    // settings belong to the framebuffer object and need no restoring.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    // If the framebuffer is incomplete, drawing goes on without shadows: Draw skips ShadowPass and
    // DrawCallNow picks unshadowed variants.
    haveShadow_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Frees the cached copies first, then the backend's own objects. GL ignores the name 0 in these
// delete calls, so objects that were never generated need no test.
GLRenderBackend::~GLRenderBackend() {
    for (auto& [m, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& [t, g] : textures_) glDeleteTextures(1, &g.id);
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (depthProgram_) glDeleteProgram(depthProgram_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &dynVao_);
    glDeleteBuffers(1, &dynVbo_);
    glDeleteBuffers(1, &dynIbo_);
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
    glDeleteTextures(1, &resolveTex_);
    glDeleteTextures(1, &shadowTex_);
}

// Returns false if a base program cannot be built or if GL reports an error at the end. An error
// left pending by earlier GL code counts too.
bool GLRenderBackend::Init() {
    // The plainest variant proves the shader compiles; the rest are built at first use.
    if (!UseVariant(0)) return false;
    depthProgram_ = Link(kDepthVertex, kDepthFragment);
    if (!depthProgram_) return false;
    depthModel_ = glGetUniformLocation(depthProgram_, "uModel");
    depthVP_ = glGetUniformLocation(depthProgram_, "uViewProj");

    glGenVertexArrays(1, &dynVao_);
    glGenBuffers(1, &dynVbo_);
    glGenBuffers(1, &dynIbo_);
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    // The index buffer binding is stored in the bound vertex array, so drawing from dynVao_ later
    // needs no separate bind.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
    SetupVertexLayout();
    glBindVertexArray(0);

    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    // Room for exactly four vertices is reserved once, and Sky only overwrites the contents. There
    // is no index buffer because the quad is drawn as a fan.
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * 4, nullptr, GL_DYNAMIC_DRAW);
    SetupVertexLayout();
    glBindVertexArray(0);

    MakeShadowMap();

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The lower bound of 1 keeps the clamp range below valid, since std::clamp requires its upper
    // limit not to be less than its lower one.
    maxSamples_ = std::max(1, static_cast<int>(maxSamples));
    samples_ = std::clamp(quality_.msaa, 1, maxSamples_);
    return glGetError() == GL_NO_ERROR;
}

// Does nothing while the size is unchanged. A change of sample count is not compared here, so
// SetQuality zeroes width_ and height_ to force the rebuild.
void GLRenderBackend::EnsureTargets(int width, int height) {
    if (width == width_ && height == height_ && resolveFbo_) return;
    width_ = width;
    height_ = height;
    if (!resolveFbo_) {
        glGenFramebuffers(1, &msFbo_);
        glGenRenderbuffers(1, &msColor_);
        glGenRenderbuffers(1, &msDepth_);
        glGenFramebuffers(1, &resolveFbo_);
        glGenTextures(1, &resolveTex_);
    }
    const bool multisampled = samples_ > 1;
    // Without multisampling the scene is drawn straight into the picture;
    // the depth buffer then belongs to it.
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
    if (multisampled) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    // Without multisampling this buffer is not drawn to, so it shrinks to a single pixel instead
    // of holding a full-size colour image.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisampled ? samples_ : 0, GL_RGBA8, multisampled ? width : 1,
                                     multisampled ? height : 1);
    if (multisampled) {
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        // An incomplete target is only logged, and setup continues with the resolve picture.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GL: the multisampled picture cannot be made");
    }
    glBindTexture(GL_TEXTURE_2D, resolveTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveTex_, 0);
    // Attachments of one framebuffer must have matching sample counts, so a multisampled depth
    // buffer cannot stay here beside the plain texture. Passing 0 also detaches the one left from
    // an earlier setup with a single sample.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampled ? 0 : msDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("GL: the picture cannot be made");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the GPU copy of a mesh, refreshing it if needed. Entries are keyed by address, so the
// owner and the version must both match: this catches edited meshes as well as a new mesh created
// at a dead one's address. An uploaded mesh leaves its vertex array bound, but a cache hit binds
// nothing, so callers bind it themselves.
GLRenderBackend::GpuMesh* GLRenderBackend::Upload(const Mesh* mesh) {
    GpuMesh& g = meshes_[mesh];
    // Stamped before the cache test so that a hit counts as use and Purge leaves the entry alone.
    g.lastUsed = frameNumber_;
    if (g.vao && g.owner.get() == mesh && g.version == mesh->version()) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        SetupVertexLayout();
    } else {
        // The vertex array is bound before the index buffer, which would otherwise be recorded
        // into whichever vertex array was bound before.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    }
    g.owner.Reset(const_cast<Mesh*>(mesh));
    g.version = mesh->version();
    const auto& pos = mesh->vertices();
    const auto& nrm = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& col = mesh->colors();
    std::vector<Vertex> verts(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        verts[i].position = pos[i];
        // Optional arrays may be shorter than the positions, and the remaining vertices get
        // defaults. With four positions and two colours, vertices 2 and 3 become white.
        verts[i].normal = i < nrm.size() ? nrm[i] : Vector3::back;
        verts[i].uv = i < uv.size() ? uv[i] : Vector2::zero;
        verts[i].color = i < col.size() ? PackColor(col[i]) : 0xFFFFFFFFu;
    }
    std::vector<uint32_t> idx;
    g.subOffset.clear();
    g.subCount.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& t = mesh->GetTriangles(s);
        // Submeshes share one index buffer, and offsets count indices, not bytes. Submeshes of 6
        // and 3 indices get offsets 0 and 6, so the second is drawn from byte 6 * 4 = 24.
        g.subOffset.push_back(static_cast<uint32_t>(idx.size()));
        g.subCount.push_back(static_cast<uint32_t>(t.size()));
        for (int32_t i : t) idx.push_back(static_cast<uint32_t>(i));
    }
    // The whole storage is replaced, so a mesh may grow or shrink between versions without a size
    // check.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    return &g;
}

// Returns the GL name for a texture, uploading it first if it is new or changed; null stands for
// the white texture. An upload binds to the active texture unit, so callers select unit 0
// beforehand to keep the shadow map on unit 1.
unsigned GLRenderBackend::TextureId(const Texture* texture) {
    if (!texture) texture = Texture2D::whiteTexture();
    GpuTexture& g = textures_[texture];
    g.lastUsed = frameNumber_;
    if (g.id && g.owner.get() == texture && g.version == texture->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    g.owner.Reset(const_cast<Texture*>(texture));
    g.version = texture->version();
    // Rows are read back to back with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    // Point-filtered textures get no mip chain, as their minifying filter below never reads one.
    const bool mips = texture->filterMode != FilterMode::Point && texture->mipmaps;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint wrap = texture->wrapMode == TextureWrapMode::Repeat   ? GL_REPEAT
                       : texture->wrapMode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                      : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // A mipmap filter is chosen only when the chain was generated. Without its smaller levels such
    // a texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->filterMode == FilterMode::Point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    return g.id;
}

void GLRenderBackend::Purge() {
    // Drop GPU copies of meshes and textures that are gone or unused for a while.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Draw calls this every 300 frames, so an unused entry goes 601 to 900 frames after its
        // last use. One last drawn in frame 100 survives frame 600, at an age of 500, and is
        // dropped in frame 900. If it is drawn again later, it is simply uploaded anew.
        if (!it->second.owner || frameNumber_ - it->second.lastUsed > 600) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.owner || frameNumber_ - it->second.lastUsed > 600) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Renders the casters' depth as seen from the light. Dynamic casters read the shared buffers, so
// Draw must have filled those first.
void GLRenderBackend::ShadowPass(const FrameData& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // Both settings affect the clear: a scissor left on would limit it to a rectangle, and a depth
    // mask left off would suppress it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Both sides of each triangle cast, so open or single-sided meshes still block light from
    // behind.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Stored depths are pushed slightly away from the light, which together with the shader's bias
    // keeps lit surfaces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depthProgram_);
    // The depth program is bound outside UseVariant, so the cached variant no longer tells what is
    // bound.
    current_ = -1;
    glUniformMatrix4fv(depthVP_, 1, GL_FALSE, frame.light.shadowViewProjection.data());
    // The list holds indices into frame.draws, so a draw marked shadowsOnly can cast here while
    // DrawPass leaves it out.
    for (uint32_t i : frame.shadowCasters) {
        const DrawCall& c = frame.draws[i];
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, c.model.data());
        if (c.mesh) {
            GpuMesh* g = Upload(c.mesh);
            // A call may name a submesh its mesh does not have, and it is then skipped.
            if (c.submesh >= static_cast<int>(g->subCount.size())) continue;
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g->subCount[static_cast<size_t>(c.submesh)]),
                           GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(g->subOffset[static_cast<size_t>(c.submesh)]) *
                                                   sizeof(uint32_t)));
        } else if (c.indexCount) {
            glBindVertexArray(dynVao_);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        }
    }
    // Offset is used by this pass alone; left on, it would shift the depths of the colour passes.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills the current viewport with a gradient, leaving the depth that Draw has just cleared
// untouched, because GL writes no depth while the depth test is off.
void GLRenderBackend::Sky(const FrameData& frame, const CameraPass& pass) {
    (void)pass;
    // A vertical gradient as the background: four vertices in clip space.
    Vertex v[4];
    const uint32_t top = PackColor(frame.skyTop), bottom = PackColor(frame.skyBottom);
    v[0].position = {-1, -1, 0.999f};
    v[1].position = {1, -1, 0.999f};
    v[2].position = {1, 1, 0.999f};
    v[3].position = {-1, 1, 0.999f};
    v[0].color = v[1].color = bottom;
    v[2].color = v[3].color = top;
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    if (!UseVariant(0)) return;
    const Program& main_ = programs_[0];
    // Identity matrices let the clip-space positions through unchanged. They replace the camera
    // matrix in variant 0, and the next DrawPass that draws anything raises passNumber_, which
    // makes UseVariant upload the proper one again.
    glUniformMatrix4fv(main_.model, 1, GL_FALSE, Matrix4x4::identity.data());
    glUniformMatrix4fv(main_.viewProj, 1, GL_FALSE, Matrix4x4::identity.data());
    glUniformMatrix4fv(main_.normalMat, 1, GL_FALSE, Matrix4x4::identity.data());
    glUniform4f(main_.uvTransform, 1, 1, 0, 0);
    glUniform4f(main_.color, 1, 1, 1, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureId(nullptr));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
    // Blending and culling were switched off directly, so the cached values are marked unknown.
    blendState_ = cullState_ = -1;
}

// Makes a variant current, building it on first use, and returns false if it cannot be built. A
// failed build leaves the id at 0, so the next use tries again.
bool GLRenderBackend::UseVariant(int variant) {
    Program& p = programs_[variant];
    if (!p.id) {
        p.id = BuildProgram(variant);
        if (!p.id) return false;
        FindUniforms(p);
        p.pass = 0;
    }
    // The program must be bound before the uploads below, since glUniform calls write to the
    // program in use.
    if (variant != current_) {
        current_ = variant;
        glUseProgram(p.id);
    }
    // Uniforms belong to each program, so every variant needs its own copy of the pass values. The
    // stamp limits that to one upload per variant and pass, and the frame test allows Init to
    // build a program before any pass is recorded.
    if (p.pass != passNumber_ && pass_.frame) {
        p.pass = passNumber_;
        const FrameData& frame = *pass_.frame;
        const Vector3 d = frame.light.direction.normalized();
        const float k = frame.light.intensity;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, pass_.viewProj.data());
        glUniform3f(p.eye, pass_.eye.x, pass_.eye.y, pass_.eye.z);
        glUniform3f(p.lightDir, d.x, d.y, d.z);
        glUniform3f(p.lightColor, frame.light.color.r * k, frame.light.color.g * k, frame.light.color.b * k);
        glUniform3f(p.ambSky, frame.ambientSky.r, frame.ambientSky.g, frame.ambientSky.b);
        glUniform3f(p.ambGround, frame.ambientGround.r, frame.ambientGround.g, frame.ambientGround.b);
        glUniform1f(p.shadowStrength, frame.light.shadowStrength);
        glUniformMatrix4fv(p.shadowVP, 1, GL_FALSE, frame.light.shadowViewProjection.data());
        // Texture unit 0 carries the surface texture and unit 1 the shadow map, as DrawPass and
        // DrawCallNow bind them.
        glUniform1i(p.tex, 0);
        glUniform1i(p.shadowMap, 1);
    }
    return true;
}

// Draws one call: it settles the surface values, changes blend and cull state only where they
// differ from the cache, picks the variant, uploads the per-draw uniforms and issues the
// triangles.
void GLRenderBackend::DrawCallNow(const FrameData& frame, const DrawCall& c, bool screenSpace) {
    const Surface s = Resolve(c);
    const Shader::Info info = c.material ? c.material->shaderInfo() : Shader::Info{};
    const bool lit = info.lit && !screenSpace;
    int blend = info.blend == Shader::Blend::Opaque ? 0 : info.blend == Shader::Blend::Alpha ? 1 : 2;
    // Overlay draws are never opaque, so the alpha of interface images and text takes effect even
    // with an opaque shader.
    if (screenSpace && blend == 0) blend = 1;
    if (blend != blendState_) {
        blendState_ = blend;
        if (blend == 0) {
            glDisable(GL_BLEND);
            glDepthMask(screenSpace ? GL_FALSE : GL_TRUE);
        } else {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the picture's alpha is not eroded. Drawing alpha
            // 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, whereas the colour factors would give 0.5 * 0.5
            // + 1 * 0.5 = 0.75.
            if (blend == 1) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            // Blended surfaces are still tested against depth in world passes but do not write it,
            // so they cannot hide what is drawn after them.
            glDepthMask(GL_FALSE);
        }
    }
    // Only opaque world meshes honour the material's culling. Dynamic geometry, blended draws and
    // overlays show both faces.
    const int cull = screenSpace || blend != 0 || c.mesh == nullptr ? 0 : static_cast<int>(s.cull);
    if (cull != cullState_) {
        cullState_ = cull;
        if (cull == 0) glDisable(GL_CULL_FACE);
        else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
        }
    }
    const bool shadowed = lit && c.receiveShadows && frame.light.shadows && haveShadow_;
    // Multiplying by white changes nothing, so the white texture is treated as none and the
    // cheaper untextured variant is used.
    const bool textured = s.texture && s.texture != Texture2D::whiteTexture();
    // The flags combine into an index into programs_, so a new flag doubles the number of variants
    // and kVariants must cover it.
    const int variant = (lit ? kVariantLit : 0) | (shadowed ? kVariantShadows : 0) |
                        (c.antialiasEdges ? kVariantEdgeAA : 0) | (textured ? kVariantTextured : 0);
    if (!UseVariant(variant)) return;
    const Program& main_ = programs_[variant];
    glUniformMatrix4fv(main_.model, 1, GL_FALSE, c.model.data());
    // Only the lit block reads the normal, so the matrix inverse is spared for unlit draws.
    if (lit) {
        const Matrix4x4 n = NormalMatrix(c.model);
        glUniformMatrix4fv(main_.normalMat, 1, GL_FALSE, n.data());
    }
    glUniform4f(main_.uvTransform, s.uvScale.x, s.uvScale.y, s.uvOffset.x, s.uvOffset.y);
    glUniform4f(main_.color, s.color.r, s.color.g, s.color.b, s.color.a);
    // The shader mixes the highlight exponent between 6 and 90 by this value and also scales the
    // highlight's strength with it. Gloss 0.5 gives exponent 48 and strength 0.225.
    glUniform1f(main_.gloss, std::clamp(s.gloss, 0.0f, 1.0f));
    glUniform3f(main_.emission, s.emission.r, s.emission.g, s.emission.b);
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(s.texture));
    }
    if (screenSpace && c.useScissor) {
        glEnable(GL_SCISSOR_TEST);
        // The origin is rounded down and the size up, so partly covered pixels tend to be kept. At
        // scale 0.5, x = 5 and width 9 become 2 and 5. Negative sizes are raised to 0 because
        // glScissor rejects them.
        glScissor(static_cast<GLint>(std::floor(c.scissor.x * scaleX_)), static_cast<GLint>(std::floor(c.scissor.y * scaleY_)),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, c.scissor.width * scaleX_))),
                  static_cast<GLsizei>(std::ceil(std::max(0.0f, c.scissor.height * scaleY_))));
    } else {
        // Also clears the rectangle a previous clipped draw may have left enabled.
        glDisable(GL_SCISSOR_TEST);
    }
    if (c.mesh) {
        GpuMesh* g = Upload(c.mesh);
        if (c.submesh >= static_cast<int>(g->subCount.size())) return;
        glBindVertexArray(g->vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g->subCount[static_cast<size_t>(c.submesh)]), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(g->subOffset[static_cast<size_t>(c.submesh)]) *
                                               sizeof(uint32_t)));
    } else if (c.indexCount) {
        glBindVertexArray(dynVao_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
    }
}

// Draws frame.draws from first up to first + count, in list order. No sorting happens here, so
// blended draws must already be in the order they are to be layered.
void GLRenderBackend::DrawPass(const FrameData& frame, const CameraPass& pass, const Matrix4x4& viewProj, uint32_t first,
                               uint32_t count, bool screenSpace) {
    if (!count) return;
    // What every draw of the pass shares; a variant takes it when first used in the pass.
    ++passNumber_;
    pass_.frame = &frame;
    pass_.viewProj = viewProj;
    pass_.eye = pass.position;
    // Forces the first draw to bind its program, whatever ran before.
    current_ = -1;
    // The shadow map stays on unit 1 for the whole pass, while draws switch to unit 0 for their
    // own textures.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    if (screenSpace) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    // With the caches unknown, the first draw sets blending, depth writing and culling explicitly.
    blendState_ = cullState_ = -1;
    for (uint32_t i = first; i < first + count; ++i) {
        const DrawCall& c = frame.draws[i];
        if (c.shadowsOnly) continue;
        DrawCallNow(frame, c, screenSpace);
    }
    glDisable(GL_SCISSOR_TEST);
    // The last draw may have been a blended one that turned depth writing off, and a later depth
    // clear would then have no effect.
    glDepthMask(GL_TRUE);
}

// Renders one frame into the offscreen picture and leaves the default framebuffer bound. It does
// nothing if Init failed or the frame has no area.
void GLRenderBackend::Draw(const FrameData& frame) {
    if (!ok_ || frame.width <= 0 || frame.height <= 0) return;
    const auto started = std::chrono::steady_clock::now();
    ++frameNumber_;
    current_ = -1;
    // The picture may be smaller than the frame's pixels; every pixel
    // rectangle below is scaled to it.
    const float scale = std::clamp(quality_.resolutionScale, 0.25f, 1.0f);
    const int pw = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.width) * scale)));
    const int ph = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame.height) * scale)));
    // The factors come from the rounded size, not from the requested scale, so rectangles reaching
    // the frame's edge also reach the picture's edge. A width of 1921 at scale 0.5 gives 961
    // pixels and a factor of 961 / 1921.
    scaleX_ = static_cast<float>(pw) / static_cast<float>(frame.width);
    scaleY_ = static_cast<float>(ph) / static_cast<float>(frame.height);
    EnsureTargets(pw, ph);
    const unsigned target = samples_ > 1 ? msFbo_ : resolveFbo_;

    // Bound first so that the index buffer bind further down lands in this vertex array and not in
    // another.
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    const size_t vbytes = frame.vertices.size() * sizeof(Vertex);
    if (vbytes > dynVboSize_) {
        // Growth at least doubles the buffer, so a slowly growing frame does not reallocate each
        // time. From 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. The
        // buffers never shrink.
        dynVboSize_ = std::max(vbytes, dynVboSize_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynVboSize_), nullptr, GL_STREAM_DRAW);
    }
    if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), frame.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
    const size_t ibytes = frame.indices.size() * sizeof(uint32_t);
    if (ibytes > dynIboSize_) {
        dynIboSize_ = std::max(ibytes, dynIboSize_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynIboSize_), nullptr, GL_STREAM_DRAW);
    }
    if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), frame.indices.data());
    glBindVertexArray(0);

    // Comes after the dynamic uploads, which casters may use, and before the picture is bound,
    // since the pass binds its own framebuffer and viewport.
    if (frame.light.shadows && haveShadow_ && !frame.shadowCasters.empty()) ShadowPass(frame);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFrontFace(GL_CW);  // front faces wind clockwise as the camera sees them
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, pw, ph);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    // Clears the whole picture once, so parts that no camera covers stay black.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const CameraPass& pass : frame.passes) {
        const auto x = static_cast<GLint>(std::lround(pass.pixelRect.x * scaleX_));
        const auto y = static_cast<GLint>(std::lround(pass.pixelRect.y * scaleY_));
        const auto w = static_cast<GLsizei>(std::lround(pass.pixelRect.width * scaleX_));
        const auto h = static_cast<GLsizei>(std::lround(pass.pixelRect.height * scaleY_));
        // A camera whose rectangle rounds to nothing is skipped together with its overlay.
        if (w <= 0 || h <= 0) continue;
        glViewport(x, y, w, h);
        // glClear ignores the viewport and obeys only the scissor, so this is what keeps one
        // camera's clear out of another's area.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        switch (pass.clearFlags) {
            case ClearFlags::Skybox:
                // Only depth is cleared, because the gradient then covers the colour of the whole
                // rectangle.
                glClear(GL_DEPTH_BUFFER_BIT);
                glDisable(GL_SCISSOR_TEST);
                Sky(frame, pass);
                break;
            case ClearFlags::SolidColor:
                glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
            case ClearFlags::Nothing: break;
        }
        glDisable(GL_SCISSOR_TEST);
        // World draws come before the overlay so that the interface lies on top.
        if (!pass.overlayOnly) DrawPass(frame, pass, pass.projection * pass.view, pass.firstDraw, pass.drawCount, false);
        // Screen-space canvases draw in the frame's pixels, mapped onto the picture.
        glViewport(0, 0, pw, ph);
        // Overlay vertices stay in frame pixels whatever the resolution scale: the projection
        // spans the full frame while the viewport spans the smaller picture.
        const Matrix4x4 pixels = Matrix4x4::Ortho(0, static_cast<float>(frame.width), 0, static_cast<float>(frame.height),
                                                  -10000.0f, 10000.0f);
        DrawPass(frame, pass, pixels, pass.firstOverlay, pass.overlayCount, true);
    }

    // Averages the samples into the plain texture that Present and ReadPixels use. Source and
    // destination rectangles have equal size, as a multisampled blit requires.
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, pw, ph, 0, 0, pw, ph, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    haveFrame_ = true;
    // Runs after the passes, so no entry is erased while its draws are still being issued.
    if (frameNumber_ % 300 == 0) Purge();
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        static int reported = 0;
        // The counter is static, so at most five warnings appear in the life of the process, and a
        // fault repeating in each frame does not flood the log.
        if (reported++ < 5) Log::Warning("GL error " + std::to_string(e) + " while drawing");
    }
    // Measures the time spent issuing commands on the CPU; the GPU may still be working on them.
    drawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Fits the picture into a dw by dh window with its proportions kept, leaving bars in the clear
// colour. A 1280x720 picture in a 1000x1000 window is scaled by 0.78125 to 1000x563 and starts at
// y = 218.
void GLRenderBackend::Present(int dw, int dh) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);
    glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Without a finished frame only the background is shown; returning here also avoids dividing
    // by a zero size.
    if (!haveFrame_ || width_ <= 0 || height_ <= 0) return;
    const float scale = std::min(static_cast<float>(dw) / static_cast<float>(width_),
                                 static_cast<float>(dh) / static_cast<float>(height_));
    const int w = static_cast<int>(std::lround(static_cast<float>(width_) * scale));
    const int h = static_cast<int>(std::lround(static_cast<float>(height_) * scale));
    const int x = (dw - w) / 2, y = (dh - h) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // At equal size the nearest filter copies pixels exactly, while other sizes are smoothed
    // linearly.
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + w, y + h, GL_COLOR_BUFFER_BIT,
                      w == width_ && h == height_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the last picture as tightly packed RGBA with the top row first. The size reported is
// that of the picture, which is smaller than the frame when the resolution scale is below 1. With
// no frame available it returns false and leaves the outputs untouched.
bool GLRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!haveFrame_) return false;
    width = width_;
    height = height_;
    std::vector<uint8_t> raw(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width_) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from raw row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&rgba[row * static_cast<size_t>(y)], &raw[row * static_cast<size_t>(height_ - 1 - y)], row);
    // Alpha left by blending is overwritten, so the image handed out is fully opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
