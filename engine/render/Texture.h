#pragma once
// Images in memory, RGBA 8 bits per channel, rows from the bottom up (as UV
// v = 0 is the bottom). The renderer uploads a texture again whenever its
// version changes, so edits show after Apply().

#include "engine/core/FieldVisitor.h"
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture : public Asset {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Repeat, as image imports default to: raw images scroll their UV rectangles.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    // Smaller copies for distant drawing; off for textures that change often.
    bool mipmaps = true;

    // Grows at every change of the pixels or the sampling settings.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // RGBA rows, bottom row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    void Fields(FieldVisitor& v) override;

protected:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

class Texture2D : public Texture {
public:
    // Teaches Resources to read its files; the layer's type list calls it at boot.
    static void RegisterLoaders();
    Texture2D() : Texture2D(1, 1) {}
    Texture2D(int width, int height, const Color& fill = Color::white);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void SetPixels32(const std::vector<uint8_t>& rgba);  // width × height × 4 bytes
    void Resize(int width, int height);
    // Publishes pixel changes to the renderer.
    void Apply() { MarkChanged(); }

    // PNG through stb_image; null (with the reason) for a broken file.
    static std::unique_ptr<Texture2D> LoadPNG(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<Texture2D> DecodePNG(const uint8_t* data, size_t size, std::string& error);
    bool SavePNG(const std::filesystem::path& file) const;

    // Shared 2 × 2 textures for untextured drawing.
    static Texture2D* whiteTexture();
    static Texture2D* blackTexture();
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextureWrapMode, {"Repeat", 0}, {"Clamp", 1}, {"Mirror", 2})
ENGINE_ENUM_NAMES(engine::FilterMode, {"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2})
