// Shared materials versus a renderer's own copies, property blocks, and
// material assets read from JSON.

#include <filesystem>
#include <fstream>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "RenderTestSupport.h"

namespace {

using engine::Color;
using engine::Material;

class RenderMaterial : public presentation_test::PresentationTest {
protected:
    // A cube with a renderer and no material of the test's own yet; the caller sets the materials.
    engine::MeshRenderer* Renderer(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::MeshFilter>()->SetPrimitive(engine::PrimitiveType::Cube);
        return go->AddComponent<engine::MeshRenderer>();
    }
};

TEST_F(RenderMaterial, OwnCopyLeavesTheSharedMaterialAlone) {
    Material shared("Standard");
    shared.SetColor(Color::red);
    auto* a = Renderer("a");
    auto* b = Renderer("b");
    a->SetSharedMaterial(&shared);
    b->SetSharedMaterial(&shared);
    // The first call to material() copies the shared material and puts the copy into the
    // renderer's slot. From then on sharedMaterial() returns the copy too, while the other
    // renderer still holds the original.
    Material* own = a->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial(), own);
    own->SetColor(Color::blue);
    EXPECT_EQ(shared.color(), Color::red);
    EXPECT_EQ(b->sharedMaterial(), &shared);
    // Now the other direction: a later change to the shared material must not reach the copy,
    // which keeps the 0.5 it was made with.
    shared.SetFloat("_Glossiness", 0.9f);
    EXPECT_FLOAT_EQ(own->GetFloat("_Glossiness"), 0.5f);  // copied before the change
}

TEST_F(RenderMaterial, MaterialsCopiesEverySlot) {
    Material m0, m1;
    auto* r = Renderer("pillar");
    r->SetSharedMaterials({&m0, &m1});
    // Copies both slots in one call and stores the copies in the renderer, so the last check
    // compares the same pointers.
    auto own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], &m0);
    EXPECT_NE(own[1], &m1);
    EXPECT_EQ(r->sharedMaterials(), own);
}

TEST_F(RenderMaterial, CopyConstructorTakesEveryValueAndTheShaderName) {
    Material base("Unlit/Transparent");
    base.SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
    base.SetFloat("_Glossiness", 0.25f);
    base.SetTexture("_MainTex", engine::Texture2D::whiteTexture());
    Material copy(&base);
    // Changes the copy alone; the base must still have its own colour below.
    copy.SetColor("_Color", Color::green);
    EXPECT_EQ(copy.shaderName(), "Unlit/Transparent");
    EXPECT_EQ(copy.mainTexture(), engine::Texture2D::whiteTexture());
    EXPECT_FLOAT_EQ(copy.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(base.color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    // Nothing in this test sets a queue, so 3000 comes with the transparent shader.
    EXPECT_EQ(copy.renderQueue(), 3000);
}

TEST_F(RenderMaterial, PropertyBlockIsKeptPerRenderer) {
    auto* a = Renderer("a");
    engine::MaterialPropertyBlock block;
    block.SetTexture("_MainTex", engine::Texture2D::blackTexture());
    block.SetColor("_Color", Color::yellow);
    a->SetPropertyBlock(block);
    engine::MaterialPropertyBlock read;
    // Fills the caller's block with the values stored for this renderer.
    a->GetPropertyBlock(read);
    EXPECT_EQ(read.GetTexture("_MainTex"), engine::Texture2D::blackTexture());
    EXPECT_EQ(read.GetColor("_Color"), Color::yellow);
    EXPECT_FALSE(Renderer("b")->HasPropertyBlock());
}

TEST_F(RenderMaterial, JsonMaterialAssetLoadsByPath) {
    const auto root = std::filesystem::temp_directory_path() / "ds_material_test";
    std::filesystem::create_directories(root / "resources" / "Mat");
    std::filesystem::create_directories(root / "resources" / "Tex");
    // Width and height differ, so a mix-up of the two would show in the size checks below.
    engine::Texture2D(4, 2, Color::red).SavePNG(root / "resources" / "Tex" / "Dot.png");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it. The JSON names the same picture in two ways, as a plain path and
    // with the "resource:" prefix.
    std::ofstream(root / "resources" / "Mat" / "Glass.json")
        << R"({"type": "Material", "shader": "Lit/Transparent", "color": [0.5, 0.8, 1, 0.4],
              "mainTexture": "Tex/Dot", "textures": [{"name": "_DetailTex", "value": "resource:Tex/Dot"}],
              "floats": [{"name": "_Glossiness", "value": 0.9}], "renderQueue": 3100})";
    std::ofstream(root / "resources" / "Tex" / "Dot_Sliced.json")
        << R"({"type": "Sprite", "texture": "Tex/Dot", "border": [1, 0, 1, 0], "pixelsPerUnit": 50})";
    // The assets root is shared by all loading, so the old one is kept and put back at the end.
    const auto old = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(root);
    // Paths are relative to the "resources" folder and have no extension.
    auto* m = engine::Resources::Load<Material>("Mat/Glass");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shaderName(), "Lit/Transparent");
    EXPECT_EQ(m->color(), Color(0.5f, 0.8f, 1.0f, 0.4f));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.9f);
    EXPECT_EQ(m->renderQueue(), 3100);
    auto* dot = engine::Resources::Load<engine::Texture2D>("Tex/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 4);
    // The pixel in the far corner of the 4 × 2 picture.
    EXPECT_EQ(dot->GetPixel(3, 1), Color::red);
    // Both ways of naming the picture must lead to the one cached texture, so pointers are
    // compared and not pixels.
    EXPECT_EQ(m->mainTexture(), dot);
    EXPECT_EQ(m->GetTexture("_DetailTex"), dot);
    // A PNG loads as a sprite of the whole picture sharing the cached texture,
    // and a sprite asset names its texture by path.
    auto* whole = engine::Resources::Load<engine::Sprite>("Tex/Dot");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->texture(), dot);
    // The rect is in pixels and covers the whole picture.
    EXPECT_EQ(whole->rect(), engine::Rect(0, 0, 4, 2));
    auto* sliced = engine::Resources::Load<engine::Sprite>("Tex/Dot_Sliced");
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(sliced->texture(), dot);
    EXPECT_EQ(sliced->border(), engine::Vector4(1, 0, 1, 0));
    EXPECT_FLOAT_EQ(sliced->pixelsPerUnit(), 50.0f);
    // The root is put back before the folder is deleted, so it does not point at a folder that is
    // gone.
    engine::Resources::SetAssetsRoot(old);
    std::filesystem::remove_all(root);
}

TEST_F(RenderMaterial, DrawListSortsOpaqueFrontToBackAndTransparentBackToFront) {
    auto backend = std::make_shared<engine::NullRenderBackend>(true);
    engine::RenderSystem::SetBackend(backend);
    auto* cam = engine::GameObject::Create("cam");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    Material opaque("Standard"), glass("Unlit/Transparent");
    // Neither rising nor falling, so a sorted draw list cannot come from the order of creation.
    // Seen from z = -10 the depths are 14, 11 and 12.5: opaque should come out as 11, 12.5, 14 and
    // glass as 14, 12.5, 11.
    const float depths[] = {4.0f, 1.0f, 2.5f};
    for (float z : depths) {
        auto* o = Renderer("opaque");
        o->transform()->SetPosition({0, 0, z});
        o->SetSharedMaterial(&opaque);
        auto* t = Renderer("glass");
        t->transform()->SetPosition({0, 0.5f, z});
        t->SetSharedMaterial(&glass);
    }
    Frame();
    const auto& f = engine::RenderSystem::Get().lastFrame();
    ASSERT_GE(f.passes.size(), 1u);
    const auto& p = f.passes[0];
    // Three opaque and three glass cubes, one draw each; the index firstDraw + 3 below relies on
    // this count.
    ASSERT_EQ(p.drawCount, 6u);
    std::vector<float> opaqueDepths, glassDepths;
    for (uint32_t i = p.firstDraw; i < p.firstDraw + p.drawCount; ++i)
        (f.draws[i].queue < 2500 ? opaqueDepths : glassDepths).push_back(f.draws[i].depth);
    EXPECT_TRUE(std::is_sorted(opaqueDepths.begin(), opaqueDepths.end()));
    // Rising when read from the back means falling from the front, so the farthest glass is drawn
    // first.
    EXPECT_TRUE(std::is_sorted(glassDepths.rbegin(), glassDepths.rend()));
    // The third and fourth draws are the last opaque one and the first glass one.
    EXPECT_LT(f.draws[p.firstDraw + 2].queue, f.draws[p.firstDraw + 3].queue);  // opaque before transparent
}

}  // namespace
