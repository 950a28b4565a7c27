#pragma once
// How a surface is drawn: a shader name and named properties. Materials are
// JSON assets (assets/resources/.../X.json with "type": "Material") or made
// in code; a copy made from another material starts with all its values.
//
//   { "type": "Material", "shader": "Standard", "color": [1, 0.4, 0.2, 1],
//     "mainTexture": "Textures/Dots", "floats": [{"name": "_Glossiness", "value": 0.6}] }
// Textures are named by resource path (a "resource:" prefix is allowed).
//
// Shaders: "Standard", "Lit/Color", "Lit/Texture", "Lit/Transparent" (lit),
// "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default",
// "UI/Default", "Particles/Alpha Blended", "Particles/Additive".

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
public:
    explicit Material(std::string shader = "Standard");
    // A copy of every value of source (null gives a default material).
    explicit Material(const Material* source);

    const std::string& shaderName() const { return shader_; }
    void SetShader(std::string shader);
    Shader::Info shaderInfo() const { return info_; }

    // The main colour and texture ("_Color", "_MainTex").
    Color color() const { return GetColor(Shader::ColorID); }
    void SetColor(const Color& c) { SetColor(Shader::ColorID, c); }
    Texture* mainTexture() const { return GetTexture(Shader::MainTexID); }
    void SetMainTexture(Texture* t) { SetTexture(Shader::MainTexID, t); }
    Vector2 mainTextureScale = Vector2::one;
    Vector2 mainTextureOffset = Vector2::zero;

    bool HasProperty(std::string_view name) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const Color& c);
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float f) { SetFloat(Shader::PropertyToID(name), f); }
    void SetFloat(int id, float f);
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    Texture* GetTexture(int id) const;
    void SetTexture(std::string_view name, Texture* t) { SetTexture(Shader::PropertyToID(name), t); }
    void SetTexture(int id, Texture* t);
    void CopyPropertiesFromMaterial(const Material& other);

    // -1 takes the shader's queue; 3000 and above draw as transparent, back to front.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : info_.queue; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    const PropertySheet& properties() const { return sheet_; }
    // Grows at every change; the renderer's batching keys on it.
    uint64_t version() const { return version_; }

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;

    // The material renderers without one draw with (lit white).
    static Material* defaultMaterial();
    static Material* defaultUnlit();

private:
    std::string shader_;
    Shader::Info info_;
    PropertySheet sheet_;
    int renderQueue_ = -1;
    uint64_t version_ = 1;
    // Texture paths as the asset file gave them, resolved once it is read.
    std::string mainTexturePath_;
    std::vector<std::pair<std::string, std::string>> texturePaths_;
};

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& c) { sheet_.SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const Color& c) { sheet_.SetColor(id, c); }
    void SetFloat(std::string_view name, float f) { sheet_.SetFloat(Shader::PropertyToID(name), f); }
    void SetFloat(int id, float f) { sheet_.SetFloat(id, f); }
    void SetTexture(std::string_view name, Texture* t) { sheet_.SetTexture(Shader::PropertyToID(name), t); }
    void SetTexture(int id, Texture* t) { sheet_.SetTexture(id, t); }
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;
    void Clear() { sheet_.Clear(); }
    bool isEmpty() const { return sheet_.empty(); }
    const PropertySheet& properties() const { return sheet_; }

private:
    PropertySheet sheet_;
};

}  // namespace engine
