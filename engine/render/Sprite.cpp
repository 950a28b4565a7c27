#include "engine/render/Sprite.h"

#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector4.h"

namespace engine {

struct SpriteLoader {
    static std::unique_ptr<Object> Load(const std::filesystem::path& file, std::string& error) {
        // Loaders are tried in turn whatever type was asked for, so this one
        // also runs for the texture it asks for itself: that inner request
        // gets the texture.
        static thread_local bool inside = false;
        if (inside) return Texture2D::LoadPNG(file, error);
        struct Guard {
            Guard() { inside = true; }
            ~Guard() { inside = false; }
        } guard;
        // The texture comes from the resource cache, so a sprite and its
        // texture loaded by the same path share one image.
        const auto root = Resources::AssetsRoot() / "resources";
        std::error_code ec;
        auto relative = std::filesystem::relative(file, root, ec);
        auto sprite = std::make_unique<Sprite>();
        Texture2D* texture = nullptr;
        if (!ec && !relative.empty() && relative.native()[0] != '.') {
            relative.replace_extension();
            texture = Resources::Load<Texture2D>(relative.generic_string());
        }
        if (!texture) {
            sprite->ownedTexture_ = Texture2D::LoadPNG(file, error);
            if (!sprite->ownedTexture_) return nullptr;
            texture = sprite->ownedTexture_.get();
        }
        sprite->texture_.Reset(texture);
        return sprite;
    }
};

namespace {
void InstallLoaders() {
    Resources::RegisterLoader(".png", typeid(Sprite), &SpriteLoader::Load);
}
}  // namespace

void Sprite::RegisterLoaders() { InstallLoaders(); }

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_unique<Sprite>();
    s->texture_.Reset(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    return s;
}

Rect Sprite::rect() const {
    if (rect_.width > 0.0f && rect_.height > 0.0f) return rect_;
    const Texture2D* t = texture_.get();
    return t ? Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())) : Rect(0, 0, 1, 1);
}

Rect Sprite::uvRect() const {
    const Texture2D* t = texture_.get();
    if (!t) return {0, 0, 1, 1};
    const Rect r = rect();
    const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

void Sprite::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    // Asset files name resources by path.
    v("texture", texturePath_);
    v("rect", rect_);
    v("pivot", pivot_);
    v("border", border_);
    v("pixelsPerUnit", pixelsPerUnit_);
}

void Sprite::OnLoaded() {
    std::string path = texturePath_;
    if (path.rfind("resource:", 0) == 0) path = path.substr(9);
    if (!path.empty()) texture_.Reset(Resources::Load<Texture2D>(path));
    // A nine-slice squeezes its middle band when the borders nearly fill the
    // rectangle; a mip level picked for that squeeze blurs the border cells
    // past the art's edge (stubs beside a short button). Sliced art is drawn
    // near its own size, so it needs no mip levels, and its edges must not
    // wrap round.
    if (Texture2D* t = texture_.get(); t && border_ != Vector4()) {
        t->mipmaps = false;
        t->wrapMode = TextureWrapMode::Clamp;
    }
}

}  // namespace engine
