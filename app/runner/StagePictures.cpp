/*
 * Draws stages one after another in a real window, saves each as a PNG and collects half-size
 * copies into one contact sheet per level. WriteStagePictures drives it: StageSim shows a stage,
 * the backend presents it, and the pixels are read back before the buffers are swapped. Stages of
 * one level have to be neighbours in the list, since a change of type or row is what closes a
 * sheet.
 */
#include "app/runner/StagePictures.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/runner/WindowLoop.h"
#include "engine/core/Runtime.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace app {
namespace {

// The stage a moment after it comes into play, when the ropes have settled.
constexpr float kShowSeconds = 0.5f;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kGap = 16;

// Four bytes per pixel with no padding between rows, so rgba holds width * height * 4 bytes.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // bottom row first
};

// Half size by 2x2 averages.
Picture Half(const Picture& p) {
    Picture h;
    // An odd last column or row is dropped: a width of 541 gives 270.
    h.width = p.width / 2;
    h.height = p.height / 2;
    h.rgba.resize(static_cast<size_t>(h.width) * static_cast<size_t>(h.height) * 4);
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x)
            for (int c = 0; c < 4; ++c) {
                // Four bytes add up to at most 1020, which needs more than a byte. The division
                // rounds down, so 10, 11, 11 and 11 give 10.
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += p.rgba[(static_cast<size_t>(2 * y + dy) * static_cast<size_t>(p.width) +
                                       static_cast<size_t>(2 * x + dx)) * 4 + static_cast<size_t>(c)];
                h.rgba[(static_cast<size_t>(y) * static_cast<size_t>(h.width) + static_cast<size_t>(x)) * 4 +
                       static_cast<size_t>(c)] = static_cast<uint8_t>(sum / 4);
            }
    return h;
}

// Places the pictures side by side with a gap around each. Two of 270x480 make a sheet of 16 + 286
// + 286 = 588 by 480 + 32 = 512.
bool SaveSheet(const std::vector<Picture>& pictures, const std::filesystem::path& file) {
    if (pictures.empty()) return true;
    int width = kGap, height = 0;
    for (const Picture& p : pictures) {
        width += p.width + kGap;
        height = std::max(height, p.height);
    }
    height += 2 * kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A new vector is all zeros, which would be transparent, so the background gets a colour and
    // full alpha first.
    for (size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = 38;
        sheet[i + 1] = 40;
        sheet[i + 2] = 46;
        sheet[i + 3] = 255;
    }
    int left = kGap;
    for (const Picture& p : pictures) {
        // Sheet and pictures both start with the bottom row, so rows are copied without flipping
        // and a shorter picture stands at the bottom.
        for (int y = 0; y < p.height; ++y)
            std::copy_n(p.rgba.begin() + static_cast<long>(static_cast<size_t>(y) * static_cast<size_t>(p.width) * 4),
                        static_cast<long>(p.width) * 4,
                        sheet.begin() + static_cast<long>((static_cast<size_t>(y + kGap) * static_cast<size_t>(width) +
                                                           static_cast<size_t>(left)) * 4));
        left += p.width + kGap;
    }
    engine::Texture2D texture(width, height);
    texture.SetPixels32(sheet);
    return texture.SavePNG(file);
}

// Rows count from 1 in file names: normal row 0 becomes "level-1" and bonus row 2 "bonus-level-3".
std::string LevelName(const StageEntry& s) {
    std::string type = s.levelType;
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type == "normal" ? "level-" + std::to_string(s.row + 1) : type + "-level-" + std::to_string(s.row + 1);
}

}  // namespace

// Returns the number of files written, contact sheets included, or -1 with the reason in error.
// Files saved before a failure stay on disk.
int WriteStagePictures(const std::vector<StageEntry>& stages, const std::string& dir, std::string& error) {
    engine::Window::Options wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.vsync = false;
    wo.resizable = false;
    auto window = engine::Window::Open(wo, error);
    if (!window) return -1;
    // Made after the window, because OpenGL calls need the context that comes with it.
    auto gl = std::make_shared<engine::GLRenderBackend>();
    if (!gl->ok()) {
        error = "OpenGL 3.3 is not usable here";
        return -1;
    }
    std::error_code ec;
    // The result is not tested here; a folder that cannot be made shows up as a failed save below.
    std::filesystem::create_directories(dir, ec);
    engine::RenderSystem::SetBackend(gl);
    int dw = 0, dh = 0;
    window->DrawableSize(dw, dh);
    const PictureRect fit = FitPicture(dw, dh);
    engine::Screen::SetSize(fit.width, fit.height);
    if (!StageSim::Init(error)) return -1;

    int written = 0;
    std::vector<Picture> level;
    auto flush = [&](const StageEntry& last) {
        if (level.empty()) return true;
        const auto file = std::filesystem::path(dir) / ("contact-sheet-" + LevelName(last) + ".png");
        const bool ok = SaveSheet(level, file);
        // Emptied even when saving failed, so the pictures cannot end up in another level's sheet.
        level.clear();
        if (ok) ++written;
        return ok;
    };
    bool ok = true;
    for (size_t i = 0; i < stages.size() && ok; ++i) {
        const StageEntry& s = stages[i];
        if (!StageSim::Show(s, kShowSeconds, error)) {
            error = s.Label() + ": " + error;
            ok = false;
            break;
        }
        // Asked again for each stage, since the drawable size can change while the window is open.
        window->DrawableSize(dw, dh);
        gl->Present(dw, dh);
        Picture p;
        // Read before Swap, as the back buffer's content is undefined after it.
        if (!ReadScreenshot(*gl, p.rgba, p.width, p.height)) {
            error = "the window's picture cannot be read";
            ok = false;
            break;
        }
        window->Swap();
        engine::Texture2D texture(p.width, p.height);
        texture.SetPixels32(p.rgba);
        const auto file = std::filesystem::path(dir) / (LevelName(s) + "-stage-" + std::to_string(s.stage + 1) + ".png");
        if (!texture.SavePNG(file)) {
            error = "cannot write " + file.string();
            ok = false;
            break;
        }
        ++written;
        level.push_back(Half(p));
        // The end of the list is tested first, so stages[i + 1] is not read past it.
        const bool lastOfLevel = i + 1 == stages.size() || stages[i + 1].levelType != s.levelType ||
                                 stages[i + 1].row != s.row;
        if (lastOfLevel && !flush(s)) {
            error = "cannot write the contact sheet of " + LevelName(s);
            ok = false;
        }
    }
    // Everything that may hold OpenGL objects goes before the window, because they can be deleted
    // only while its context exists.
    engine::Runtime::Reset();
    engine::RenderSystem::SetBackend(nullptr);
    gl.reset();
    window.reset();
    return ok ? written : -1;
}

}  // namespace app
