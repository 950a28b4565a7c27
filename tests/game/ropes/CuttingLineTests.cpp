#include "RopeTestSupport.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "game/ropes/CuttingLine.h"

namespace {

// The shipped stroke template, checked for what it leaves drawn.
class CuttingLineShown : public ropetest::RopeWorld {
protected:
    void SetUp() override {
        RopeWorld::SetUp();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
        engine::GameObject* tpl = engine::Resources::LoadTemplate("ropes/CuttingLine");
        ASSERT_NE(tpl, nullptr);
        root = engine::Object::Instantiate(tpl);
        line = root->GetComponent<CuttingLine>();
        ASSERT_NE(line, nullptr);
        Frames(2);
    }
    void TearDown() override {
        RopeWorld::TearDown();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }

    // Names of the images still drawn; the scissors' own image is clear, so its blades are what shows.
    std::string Drawn() const {
        std::string out;
        for (engine::Image* image : root->GetComponentsInChildren<engine::Image>())
            if (image->enabled()) out += image->gameObject()->name() + " ";
        return out;
    }

    engine::GameObject* root = nullptr;
    CuttingLine* line = nullptr;
};

}  // namespace

TEST_F(CuttingLineShown, NothingIsDrawnBeforeTheFirstStroke) { EXPECT_EQ(Drawn(), ""); }

TEST_F(CuttingLineShown, StrokeShowsTheBladesAndMarker) {
    line->OnStartCutting({300.0f, 900.0f});
    const std::string drawn = Drawn();
    for (const char* part : {"UpBlade", "DownBlade", "EndPoint"})
        EXPECT_NE(drawn.find(part), std::string::npos) << part << " in '" << drawn << "'";
}

TEST_F(CuttingLineShown, ATapLeavesNothingBehind) {
    line->OnStartCutting({540.0f, 960.0f});
    Frames(3);
    line->OnEndCutting();
    EXPECT_EQ(Drawn(), "");
    Frames(30);
    EXPECT_EQ(Drawn(), "");
}

TEST_F(CuttingLineShown, AStrokeHidesOnceItsSnipAnimationEnds) {
    line->OnStartCutting({200.0f, 900.0f});
    Frames(2);
    line->UpdateEndPoint({800.0f, 900.0f});
    Frames(2);
    line->OnEndCutting();
    Frames(1);
    // The blades stay for the snip, the marker goes at once.
    EXPECT_NE(Drawn().find("UpBlade"), std::string::npos);
    EXPECT_EQ(Drawn().find("EndPoint"), std::string::npos);
    Frames(30);
    EXPECT_EQ(Drawn(), "");

    // And the next stroke brings the blades back.
    line->OnStartCutting({200.0f, 900.0f});
    EXPECT_NE(Drawn().find("DownBlade"), std::string::npos);
}
