#pragma once
// Fonts through FreeType: a base face and fallback faces tried glyph by glyph,
// so Latin text uses the base font and kana, kanji and hanzi the CJK font.
// Font files are found at run time among the system's fonts (the Debian
// packages fonts-dejavu and fonts-wqy-microhei) or under assets/resources.
//
// Layout metrics are unhinted and proportional to the size, so text lays out
// the same at every screen size and headless; glyph pictures are drawn at the
// size they are shown at into one shared atlas texture.
//
//   { "type": "Font", "files": ["DejaVuSans-Bold.ttf"], "fallbacks": ["wqy-microhei.ttc"] }

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Font : public Asset {
public:
    // Teaches Resources to read its files; the layer's type list calls it at boot.
    static void RegisterLoaders();
    Font() = default;
    ~Font() override;

    // The game's default: a bold sans face with the CJK fallback.
    static Font* GetDefault();
    // A font of the given files (names searched among the system's fonts, or paths).
    static std::unique_ptr<Font> Create(const std::vector<std::string>& files);
    // Where a font file of this name is on this machine; empty when nowhere.
    static std::filesystem::path FindFontFile(const std::string& name);

    bool valid() const;
    bool HasCharacter(char32_t c) const;
    // Which face draws c: 0 the base, 1.. the fallbacks, −1 none (drawn as the base's missing glyph).
    int FaceFor(char32_t c) const;

    // Metrics at a size in pixels (or canvas units), unhinted.
    float Advance(char32_t c, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    float Ascender(float size) const;
    float Descender(float size) const;  // negative below the baseline
    float LineHeight(float size) const;

    // A glyph's picture at pixelSize in the shared atlas: offsets from the pen
    // position in pixels (y up) and the atlas UV rectangle. False for glyphs
    // without a picture (spaces).
    struct GlyphImage {
        float left = 0, bottom = 0, width = 0, height = 0;
        Rect uv;
    };
    bool GetGlyphImage(char32_t c, int pixelSize, GlyphImage& out);

    // The atlas every font draws from; it grows a new version as glyphs are added.
    static Texture2D* atlas();
    // Grows whenever the atlas was cleared to make room: cached glyph
    // images from before are then stale.
    static uint64_t atlasGeneration();

    void Fields(FieldVisitor& v) override;
    void OnLoaded() override;

    struct Face;

private:
    void Open() const;
    void EnsureOpen() const {
        if (!opened_) Open();
    }
    std::vector<std::string> files_;
    std::vector<std::string> fallbacks_;
    mutable std::vector<Face*> faces_;  // shared, owned by the face cache
    mutable bool opened_ = false;
};

}  // namespace engine
