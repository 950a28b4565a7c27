/*
 * Keeps one process-wide table of 32 layer names, filled with the defaults on first use, and
 * converts between names, indices and masks.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32> Defaults() {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = Defaults();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    // Unnamed slots are skipped, so an empty name gives -1 and not the first free layer. With
    // duplicate names the lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= 32) return empty;
    return Names()[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // Unknown names add no bit. With the default names, "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() { Names() = Defaults(); }

}  // namespace engine
