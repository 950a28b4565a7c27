/*
 * Holds pixels as tightly packed RGBA bytes and converts them to and from float colours and PNG
 * files. Rows are flipped on both loading and saving, because PNG order is top down and memory
 * order is bottom up. Pixel writes leave the version alone, so a batch of edits is published once
 * by Apply; Resize and a visitor writing the settings raise it themselves.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Clamps first, so out-of-range colours saturate instead of wrapping; 0.5 becomes 127.5 and rounds
// to 128.
uint8_t ToByte(float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

void InstallLoaders() {
    Resources::RegisterLoader(".png", typeid(Texture2D),
                              [](const std::filesystem::path& file, std::string& error) -> std::unique_ptr<Object> {
                                  return Texture2D::LoadPNG(file, error);
                              });
}

}  // namespace

void Texture2D::RegisterLoaders() { InstallLoaders(); }

void Texture::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("wrapMode", wrapMode);
    v("filterMode", filterMode);
    // Wrap and filter modes count as changes too, so the version must move when a visitor writes
    // them.
    if (v.IsWriting()) MarkChanged();
}

Texture2D::Texture2D(int width, int height, const Color& fill) {
    Resize(width, height);
    const uint8_t c[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + static_cast<long>(i));
}

// Discards the old image and leaves opaque white. Sizes below 1 become 1, so there is at least one
// pixel and the clamping in GetPixel has a valid range.
void Texture2D::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
    MarkChanged();
}

// Coordinates outside the image read the nearest edge pixel, whereas SetPixel ignores them.
Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// The buffer must match the current size exactly; otherwise the pixels stay as they were. Call
// Resize first to change dimensions.
void Texture2D::SetPixels32(const std::vector<uint8_t>& rgba) {
    if (rgba.size() != pixels_.size()) return;
    pixels_ = rgba;
}

std::unique_ptr<Texture2D> Texture2D::DecodePNG(const uint8_t* data, size_t size, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds, so the row size below is valid for
    // grey or RGB images as well. The buffer belongs to stb_image until it is freed below.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!decoded) {
        error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    auto t = std::make_unique<Texture2D>(w, h);
    // Files store the top row first; textures keep the bottom row first.
    const size_t row = static_cast<size_t>(w) * 4;
    // With three rows, y = 0 takes file row 2, y = 1 takes row 1 and y = 2 takes row 0.
    for (int y = 0; y < h; ++y)
        std::copy(decoded + row * static_cast<size_t>(h - 1 - y), decoded + row * static_cast<size_t>(h - y),
                  t->pixels_.begin() + static_cast<long>(row * static_cast<size_t>(y)));
    stbi_image_free(decoded);
    return t;
}

// Reads the whole file in 64 KB pieces before decoding. A file that cannot be opened is reported
// here, bad contents by DecodePNG.
std::unique_ptr<Texture2D> Texture2D::LoadPNG(const std::filesystem::path& file, std::string& error) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = "cannot be read";
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return DecodePNG(bytes.data(), bytes.size(), error);
}

// Flips into a copy, leaving the texture untouched. Returns false when the file cannot be written.
bool Texture2D::SavePNG(const std::filesystem::path& file) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> flipped(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::copy(pixels_.begin() + static_cast<long>(row * static_cast<size_t>(y)),
                  pixels_.begin() + static_cast<long>(row * static_cast<size_t>(y + 1)),
                  flipped.begin() + static_cast<long>(row * static_cast<size_t>(height_ - 1 - y)));
    return stbi_write_png(file.c_str(), width_, height_, 4, flipped.data(), static_cast<int>(row)) != 0;
}

// Made once and kept for the rest of the program. Every caller gets the same object, so an edit
// would show wherever it is used.
Texture2D* Texture2D::whiteTexture() {
    static Texture2D* t = [] {
        auto* made = new Texture2D(2, 2, Color::white);
        made->SetName("white");
        return made;
    }();
    return t;
}

Texture2D* Texture2D::blackTexture() {
    static Texture2D* t = [] {
        auto* made = new Texture2D(2, 2, Color::black);
        made->SetName("black");
        return made;
    }();
    return t;
}

}  // namespace engine
