/*
 * Finds font files, opens them through FreeType and answers metric and glyph picture requests. A
 * Font holds only names and borrowed face pointers; the faces, the file search results, the glyph
 * pictures and the one atlas sit in a process-wide Library shared by all fonts. Queries open the
 * font on first use, pick a face with FaceFor and then read or fill that face's caches. Pictures
 * are packed into the atlas on shelves, and when it is full at its largest height everything is
 * dropped and packing starts over.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/Resources.h"

namespace engine {

// One opened font file, shared by every Font that names it. Both maps fill on demand; a character
// the face lacks is kept as glyph index 0, so FreeType is not asked again. Advances are in font
// units, so one entry serves all sizes.
struct Font::Face {
    FT_Face face = nullptr;
    int id = 0;
    float unitsPerEm = 1000.0f;
    int pixelSize = 0;
    std::unordered_map<char32_t, uint32_t> indices;
    std::unordered_map<uint32_t, int32_t> advances;  // font units
};

namespace {

// The atlas is kAtlasWidth wide and starts low; it doubles in height as
// glyphs fill it, up to square, so a game that draws few glyphs keeps a
// small texture (on a software GL the driver holds a copy of it too).
constexpr int kAtlasWidth = 2048;
constexpr int kAtlasMaxHeight = 2048;
constexpr int kAtlasFirstHeight = 256;

struct Library {
    FT_Library ft = nullptr;
    std::map<std::string, std::unique_ptr<Font::Face>, std::less<>>* faces = nullptr;
    std::map<std::string, std::filesystem::path, std::less<>> found;
    // Atlas packing: shelves from the bottom up.
    Texture2D* atlas = nullptr;
    // The next glyph's lower left corner and the tallest glyph on the current shelf. Starting at 1
    // and leaving one texel between glyphs keeps bilinear filtering from picking up a neighbour.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    uint64_t generation = 1;
    std::unordered_map<uint64_t, Font::GlyphImage> images;
    int nextFaceId = 0;
};

// The Library is made on first use. If FreeType fails to start, Open leaves fonts without faces
// and the metrics fall back to fixed shares of the size.
Library& L() {
    static Library lib = [] {
        Library l;
        if (FT_Init_FreeType(&l.ft) != 0) Log::Error("FreeType cannot start: text will not be drawn");
        l.faces = new std::map<std::string, std::unique_ptr<Font::Face>, std::less<>>();
        return l;
    }();
    return lib;
}

// Doubles the atlas's height; the glyphs in it stay where they are, and
// their texture coordinates follow.
void GrowAtlas(Library& l) {
    const int oldHeight = l.atlas->height();
    const int newHeight = std::min(oldHeight * 2, kAtlasMaxHeight);
    // The pixels must be copied out before Resize. Rows run bottom first and the width stays the
    // same, so the old pixels are an unchanged prefix of the larger buffer.
    std::vector<uint8_t> kept = l.atlas->pixels();
    l.atlas->Resize(kAtlasWidth, newHeight);
    auto& px = const_cast<std::vector<uint8_t>&>(l.atlas->pixels());
    std::copy(kept.begin(), kept.end(), px.begin());
    for (size_t i = kept.size(); i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    // Texel positions stay put while the height grows, so v shrinks: from 256 to 512 rows k is
    // 0.5, and a glyph at v = 0.5 moves to 0.25.
    const float k = static_cast<float>(oldHeight) / static_cast<float>(newHeight);
    for (auto& [key, image] : l.images) image.uv = Rect(image.uv.x, image.uv.y * k, image.uv.width, image.uv.height * k);
    l.atlas->Apply();
}

// Forgets every picture and raises the generation, which tells holders of GlyphImage copies that
// their UVs no longer match. Texels go back to white with zero alpha; glyph drawing writes alpha
// only and relies on that white.
void ClearAtlas(Library& l) {
    l.shelfX = 1;
    l.shelfY = 1;
    l.shelfHeight = 0;
    l.images.clear();
    ++l.generation;
    auto& px = const_cast<std::vector<uint8_t>&>(l.atlas->pixels());
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    l.atlas->Apply();
}

// Lists the user's folders before the system's, and the search takes the first match. Folders need
// not exist; FindFontFile skips those that don't.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> dirs;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) dirs.emplace_back(std::filesystem::path(home) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        dirs.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    std::string dataDirs = "/usr/local/share:/usr/share";
    if (const char* d = std::getenv("XDG_DATA_DIRS"); d && *d) dataDirs = d;
    size_t start = 0;
    // Splits at colons and drops empty pieces: "/a::/b" gives /a/fonts and /b/fonts.
    while (start <= dataDirs.size()) {
        const size_t colon = dataDirs.find(':', start);
        const std::string piece = dataDirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!piece.empty()) dirs.emplace_back(std::filesystem::path(piece) / "fonts");
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    dirs.emplace_back("/usr/share/fonts");
    return dirs;
}

}  // namespace

// Tries an absolute path, then the bundled Fonts folder, then the font folders with their
// subfolders, matching the exact file name.
std::filesystem::path Font::FindFontFile(const std::string& name) {
    Library& l = L();
    if (auto it = l.found.find(name); it != l.found.end()) return it->second;
    std::filesystem::path result;
    std::error_code ec;
    const std::filesystem::path direct(name);
    if (direct.is_absolute() && std::filesystem::exists(direct, ec)) result = direct;
    if (result.empty()) {
        const auto bundled = Resources::AssetsRoot() / "resources" / "Fonts" / name;
        if (std::filesystem::exists(bundled, ec)) result = bundled;
    }
    for (const auto& dir : FontFolders()) {
        if (!result.empty()) break;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 dir, std::filesystem::directory_options::skip_permission_denied, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == name) {
                result = it->path();
                break;
            }
        }
    }
    // A miss is stored too, as an empty path, so the folder walk runs once per name; a font
    // installed later is not noticed until the program restarts.
    l.found[name] = result;
    return result;
}

Font::~Font() = default;

// Released from its unique_ptr on purpose: the default font lives as long as the program, and
// callers must not delete it.
Font* Font::GetDefault() {
    static Font* f = [] {
        auto made = Create({"DejaVuSans-Bold.ttf", "wqy-microhei.ttc"});
        made->SetName("Default");
        return made.release();
    }();
    return f;
}

// The first name becomes the base and the rest fallbacks, in order of preference. The result is
// non-null even when no file opens; valid() tells.
std::unique_ptr<Font> Font::Create(const std::vector<std::string>& files) {
    auto f = std::make_unique<Font>();
    if (!files.empty()) f->files_.push_back(files[0]);
    for (size_t i = 1; i < files.size(); ++i) f->fallbacks_.push_back(files[i]);
    f->Open();
    return f;
}

void Font::Open() const {
    // Set before anything can fail, so a font without usable files is not reopened on every query.
    opened_ = true;
    faces_.clear();
    Library& l = L();
    if (!l.ft) return;
    std::vector<std::string> all = files_;
    all.insert(all.end(), fallbacks_.begin(), fallbacks_.end());
    for (const auto& name : all) {
        const auto path = FindFontFile(name);
        if (path.empty()) {
            Log::Warning("Font file '" + name + "' is not on this machine");
            continue;
        }
        // Keyed by the resolved path, so two fonts naming the same file share one face. The slot
        // refers into the map: after the erase below it is dangling, and the loop must move on at
        // once.
        auto& slot = (*l.faces)[path.string()];
        if (!slot) {
            FT_Face face = nullptr;
            if (FT_New_Face(l.ft, path.c_str(), 0, &face) != 0) {
                Log::Warning("Font file '" + path.string() + "' cannot be read");
                l.faces->erase(path.string());
                continue;
            }
            slot = std::make_unique<Face>();
            slot->face = face;
            slot->id = l.nextFaceId++;
            slot->unitsPerEm = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
        }
        // Skipped files leave no gap. If the base is missing, the first fallback that opens
        // becomes index 0 and supplies the line metrics.
        faces_.push_back(slot.get());
    }
}

bool Font::valid() const {
    EnsureOpen();
    return !faces_.empty();
}

// The first face with a non-zero glyph index wins. It also leaves c in that face's indices, which
// Advance, Kerning and GetGlyphImage read right after.
int Font::FaceFor(char32_t c) const {
    EnsureOpen();
    for (size_t i = 0; i < faces_.size(); ++i) {
        Face* f = faces_[i];
        auto it = f->indices.find(c);
        if (it == f->indices.end()) it = f->indices.emplace(c, FT_Get_Char_Index(f->face, c)).first;
        if (it->second != 0) return static_cast<int>(i);
    }
    return -1;
}

bool Font::HasCharacter(char32_t c) const { return FaceFor(c) >= 0; }

// A character no face has is measured as glyph 0 of the first face, matching what GetGlyphImage
// draws.
float Font::Advance(char32_t c, float size) const {
    EnsureOpen();
    if (faces_.empty()) return size * 0.5f;
    const int fi = FaceFor(c);
    Face* f = faces_[static_cast<size_t>(fi < 0 ? 0 : fi)];
    const uint32_t glyph = fi < 0 ? 0 : f->indices[c];
    auto it = f->advances.find(glyph);
    if (it == f->advances.end()) {
        FT_Fixed adv = 0;
        FT_Get_Advance(f->face, glyph, FT_LOAD_NO_SCALE, &adv);
        it = f->advances.emplace(glyph, static_cast<int32_t>(adv)).first;
    }
    // Font units to pixels: an advance of 1200 at size 32 with 2048 units per em gives 18.75.
    return static_cast<float>(it->second) * size / f->unitsPerEm;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    EnsureOpen();
    if (faces_.empty()) return 0.0f;
    const int a = FaceFor(left), b = FaceFor(right);
    // Kerning pairs exist only within one face, so a pair split between base and fallback gets
    // none.
    if (a != b || a < 0) return 0.0f;
    Face* f = faces_[static_cast<size_t>(a)];
    if (!FT_HAS_KERNING(f->face)) return 0.0f;
    FT_Vector k{};
    FT_Get_Kerning(f->face, f->indices[left], f->indices[right], FT_KERNING_UNSCALED, &k);
    return static_cast<float>(k.x) * size / f->unitsPerEm;
}

float Font::Ascender(float size) const {
    EnsureOpen();
    if (faces_.empty()) return size * 0.8f;
    return static_cast<float>(faces_[0]->face->ascender) * size / faces_[0]->unitsPerEm;
}

float Font::Descender(float size) const {
    EnsureOpen();
    if (faces_.empty()) return -size * 0.2f;
    return static_cast<float>(faces_[0]->face->descender) * size / faces_[0]->unitsPerEm;
}

float Font::LineHeight(float size) const {
    EnsureOpen();
    if (faces_.empty()) return size * 1.2f;
    return static_cast<float>(faces_[0]->face->height) * size / faces_[0]->unitsPerEm;
}

Texture2D* Font::atlas() {
    Library& l = L();
    if (!l.atlas) {
        l.atlas = new Texture2D(kAtlasWidth, kAtlasFirstHeight, Color(1, 1, 1, 0));
        l.atlas->SetName("Font Atlas");
        l.atlas->filterMode = FilterMode::Bilinear;
        l.atlas->wrapMode = TextureWrapMode::Clamp;
        l.atlas->mipmaps = false;  // it changes with every new glyph
    }
    return l.atlas;
}

uint64_t Font::atlasGeneration() { return L().generation; }

// Looks the picture up by face, size and glyph, and on a miss renders it and packs it into the
// atlas. Sizes above 512 are served at 512, so the offsets and dimensions returned are for that
// size and need scaling by the caller.
bool Font::GetGlyphImage(char32_t c, int pixelSize, GlyphImage& out) {
    EnsureOpen();
    if (faces_.empty() || pixelSize <= 0) return false;
    pixelSize = std::min(pixelSize, 512);
    Library& l = L();
    const int fi = FaceFor(c);
    Face* f = faces_[static_cast<size_t>(fi < 0 ? 0 : fi)];
    const uint32_t glyph = fi < 0 ? 0 : f->indices[c];
    // Face id in the top 16 bits, pixel size in the next 16, glyph index in the low 32. The cap of
    // 512 keeps the size within its bits.
    const uint64_t key = (static_cast<uint64_t>(f->id) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    if (auto it = l.images.find(key); it != l.images.end()) {
        out = it->second;
        return out.width > 0;
    }
    Texture2D* tex = atlas();
    // The size is state of the shared FreeType face, so it is remembered per face, not per Font,
    // and set only when it differs.
    if (f->pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f->face, 0, static_cast<FT_UInt>(pixelSize));
        f->pixelSize = pixelSize;
    }
    GlyphImage img;
    if (FT_Load_Glyph(f->face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot g = f->face->glyph;
        const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
        // Anything that passes fits an empty atlas of full height: at most 1 + 2045 + 1 = 2047,
        // below 2048. That is why a single clear is enough.
        if (w > 0 && h > 0 && w < kAtlasWidth - 2 && h < kAtlasMaxHeight - 2) {
            // Opens a new shelf above the tallest glyph of this one: with shelfY 1 and height 40
            // the next starts at 42.
            if (l.shelfX + w + 1 >= kAtlasWidth) {
                l.shelfX = 1;
                l.shelfY += l.shelfHeight + 1;
                l.shelfHeight = 0;
            }
            while (l.shelfY + h + 1 >= tex->height() && tex->height() < kAtlasMaxHeight) GrowAtlas(l);
            if (l.shelfY + h + 1 >= tex->height()) {
                // Full: start again; glyphs still needed are drawn anew.
                ClearAtlas(l);
            }
            // Read only after growing or clearing, since a clear moves the shelf back to (1, 1).
            const int x0 = l.shelfX, y0 = l.shelfY;
            auto& px = const_cast<std::vector<uint8_t>&>(tex->pixels());
            for (int row = 0; row < h; ++row) {
                const uint8_t* src = g->bitmap.buffer + static_cast<ptrdiff_t>(row) * g->bitmap.pitch;
                // FreeType's rows are walked from the top, the atlas keeps the bottom row first:
                // with h = 10 and y0 = 1, row 0 goes to 10 and row 9 to 1.
                const int ty = y0 + (h - 1 - row);
                uint8_t* dst = &px[(static_cast<size_t>(ty) * kAtlasWidth + static_cast<size_t>(x0)) * 4];
                for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
            }
            tex->Apply();
            l.shelfX += w + 1;
            l.shelfHeight = std::max(l.shelfHeight, h);
            img.left = static_cast<float>(g->bitmap_left);
            // From the baseline up to the picture's lower edge: a top of 20 and height of 26 give
            // -6, a descender.
            img.bottom = static_cast<float>(g->bitmap_top - h);
            img.width = static_cast<float>(w);
            img.height = static_cast<float>(h);
            // Taken after any growth, so the new UVs fit the current height; GrowAtlas rescales
            // the ones stored earlier.
            const float height = static_cast<float>(tex->height());
            img.uv = Rect(static_cast<float>(x0) / kAtlasWidth, static_cast<float>(y0) / height,
                          static_cast<float>(w) / kAtlasWidth, static_cast<float>(h) / height);
        }
    }
    // Empty pictures are stored as well, with width 0, so spaces and glyphs that fail to load are
    // not rendered again.
    l.images[key] = img;
    out = img;
    return img.width > 0;
}

void Font::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("files", files_);
    v("fallbacks", fallbacks_);
    // The names may have just changed, so the next query must open the faces again.
    if (v.IsWriting()) opened_ = false;
}

void Font::OnLoaded() { Open(); }

namespace {
std::unique_ptr<Object> LoadFontFile(const std::filesystem::path& file, std::string& error) {
    auto f = Font::Create({file.string(), "wqy-microhei.ttc"});
    if (!f->valid()) {
        error = "not a font FreeType can read";
        return nullptr;
    }
    return f;
}
void InstallLoaders() {
    // A .ttc holds several faces; Open asks for face 0, so only the first is used.
    for (const char* ext : {".ttf", ".otf", ".ttc"}) Resources::RegisterLoader(ext, typeid(Font), &LoadFontFile);
}
}  // namespace

void Font::RegisterLoaders() { InstallLoaders(); }

}  // namespace engine
