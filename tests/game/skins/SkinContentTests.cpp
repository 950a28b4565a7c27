// The shipped skin tables and models, read as the garage reads them: enough
// skins on every page, every skin in colours a player can tell apart, ball
// models the size of the ball, pin models with their pin variants.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ropes/BallModel.h"
#include "game/skins/ShopPin.h"
#include "game/skins/ShopSkin.h"
#include "game/skins/SkinTable.h"
#include "game/stages/StageTestSupport.h"

namespace {

using gametest::GameTest;

// A minimum, not an exact count: a table may list more than nine skins and still pass.
constexpr size_t kSkinsPerPage = 9;

class SkinContent : public GameTest {
protected:
    // The cache is emptied before the root moves to the source tree's assets, so that a table
    // loaded by an earlier test cannot answer for the shipped one.
    void SetUp() override {
        GameTest::SetUp();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
    }
    // Undoes SetUp: the shipped assets are unloaded and the root is reset, so that later tests do
    // not read them by accident.
    void TearDown() override {
        GameTest::TearDown();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }
    // The colours of a model's parts, in drawing order.
    static std::vector<engine::Color> Colours(engine::GameObject* model) {
        std::vector<engine::Color> colours;
        // A renderer without a material still adds an entry, so that the same index means the same
        // part in every colour of a skin.
        for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true))
            colours.push_back(r->sharedMaterial() ? r->sharedMaterial()->color() : engine::Color::clear);
        return colours;
    }
    // Sums the channel differences and ignores alpha. For channels from 0 to 1 the result runs
    // from 0 to 3: (1, 0, 0) against (0.5, 0.2, 0) gives 0.7.
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    // Two colours of one skin share a shape; they look different when some
    // part differs clearly (a white eye with another iris is another colour).
    static float Difference(const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
        // Models with different part counts start at 3, the largest distance two colours can have,
        // and so count as different whatever their parts look like.
        float most = a.size() == b.size() ? 0.0f : 3.0f;
        // The largest part difference is kept, not the sum, so many barely visible changes do not
        // add up to a distinct colour.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, Distance(a[i], b[i]));
        return most;
    }
};

// The ball flag picks which half of the model checks runs: ball parts and scale, or pin variants.
struct PageCase {
    const char* table;
    GroupType group;
    bool ball;
};

class SkinContentPage : public SkinContent, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SkinContentPage, EveryPageHasNineSkinsInDistinctColours) {
    const PageCase c = GetParam();
    auto* table = engine::Resources::Load<SkinTable>(c.table);
    ASSERT_NE(table, nullptr) << c.table;
    EXPECT_EQ(table->groupType, c.group);
    EXPECT_GE(table->skinList.size(), kSkinsPerPage);
    for (const SkinInfo& info : table->skinList) {
        ASSERT_GE(info.ColorCount(), 2) << info.name << " needs a second colour";
        std::vector<std::vector<engine::Color>> colours;
        for (const auto& ref : info.skins) {
            engine::GameObject* model = ref.get();
            ASSERT_NE(model, nullptr) << info.name;
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test: a skin "Star" accepts "Star_1" but not "BigStar_1".
            EXPECT_EQ(model->name().rfind(info.name + "_", 0), 0u) << model->name() << " is not a colour of " << info.name;
            if (c.ball) {
                auto* skin = model->GetComponent<ShopSkin>();
                ASSERT_NE(skin, nullptr) << model->name();
                // The lookup by ShopSkin could also return a ShopPin, so a pin model listed in a
                // ball table is caught here.
                EXPECT_EQ(dynamic_cast<ShopPin*>(skin), nullptr) << model->name();
                EXPECT_NE(model->GetComponent<BallModel>(), nullptr) << model->name();
                ASSERT_NE(model->GetComponent<engine::MeshFilter>(), nullptr) << model->name();
                // A unit sphere: the ball's size comes from the ball, not the skin.
                EXPECT_EQ(model->transform()->localScale(), engine::Vector3::one) << model->name();
            } else {
                auto* pin = model->GetComponent<ShopPin>();
                ASSERT_NE(pin, nullptr) << model->name();
                // Has to stop the test on failure, because the loop below indexes the first three
                // variants.
                ASSERT_GE(pin->pinList.size(), 3u) << model->name();
                for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(pin->pinList[i]) << model->name() << " variant " << i;
            }
            const std::vector<engine::Color> colour = Colours(model);
            // A first colour without renderers has nothing to be compared with and would otherwise
            // pass unnoticed.
            ASSERT_FALSE(colour.empty()) << model->name() << " draws nothing";
            // Each model is compared with the earlier colours of its own skin only, so three
            // colours make three comparisons, and two different skins may share a colour.
            for (const auto& other : colours)
                EXPECT_GT(Difference(colour, other), 0.3f) << model->name() << " looks like another colour of " << info.name;
            colours.push_back(colour);
        }
    }
}

// Each group appears once, so the group names serve as unique test names.
INSTANTIATE_TEST_SUITE_P(Pages, SkinContentPage,
                         ::testing::Values(PageCase{"Tables/Skins/SkinTable", GroupType::Skin, true},
                                           PageCase{"Tables/Skins/Skin2Table", GroupType::Skin2, true},
                                           PageCase{"Tables/Skins/PinTable", GroupType::Pin, false},
                                           PageCase{"Tables/Skins/Pin2Table", GroupType::Pin2, false}),
                         [](const auto& info) { return std::string(engine::EnumName(info.param.group)); });

}  // namespace
