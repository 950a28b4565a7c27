/*
 * Chooses how costly rendering may be, from the GL renderer's name or from a settings file. Load
 * reads the file and Parse checks each field, gathering error messages instead of stopping at the
 * first. Apply then lays the overrides that were set over whichever tier is in use.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

const std::vector<std::string>& RenderQuality::TierNames() {
    // Ordered from costliest to cheapest; Lower steps along this list, and each name needs a
    // branch in ForTier.
    static const std::vector<std::string> names{"high", "medium", "low"};
    return names;
}

bool RenderQuality::ForTier(const std::string& name, RenderQuality& out) {
    // Filled in a local copy, so an unknown name leaves out untouched.
    RenderQuality q;
    q.tier = name;
    if (name == "high") {
        q.shadowTaps = 25;
        q.shadowMapSize = 2048;
        q.msaa = 4;
        q.resolutionScale = 1.0f;
    } else if (name == "medium") {
        q.shadowTaps = 4;
        q.shadowMapSize = 1024;
        q.msaa = 1;
        q.resolutionScale = 1.0f;
    } else if (name == "low") {
        q.shadowTaps = 1;
        q.shadowMapSize = 1024;
        q.msaa = 1;
        q.resolutionScale = 0.75f;
    } else {
        return false;
    }
    out = q;
    return true;
}

bool RenderQuality::Lower(const std::string& name, RenderQuality& out) {
    const auto& names = TierNames();
    const auto it = std::find(names.begin(), names.end(), name);
    // Fails for an unknown name and for "low", which has nothing below it.
    if (it == names.end() || it + 1 == names.end()) return false;
    return ForTier(*(it + 1), out);
}

bool RenderQuality::IsSoftwareRenderer(const std::string& glRenderer) {
    std::string r = glRenderer;
    // Taking unsigned char matters: tolower is undefined for negative char values.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (r.find(soft) != std::string::npos) return true;
    return false;
}

RenderQuality RenderQuality::ForRenderer(const std::string& glRenderer) {
    RenderQuality q;
    ForTier(IsSoftwareRenderer(glRenderer) ? "medium" : "high", q);
    return q;
}

GraphicsSettings GraphicsSettings::Parse(const nlohmann::json& settings, std::vector<std::string>& errors) {
    GraphicsSettings g;
    if (!settings.is_object()) {
        errors.push_back("expected an object with a \"graphics\" section");
        return g;
    }
    const auto section = settings.find("graphics");
    if (section == settings.end()) return g;
    if (!section->is_object()) {
        errors.push_back("graphics: expected an object");
        return g;
    }
    // An absent key or a bad value leaves out as it was. The type is tested first because get<int>
    // throws on, for example, a string.
    auto integer = [&](const char* key, int lo, int hi, int& out) {
        const auto it = section->find(key);
        if (it == section->end()) return;
        if (!it->is_number_integer() || it->get<int>() < lo || it->get<int>() > hi) {
            errors.push_back(std::string("graphics.") + key + ": expected a whole number " + std::to_string(lo) + ".." +
                             std::to_string(hi));
            return;
        }
        out = it->get<int>();
    };
    for (auto it = section->begin(); it != section->end(); ++it) {
        const std::string& key = it.key();
        if (key == "tier") {
            const std::string name = it->is_string() ? it->get<std::string>() : std::string();
            RenderQuality q;
            if (name == "auto") {
                g.automatic = true;
            } else if (RenderQuality::ForTier(name, q)) {
                g.automatic = false;
                g.fixed = q;
            } else {
                errors.push_back("graphics.tier: expected \"auto\", \"high\", \"medium\" or \"low\"");
            }
        } else if (key == "shadowTaps") {
            // Stays -1 if integer has already reported an error, so the second message appears
            // only for numbers in range but unsupported, such as 7.
            int taps = -1;
            integer("shadowTaps", 1, 25, taps);
            if (taps == 1 || taps == 4 || taps == 9 || taps == 25) g.shadowTaps = taps;
            else if (taps > 0) errors.push_back("graphics.shadowTaps: expected 1, 4, 9 or 25");
        } else if (key == "shadowMapSize") {
            integer("shadowMapSize", 256, 4096, g.shadowMapSize);
        } else if (key == "msaa") {
            int samples = -1;
            integer("msaa", 0, 16, samples);
            // 0 and 1 both mean off, but Apply takes only values above 0 as set, so 0 is stored as
            // 1.
            if (samples >= 0) g.msaa = std::max(1, samples);
        } else if (key == "resolutionScale") {
            if (!it->is_number() || it->get<float>() < 0.5f || it->get<float>() > 1.0f)
                errors.push_back("graphics.resolutionScale: expected a number 0.5..1");
            else
                g.resolutionScale = it->get<float>();
        } else {
            errors.push_back("graphics." + key + ": unknown setting");
        }
    }
    return g;
}

GraphicsSettings GraphicsSettings::Load(const std::string& file, std::vector<std::string>& errors) {
    std::ifstream in(file);
    // A missing file is normal and reports no error.
    if (!in) return GraphicsSettings();
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        errors.push_back(file + ": not valid JSON");
        return GraphicsSettings();
    }
    // A separate list lets the file name be put before these errors without touching those the
    // caller already had.
    std::vector<std::string> local;
    GraphicsSettings g = Parse(j, local);
    for (const std::string& e : local) errors.push_back(file + ": " + e);
    return g;
}

// Fields left at -1 keep the tier's value: "medium" with shadowTaps 9 gives 9 taps and still a
// 1024 map. The tier name does not change.
RenderQuality GraphicsSettings::Apply(RenderQuality q) const {
    if (shadowTaps > 0) q.shadowTaps = shadowTaps;
    if (shadowMapSize > 0) q.shadowMapSize = shadowMapSize;
    if (msaa > 0) q.msaa = msaa;
    if (resolutionScale > 0.0f) q.resolutionScale = resolutionScale;
    return q;
}

}  // namespace engine
