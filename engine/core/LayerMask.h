#pragma once
// Named layers (at most 32) and 32-bit layer masks. The names come from the
// project settings file; the first few are the engine's own.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static constexpr uint32_t Everything = 0xFFFFFFFFu;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer.
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetLayerName(int layer, std::string name);
    // Back to the engine's own names only.
    static void ResetNames();
};

}  // namespace engine
