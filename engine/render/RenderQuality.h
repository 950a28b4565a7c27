#pragma once
// How much the GL renderer spends per pixel: the quality tiers and the
// settings file's "graphics" section that picks or adjusts one.
//
//   tier     shadow taps  shadow map  MSAA  resolution scale
//   high     25 (5x5)     2048        4x    1.0    any hardware GL
//   medium   4 (2x2)      1024        off   1.0    software GL (llvmpipe, softpipe, swrast)
//   low      1            1024        off   0.75   software GL too slow for medium
//
// One shadow tap is one hardware-filtered depth compare (2x2 texels); more
// taps blur the edge further. The resolution scale shrinks the picture the
// scene is drawn into; it is stretched to the window.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct RenderQuality {
    std::string tier = "high";
    int shadowTaps = 25;       // 1, 4, 9 or 25
    int shadowMapSize = 2048;  // 256..4096
    int msaa = 4;              // samples; 1 is off
    float resolutionScale = 1.0f;  // 0.5..1

    static const std::vector<std::string>& TierNames();
    // The tier's settings; false for an unknown name.
    static bool ForTier(const std::string& name, RenderQuality& out);
    // The tier after this one, for a machine too slow for it (false: none).
    static bool Lower(const std::string& name, RenderQuality& out);
    // A software rasterizer by its GL_RENDERER string.
    static bool IsSoftwareRenderer(const std::string& glRenderer);
    // The first tier for a GL by its renderer string.
    static RenderQuality ForRenderer(const std::string& glRenderer);

    bool operator==(const RenderQuality&) const = default;
};

// The "graphics" section of the settings file:
//   {"graphics": {"tier": "auto" | "high" | "medium" | "low",
//                 "shadowTaps": 4, "shadowMapSize": 1024, "msaa": 1, "resolutionScale": 0.75}}
// Fields given override the tier's. A missing section or file is "auto".
struct GraphicsSettings {
    bool automatic = true;       // pick the tier from the GL and the first frames
    RenderQuality fixed;         // the chosen tier when not automatic
    // Overrides applied to whichever tier is in use (negative: not set).
    int shadowTaps = -1, shadowMapSize = -1, msaa = -1;
    float resolutionScale = -1.0f;

    // Reads the section; errors name the field. A broken field keeps its default.
    static GraphicsSettings Parse(const nlohmann::json& settings, std::vector<std::string>& errors);
    // Reads `file` (absent: defaults); errors name the file and field.
    static GraphicsSettings Load(const std::string& file, std::vector<std::string>& errors);
    RenderQuality Apply(RenderQuality q) const;
};

}  // namespace engine
