/*
 * Packs colours and manages the frame's growing geometry buffers.
 */
#include "engine/core/Color.h"
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t PackColor(const Color& c) {
    // Rounds to nearest: 0.5 becomes 128.
    auto b = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Size, ambient and sky colours are kept.
void FrameData::Clear() {
    vertices.clear();
    indices.clear();
    draws.clear();
    passes.clear();
    shadowCasters.clear();
    light = LightData{};
}

uint32_t FrameData::AddVertices(uint32_t count) {
    // Growing may move the array, so hold indices, not references.
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.resize(vertices.size() + count);
    return first;
}

void FrameData::AddQuadIndices(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Two triangles sharing the diagonal a to c.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

}  // namespace engine
