/*
 * Loads the shipped templates from the source tree and plays them as the game would: a rope is
 * instantiated, given a hook and a weight, built, and then cut by a scripted touch stroke. World
 * points are projected through a camera into pixels, written as script text keyed by frame number,
 * and fed through the input layer to a FixCutter. The hook and the weight must be in place before
 * CreateNode, and the script must be installed before the frames it names are played.
 */
#include "RopeTestSupport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/ScriptInputSource.h"
#include "engine/render/Camera.h"
#include "framework/input/TapUtility.h"
#include "game/ropes/FixCutter.h"

using engine::Vector3;

namespace {

// The shipped templates, read as the game reads them.
class RopeTemplates : public ropetest::RopeWorld {
protected:
    // The base class resets the runtime first. Resources are unloaded before the root changes, so
    // that templates are read afresh from the source tree's assets.
    void SetUp() override {
        RopeWorld::SetUp();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
    }
    // The input source, tap mode and assets root are static and outlive the fixture, so a later
    // test would inherit them if they were not put back. The world goes before the templates its
    // objects were made from.
    void TearDown() override {
        engine::Input::Reset();
        Tavrin::TapUtility::SetMode(Tavrin::TapUtility::Mode::Platform);
        RopeWorld::TearDown();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }

    // A rope object from its template, hooked at `hook`, holding `body`.
    static BaseRope* RopeFrom(const char* path, const Vector3& hook, engine::Transform* body) {
        engine::GameObject* tpl = engine::Resources::LoadTemplate(path);
        if (!tpl) return nullptr;
        engine::GameObject* go = engine::Object::Instantiate(tpl);
        go->transform()->SetPosition(hook);
        auto* rope = go->GetComponent<BaseRope>();
        // Nothing is built yet: the number of links follows from the distance between hook and
        // body, so the caller runs CreateNode once both are placed.
        rope->hangTargetTrans.Reset(body);
        return rope;
    }

    // Frames with the input layer stepped as the game's runner steps it.
    static void PlayFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // Input is stepped before the frame that reads it, under the frame number current at
            // that moment. With a count of f at the start, n frames therefore cover script frames
            // f to f + n - 1.
            engine::Input::BeginFrame(engine::Time::frameCount());
            engine::Runtime::Get().Frame(ropetest::kFrame);
        }
    }
};

}  // namespace

TEST_F(RopeTemplates, EveryTemplateReads) {
    const char* paths[] = {"ropes/RopeLink",       "ropes/Rope3D",          "ropes/SwingRope3D",
                           "ropes/AutoSwingRope3D", "ropes/AirRope",         "ropes/DirectRope3D",
                           "ropes/InstantRope3D",  "ropes/BothObjRope",     "ropes/Hook",
                           "bodies/Ball",          "bodies/MiniBall",       "bodies/HangWeight",
                           "bodies/ToggleObj",     "bodies/Car",            "furniture/Block",
                           "furniture/Floor",      "furniture/Pillar",      "furniture/Box",
                           "furniture/Roller",     "furniture/SwitchButton", "furniture/DisappearWall",
                           "furniture/Stopper",    "furniture/Seesaw",
                           "ropes/CutEffect",      "bodies/CollisionEffect", "bodies/NormalCollisionEffect",
                           "ropes/CuttingLine"};
    // Capturing starts before the first load, so a template that loads but logs an error fails as
    // well.
    engine::LogCapture log;
    for (const char* path : paths) EXPECT_NE(engine::Resources::LoadTemplate(path), nullptr) << path;
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(RopeTemplates, SwitchingCuttingOffMidStrokeAbandonsIt) {
    engine::GameObject* weight = engine::Object::Instantiate(engine::Resources::LoadTemplate("bodies/HangWeight"));
    weight->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* body = weight->GetComponent<HangTarget3D>();
    RopeFrom("ropes/Rope3D", {0.0f, 10.0f, 0.0f}, weight->transform())->CreateNode();
    auto* cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    // Set back along z and facing the plane z = 0, where the rope hangs and the stroke is drawn.
    cameraGo->transform()->SetPosition({0.0f, 1.0f, -34.0f});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    auto* cutter = engine::GameObject::Create("Cutter")->AddComponent<FixCutter>();

    const Vector3 a = camera->WorldToScreenPoint({-4.0f, 6.3f, 0.0f});
    const Vector3 b = camera->WorldToScreenPoint({4.0f, 6.3f, 0.0f});
    const auto px = [](float v) { return std::to_string(static_cast<int>(v)); };
    // Script frames are absolute, so they are offset from the current count. The touch goes down
    // at f + 2, moves at f + 5 and lifts at f + 9.
    const int64_t f = engine::Time::frameCount();
    const std::string text = std::to_string(f + 2) + " down " + px(a.x) + " " + px(a.y) + "\n" +
                             std::to_string(f + 5) + " move " + px(b.x) + " " + px(b.y) + "\n" +
                             std::to_string(f + 9) + " up " + px(b.x) + " " + px(b.y) + "\n";
    auto script = engine::InputScript::Parse(text, "stroke");
    ASSERT_TRUE(script);
    engine::Input::SetSource(std::make_shared<engine::ScriptInputSource>(std::move(*script)));
    Tavrin::TapUtility::SetMode(Tavrin::TapUtility::Mode::Touch);

    // Covers f to f + 6: the finger is down and has moved across the rope, but the lift at f + 9
    // is still to come.
    PlayFrames(7);
    ASSERT_TRUE(cutter->IsStroking());
    cutter->UpdateCutState(false);  // a room panel opens
    EXPECT_FALSE(cutter->IsStroking());
    cutter->UpdateCutState(true);   // and closes before the finger lifts
    // Covers f + 7 to f + 12, so the lift arrives with cutting switched on again. A stroke that
    // had merely been paused would cut here; the weight still hanging shows that it was dropped.
    PlayFrames(6);
    EXPECT_TRUE(body->IsHang());
}

TEST_F(RopeTemplates, ShippedRopeHoldsAWeightAndAScriptedStrokeCutsIt) {
    engine::GameObject* weightTpl = engine::Resources::LoadTemplate("bodies/HangWeight");
    ASSERT_NE(weightTpl, nullptr);
    engine::GameObject* weight = engine::Object::Instantiate(weightTpl);
    weight->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    auto* body = weight->GetComponent<HangTarget3D>();
    BaseRope* rope = RopeFrom("ropes/Rope3D", {0.0f, 10.0f, 0.0f}, weight->transform());
    ASSERT_NE(rope, nullptr);
    rope->CreateNode();
    // The hook at 10 and the weight at 2 are 8 units apart, which gives eight links.
    ASSERT_EQ(Links(*rope).size(), 8u);
    // The links' world radius comes from the template's scale.
    const auto* sphere = Links(*rope)[0]->gameObject()->GetComponent<engine::SphereCollider>();
    EXPECT_NEAR(sphere->radius() * Links(*rope)[0]->lossyScale().x, 0.38f, 1e-4f);

    auto* cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->transform()->SetPosition({0.0f, 1.0f, -34.0f});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    auto* cutter = engine::GameObject::Create("Cutter")->AddComponent<FixCutter>();
    ASSERT_NE(cutter, nullptr);

    // One second of simulation, to show that the rope carries the weight before anything touches
    // it.
    PlayFrames(60);
    EXPECT_TRUE(body->IsHang());
    // A horizontal stroke across the chain halfway down, in screen pixels.
    const Vector3 a = camera->WorldToScreenPoint({-4.0f, 6.3f, 0.0f});
    const Vector3 b = camera->WorldToScreenPoint({4.0f, 6.3f, 0.0f});
    const auto px = [](float v) { return std::to_string(static_cast<int>(v)); };
    const int64_t f = engine::Time::frameCount();
    // Same stroke as in the test above, but lifted at f + 7 and with cutting left on throughout.
    const std::string text = std::to_string(f + 2) + " down " + px(a.x) + " " + px(a.y) + "\n" +
                             std::to_string(f + 5) + " move " + px(b.x) + " " + px(b.y) + "\n" +
                             std::to_string(f + 7) + " up " + px(b.x) + " " + px(b.y) + "\n";
    std::string error;
    auto script = engine::InputScript::Parse(text, "stroke", &error);
    ASSERT_TRUE(script) << error;
    engine::Input::SetSource(std::make_shared<engine::ScriptInputSource>(std::move(*script)));
    Tavrin::TapUtility::SetMode(Tavrin::TapUtility::Mode::Touch);

    // Covers f to f + 5, so the move across the chain has been played but not the lift. The weight
    // must still hang: the cut comes with the release, not with the crossing.
    PlayFrames(6);
    EXPECT_TRUE(cutter->IsStroking());
    EXPECT_TRUE(body->IsHang());
    // Covers f + 6 to f + 9, which takes in the lift at f + 7.
    PlayFrames(4);
    EXPECT_FALSE(cutter->IsStroking());
    EXPECT_FALSE(body->IsHang());
    // A cut at link i keeps the i nodes above it, so even a cut at the last link, index 7, leaves
    // fewer than eight.
    EXPECT_LT(rope->NodeList().size(), 8u);
    const float y = weight->transform()->position().y;
    // Half a second of falling. At a gravity of 9.81 that is about 1.2 units from rest, so the
    // rope must really have let go to pass 1.
    PlayFrames(30);
    EXPECT_LT(weight->transform()->position().y, y - 1.0f);
}
