/*
 * Interns shader property names as small integer ids, maps shader names to drawing settings, and
 * stores property values in lists keyed by those ids. The name table is shared by the whole
 * process and only grows, so an id stays valid once given out. The sheets search linearly and hold
 * at most one entry per id, because the setters overwrite before they append.
 */
#include "engine/render/ShaderProperties.h"

#include <map>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct Names {
    Names() {
        // The position in this list becomes the id, so the order must match the constants in
        // Shader: "_Color" is 0 and "_TintColor" is 7.
        for (const char* n : {"_Color", "_MainTex", "_Glossiness", "_Metallic", "_Cutoff", "_Cull", "_EmissionColor",
                              "_TintColor"}) {
            ids.emplace(n, static_cast<int>(names.size()));
            names.emplace_back(n);
        }
    }
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

Names& N() {
    static Names n;
    return n;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    Names& n = N();
    if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    // The next free index is the new id, so the first name outside the built-in list gets 8.
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToProperty(int id) {
    static const std::string none;
    const Names& n = N();
    // An id that was never given out yields a reference to a static empty string, so the result
    // can be bound safely.
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<size_t>(id)] : none;
}

Shader::Info Shader::Describe(std::string_view s) {
    Info i;
    if (s == "Standard" || s == "Lit/Color" || s == "Lit/Texture" || s == "Diffuse" || s == "Legacy Shaders/Diffuse") {
        return i;
    }
    if (s == "Lit/Transparent" || s == "Standard (Transparent)") {
        i.blend = Blend::Alpha;
        i.queue = 3000;
        return i;
    }
    // The lit names have returned by now; the names matched below share lit = false.
    i.lit = false;
    if (s == "Unlit/Color" || s == "Unlit/Texture") return i;
    if (s == "Unlit/Transparent" || s == "Sprites/Default" || s == "UI/Default" || s == "Particles/Alpha Blended" ||
        s == "Line") {
        i.blend = Blend::Alpha;
        i.queue = 3000;
        return i;
    }
    if (s == "Particles/Additive") {
        i.blend = Blend::Additive;
        i.queue = 3000;
        return i;
    }
    // Starts from a fresh Info because i has already been made unlit; an unknown name thus draws
    // lit and opaque in queue 2000, with known = false.
    Info fallback;
    fallback.known = false;
    return fallback;
}

bool PropertySheet::HasColor(int id) const { return FindColor(id) != nullptr; }
bool PropertySheet::HasFloat(int id) const { return FindFloat(id) != nullptr; }
bool PropertySheet::HasTexture(int id) const {
    for (const auto& e : textures_)
        if (e.id == id) return true;
    return false;
}

// The pointer leads into the vector, so adding another colour or calling Clear can invalidate it.
const Color* PropertySheet::FindColor(int id) const {
    for (const auto& e : colors_)
        if (e.id == id) return &e.value;
    return nullptr;
}

const float* PropertySheet::FindFloat(int id) const {
    for (const auto& e : floats_)
        if (e.id == id) return &e.value;
    return nullptr;
}

// The return value tells a texture set to null from one never set; when false, out is left
// untouched.
bool PropertySheet::FindTexture(int id, Texture*& out) const {
    for (const auto& e : textures_)
        if (e.id == id) {
            out = e.value.get();
            return true;
        }
    return false;
}

void PropertySheet::SetColor(int id, const Color& c) {
    for (auto& e : colors_)
        if (e.id == id) {
            e.value = c;
            return;
        }
    colors_.push_back({id, c});
}

void PropertySheet::SetFloat(int id, float f) {
    for (auto& e : floats_)
        if (e.id == id) {
            e.value = f;
            return;
        }
    floats_.push_back({id, f});
}

void PropertySheet::SetTexture(int id, Texture* t) {
    for (auto& e : textures_)
        if (e.id == id) {
            e.value.Reset(t);
            return;
        }
    textures_.push_back({id, Ref<Texture>(t)});
}

void PropertySheet::Clear() {
    colors_.clear();
    floats_.clear();
    textures_.clear();
}

}  // namespace engine
