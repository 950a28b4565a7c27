// The soft box demo stage read as the game reads it, sliced by a scripted
// stroke through the cutter.

#include "SoftBoxTestSupport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/ScriptInputSource.h"
#include "engine/render/Camera.h"
#include "framework/input/TapUtility.h"
#include "game/ropes/FixCutter.h"
#include "game/stages/Stage.h"

using engine::Vector3;

namespace {

// Loads the shipped soft box stage and box template from the assets folder and checks them in a
// running world. The stage test turns two world points into a touch script, the input source plays
// it frame by frame to the cutter, and physics decides where the sliced halves go. Asset root,
// input source and tap mode are shared state, so set-up and tear-down bracket each test with them.
// Scripted input needs PlayFrames, which begins an input frame before each runtime frame.
class SoftBoxStage : public softboxtest::SoftBoxWorld {
protected:
    // Cached assets are dropped before the root changes, so nothing loaded under another root is
    // reused.
    void SetUp() override {
        SoftBoxWorld::SetUp();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
    }
    // Undoes the script and the touch mode, which would otherwise carry over into the next test.
    void TearDown() override {
        engine::Input::Reset();
        Tavrin::TapUtility::SetMode(Tavrin::TapUtility::Mode::Platform);
        SoftBoxWorld::TearDown();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }
    static void PlayFrames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame(engine::Time::frameCount());
            engine::Runtime::Get().Frame(ropetest::kFrame);
        }
    }
    // Finger down at world point a, along to b, up at b.
    static void ScriptStroke(const engine::Camera& camera, const Vector3& a, const Vector3& b) {
        const Vector3 p = camera.WorldToScreenPoint(a);
        const Vector3 q = camera.WorldToScreenPoint(b);
        const auto px = [](float v) { return std::to_string(static_cast<int>(v)); };
        const int64_t f = engine::Time::frameCount();
        // Script times are absolute frame numbers, hence the offsets from the current one: called
        // at frame 30, this gives down at 32, move at 35 and up at 37, so the caller must play at
        // least eight frames.
        const std::string text = std::to_string(f + 2) + " down " + px(p.x) + " " + px(p.y) + "\n" +
                                 std::to_string(f + 5) + " move " + px(q.x) + " " + px(q.y) + "\n" +
                                 std::to_string(f + 7) + " up " + px(q.x) + " " + px(q.y) + "\n";
        std::string error;
        auto script = engine::InputScript::Parse(text, "stroke", &error);
        ASSERT_TRUE(script) << error;
        engine::Input::SetSource(std::make_shared<engine::ScriptInputSource>(std::move(*script)));
        Tavrin::TapUtility::SetMode(Tavrin::TapUtility::Mode::Touch);
    }
};

}  // namespace

TEST_F(SoftBoxStage, AStrokeAcrossTheLidSlicesItAndBothHalvesDropThroughTheGap) {
    engine::GameObject* tpl = engine::Resources::LoadTemplate("stages/gimmicks/SoftBox");
    ASSERT_NE(tpl, nullptr);
    auto* stage = engine::Object::Instantiate(tpl)->GetComponent<Stage>();
    ASSERT_NE(stage, nullptr);
    stage->Prepare();
    auto* cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetPosition({0.0f, 1.0f, -34.0f});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    engine::GameObject::Create("Cutter")->AddComponent<FixCutter>();

    // Lets the lid settle and carries it past the 0.2 s after start in which a box refuses a cut.
    PlayFrames(30);
    const auto boxes = engine::FindObjectsOfType<SoftBox>();
    ASSERT_EQ(boxes.size(), 1u);
    // A Ref turns false once its object is destroyed, which is how the test sees below that the
    // cut lid is gone.
    engine::Ref<SoftBox> lid(boxes[0]);
    EXPECT_NEAR(lid->transform()->position().y, 0.0f, 0.05f);  // resting on the ledges
    auto* ball = stage->GetComponentInChildren<HangTarget3D>();
    ASSERT_NE(ball, nullptr);

    // A vertical stroke through the lid's middle, below the ball's rope.
    ScriptStroke(*camera, {0.0f, 2.5f, 0.0f}, {0.0f, -2.5f, 0.0f});
    PlayFrames(10);
    EXPECT_FALSE(lid);
    EXPECT_EQ(CountNamed("cut obj"), 2);
    EXPECT_TRUE(ball->IsHang());  // the stroke passed below the rope

    // Resting on one ledge each by a sliver, the halves tip into the gap.
    PlayFrames(120);
    // Pieces start at the position of the box they came from, here about y = 0, so getting below
    // -3 takes a real fall, not just a tilt.
    for (SoftBox* half : engine::FindObjectsOfType<SoftBox>()) EXPECT_LT(half->transform()->position().y, -3.0f);
}

TEST_F(SoftBoxStage, TheShippedSoftBoxCollidesByItsMesh) {
    engine::GameObject* tpl = engine::Resources::LoadTemplate("gimmicks/softbox/SoftBox");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* go = engine::Object::Instantiate(tpl);
    go->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    auto* collider = go->GetComponent<engine::MeshCollider>();
    // Equal counts show that the collider took over the drawn mesh's vertices instead of a simpler
    // hull or box.
    EXPECT_EQ(collider->vertices().size(), go->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices().size());
    EXPECT_NEAR(collider->bounds().extents.x, 1.5f, 0.02f);
    EXPECT_EQ(go->layer(), engine::LayerMask::NameToLayer("SoftBox"));
}
