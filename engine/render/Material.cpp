/*
 * Keeps a material's shader name, the shader's description and a sheet of properties keyed by id.
 * The setters for shader and properties raise version_, which tells the renderer's batching that
 * something changed. Loading takes two steps: Fields reads the values and only records texture
 * paths, then OnLoaded turns those paths into textures. Property blocks use the same kind of sheet
 * but carry no version.
 */
#include "engine/render/Material.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/FieldVisitor.h"

namespace engine {
namespace {

struct NamedFloat {
    std::string name;
    float value = 0.0f;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("value", value);
    }
};

struct NamedColor {
    std::string name;
    Color value = Color::white;
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("value", value);
    }
};

struct NamedTexture {
    std::string name;
    std::string value;  // resource path
    void Fields(FieldVisitor& v) {
        v("name", name);
        v("value", value);
    }
};

}  // namespace

Material::Material(std::string shader) {
    SetShader(std::move(shader));
    sheet_.SetColor(Shader::ColorID, Color::white);
    sheet_.SetFloat(Shader::GlossinessID, 0.5f);
}

// Delegating first sets up the shader and default values, so a null source still leaves a complete
// material.
Material::Material(const Material* source) : Material(source ? source->shader_ : std::string("Standard")) {
    if (!source) return;
    CopyPropertiesFromMaterial(*source);
    renderQueue_ = source->renderQueue_;
    SetName(source->name());
}

// info_ has to change together with shader_, because renderQueue() falls back on it. An unknown
// name is kept and only logs a warning.
void Material::SetShader(std::string shader) {
    shader_ = std::move(shader);
    info_ = Shader::Describe(shader_);
    if (!info_.known) Log::Warning("Material '" + name() + "': unknown shader '" + shader_ + "', drawn as Standard");
    ++version_;
}

// The four built-in properties count as present even when the sheet holds no value for them.
bool Material::HasProperty(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    return sheet_.HasColor(id) || sheet_.HasFloat(id) || sheet_.HasTexture(id) || id == Shader::ColorID ||
           id == Shader::MainTexID || id == Shader::GlossinessID || id == Shader::MetallicID;
}

// A colour that was never set reads as clear, not white.
Color Material::GetColor(int id) const {
    const Color* c = sheet_.FindColor(id);
    return c ? *c : Color::clear;
}
void Material::SetColor(int id, const Color& c) {
    sheet_.SetColor(id, c);
    ++version_;
}
float Material::GetFloat(int id) const {
    const float* f = sheet_.FindFloat(id);
    return f ? *f : 0.0f;
}
void Material::SetFloat(int id, float f) {
    sheet_.SetFloat(id, f);
    ++version_;
}
Texture* Material::GetTexture(int id) const {
    Texture* t = nullptr;
    sheet_.FindTexture(id, t);
    return t;
}
void Material::SetTexture(int id, Texture* t) {
    sheet_.SetTexture(id, t);
    ++version_;
}

// Replaces the whole sheet, so properties that only this material had are lost. Shader, queue and
// name stay.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    sheet_ = other.sheet_;
    mainTextureScale = other.mainTextureScale;
    mainTextureOffset = other.mainTextureOffset;
    ++version_;
}

// Saving and loading share this path by way of local copies. When the visitor writes, the values
// go back through the setters so that the version rises.
void Material::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    std::string shader = shader_;
    v("shader", shader);
    Color c = color();
    v("color", c);
    v("mainTexture", mainTexturePath_);
    v("mainTextureScale", mainTextureScale);
    v("mainTextureOffset", mainTextureOffset);
    v("renderQueue", renderQueue_);
    std::vector<NamedFloat> floats;
    std::vector<NamedColor> colors;
    std::vector<NamedTexture> textures;
    for (const auto& e : sheet_.floats()) floats.push_back({Shader::IDToProperty(e.id), e.value});
    for (const auto& e : sheet_.colors())
        if (e.id != Shader::ColorID) colors.push_back({Shader::IDToProperty(e.id), e.value});
    for (const auto& [name, path] : texturePaths_) textures.push_back({name, path});
    v("floats", floats);
    v("colors", colors);
    v("textures", textures);
    if (v.IsWriting()) {
        // Skips a needless lookup, and a repeated warning, when the name is unchanged.
        if (shader != shader_) SetShader(shader);
        SetColor(c);
        // Nothing is removed from the sheet, so a file that omits the glossiness keeps the
        // constructor's 0.5.
        for (const auto& f : floats) SetFloat(f.name, f.value);
        for (const auto& e : colors) SetColor(e.name, e.value);
        texturePaths_.clear();
        for (const auto& t : textures) texturePaths_.emplace_back(t.name, t.value);
    }
}

namespace {
Texture* LoadTexture(std::string path) {
    // The prefix is 9 characters long: "resource:Textures/Dots" becomes "Textures/Dots". A path
    // left empty means no texture and is not an error.
    if (path.rfind("resource:", 0) == 0) path = path.substr(9);
    if (path.empty()) return nullptr;
    Texture* t = Resources::Load<Texture2D>(path);
    if (!t) Log::Error("Material: no texture resource '" + path + "'");
    return t;
}
}  // namespace

// An empty main path leaves the current texture alone, while one that fails to load sets null.
void Material::OnLoaded() {
    if (!mainTexturePath_.empty()) SetMainTexture(LoadTexture(mainTexturePath_));
    for (const auto& [name, path] : texturePaths_) SetTexture(name, LoadTexture(path));
}

// Made at the first call and shared by every caller, so changing it affects everything drawn with
// it.
Material* Material::defaultMaterial() {
    static Material* m = [] {
        auto* made = new Material("Standard");
        made->SetName("Default-Material");
        return made;
    }();
    return m;
}

Material* Material::defaultUnlit() {
    static Material* m = [] {
        auto* made = new Material("Unlit/Transparent");
        made->SetName("Default-Unlit");
        return made;
    }();
    return m;
}

// As in Material, a missing name reads as clear; use HasColor on the sheet to tell it from a
// stored clear.
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Color* c = sheet_.FindColor(Shader::PropertyToID(name));
    return c ? *c : Color::clear;
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const float* f = sheet_.FindFloat(Shader::PropertyToID(name));
    return f ? *f : 0.0f;
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
    Texture* t = nullptr;
    sheet_.FindTexture(Shader::PropertyToID(name), t);
    return t;
}

}  // namespace engine
