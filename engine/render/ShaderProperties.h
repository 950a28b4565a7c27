#pragma once
// Named shader properties ("_Color", "_MainTex", "_Glossiness") as small
// lists keyed by interned ids; materials and property blocks both hold one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector4.h"

namespace engine {

class Texture;

class Shader {
public:
    // Same name, same id, for the whole process.
    static int PropertyToID(std::string_view name);
    static const std::string& IDToProperty(int id);

    // How the renderer draws a shader name. Unknown names draw as "Standard".
    enum class Blend { Opaque, Alpha, Additive };
    struct Info {
        bool lit = true;
        Blend blend = Blend::Opaque;
        int queue = 2000;  // opaque 2000, transparent 3000, overlay 4000
        bool known = true;
    };
    static Info Describe(std::string_view shaderName);

    // Ids of the names every shader knows; PropertyToID gives them these values.
    static constexpr int ColorID = 0;          // "_Color"
    static constexpr int MainTexID = 1;        // "_MainTex"
    static constexpr int GlossinessID = 2;     // "_Glossiness"
    static constexpr int MetallicID = 3;       // "_Metallic"
    static constexpr int CutoffID = 4;         // "_Cutoff"
    static constexpr int CullID = 5;           // "_Cull": 0 off, 1 front, 2 back
    static constexpr int EmissionColorID = 6;  // "_EmissionColor"
    static constexpr int TintColorID = 7;      // "_TintColor"
};

class PropertySheet {
public:
    bool HasColor(int id) const;
    bool HasFloat(int id) const;
    bool HasTexture(int id) const;
    const struct Color* FindColor(int id) const;
    const float* FindFloat(int id) const;
    // Set (possibly to null) or not set at all.
    bool FindTexture(int id, Texture*& out) const;

    void SetColor(int id, const struct Color& c);
    void SetFloat(int id, float f);
    void SetVector(int id, const Vector4& v) { SetColor(id, engine::Color(v)); }
    void SetTexture(int id, Texture* t);
    void Clear();
    bool empty() const { return colors_.empty() && floats_.empty() && textures_.empty(); }

    struct ColorEntry { int id; struct Color value; };
    struct FloatEntry { int id; float value; };
    struct TextureEntry { int id; Ref<Texture> value; };
    const std::vector<ColorEntry>& colors() const { return colors_; }
    const std::vector<FloatEntry>& floats() const { return floats_; }
    const std::vector<TextureEntry>& textures() const { return textures_; }

private:
    std::vector<ColorEntry> colors_;
    std::vector<FloatEntry> floats_;
    std::vector<TextureEntry> textures_;
};

}  // namespace engine
