/*
 * Loads the templates under gimmicks/force from the source tree's assets and checks how they are
 * wired, without running a frame. The fixture unloads resources around each test and moves the
 * asset root, and Load turns error-level log entries into test failures. The tests then look up
 * components on the loaded template itself, not on a copy, and check references, trigger flags and
 * the axes along which a push goes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gimmicks/AirRange.h"
#include "game/gimmicks/BounceBlock.h"
#include "game/gimmicks/KeyCannonObj.h"
#include "game/gimmicks/PuncherObj.h"
#include "game/gimmicks/SliderSping.h"
#include "game/gimmicks/SpringObj.h"
#include "game/gimmicks/WindEffect.h"
#include "game/ropes/AirRope.h"
#include "game/stages/StageTestSupport.h"

namespace {

// The shipped gimmick templates, read as the game reads them: every part a
// gimmick reaches for must be wired to the right object.
class ForceTemplate : public gametest::GameTest {
protected:
    // Resources are unloaded before the root is set, so that a template loaded earlier under
    // another root is not mistaken for the one in the source tree.
    void SetUp() override {
        GameTest::SetUp();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
    }
    // The loaded templates and the asset root outlast a single test, so both are put back here for
    // whichever test runs next in the same binary.
    void TearDown() override {
        GameTest::TearDown();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }

    // The capture is alive during the load, so an error logged on the way fails the test even when
    // a template comes back. EXPECT does not stop the test, and the pointer is returned as it
    // came, null included.
    static engine::GameObject* Load(const std::string& name) {
        engine::LogCapture log;
        engine::GameObject* tpl = engine::Resources::LoadTemplate("gimmicks/force/" + name);
        for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
        return tpl;
    }
};

}  // namespace

TEST_F(ForceTemplate, SpringsReachTheirCoilFrameAndSlider) {
    // An ASSERT that fails leaves the whole test, so trouble in Spring also skips SliderSpring;
    // the trace tells which of the two was being read.
    for (const char* name : {"Spring", "SliderSpring"}) {
        SCOPED_TRACE(name);
        engine::GameObject* tpl = Load(name);
        ASSERT_NE(tpl, nullptr);
        auto* spring = tpl->GetComponentInChildren<Spring>(true);
        ASSERT_NE(spring, nullptr);
        ASSERT_TRUE(spring->springModel);
        EXPECT_NE(spring->springModel->gameObject(), spring->gameObject()) << "the coil squashes, not the pad";
        EXPECT_NE(spring->GetComponent<engine::Collider>(), nullptr) << "the pad is what bodies land on";
        auto* frame = tpl->GetComponentInChildren<SpringObj>(true);
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->standList.empty());
        for (const auto& stand : frame->standList) EXPECT_TRUE(stand);
        EXPECT_TRUE(frame->springRenderer);
    }
    auto* sliding = Load("SliderSpring")->GetComponentInChildren<SliderSping>(true);
    ASSERT_NE(sliding, nullptr);
    ASSERT_TRUE(sliding->sliderObj);
    // Forces and contacts do not move a kinematic body, so a body landing on the spring cannot
    // shove the slider off its course.
    auto* body = sliding->sliderObj->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(ForceTemplate, PuncherGloveFacesAlongTheArm) {
    engine::GameObject* tpl = Load("Puncher");
    ASSERT_NE(tpl, nullptr);
    auto* puncher = tpl->GetComponent<PuncherObj>();
    ASSERT_NE(puncher, nullptr);
    ASSERT_TRUE(puncher->gloveObj);
    ASSERT_TRUE(puncher->springObj);
    EXPECT_TRUE(puncher->stand);
    EXPECT_FALSE(puncher->springRenderers.empty());
    for (const auto& r : puncher->springRenderers) EXPECT_TRUE(r);
    engine::Transform* glove = puncher->gloveObj->transform();
    EXPECT_NEAR(glove->localPosition().x, PuncherObj::kArmLength, 1e-4f);
    // The push goes where the arm stretches: the glove's forward and the arm's z are the puncher's x.
    EXPECT_NEAR(glove->forward().x, 1.0f, 1e-4f);
    // A forward vector has length one, so checking x alone is enough: with x within 1e-4 of 1, y
    // and z together can be at most about 0.014.
    EXPECT_NEAR(puncher->springObj->transform()->forward().x, 1.0f, 1e-4f);
}

TEST_F(ForceTemplate, ZonesAndCannonsHaveTheirParts) {
    auto* wind = Load("Wind")->GetComponent<WindEffect>();
    ASSERT_NE(wind, nullptr);
    auto* windBox = wind->GetComponent<engine::Collider>();
    ASSERT_NE(windBox, nullptr);
    EXPECT_TRUE(windBox->isTrigger());

    engine::GameObject* air = Load("AirRange");
    ASSERT_NE(air, nullptr);
    auto* zone = air->GetComponentInChildren<AirRange>(true);
    ASSERT_NE(zone, nullptr);
    // The cast gives null for an unset reference as well as for a rope of another type, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<AirRope*>(zone->myRope.get()), nullptr);
    EXPECT_FALSE(zone->myRope->hangTargetTrans) << "nothing hangs until the zone catches";
    ASSERT_NE(zone->GetComponent<engine::Collider>(), nullptr);
    EXPECT_TRUE(zone->GetComponent<engine::Collider>()->isTrigger());

    EXPECT_NE(Load("BounceBlock")->GetComponent<BounceBlock>(), nullptr);

    for (const char* name : {"Cannon", "RhythmCannon", "KeyCannon"}) {
        SCOPED_TRACE(name);
        engine::GameObject* tpl = Load(name);
        ASSERT_NE(tpl, nullptr);
        // KeyCannon goes through the same lookup as the plain cannons, so its component must also
        // be reachable as a CannonObj.
        auto* cannon = tpl->GetComponent<CannonObj>();
        ASSERT_NE(cannon, nullptr);
        auto* pool = tpl->GetComponent<Tavrin::Spawner>();
        ASSERT_NE(pool, nullptr) << "a cannon fires from a pool on its own object";
        ASSERT_NE(pool->Template(), nullptr);
        EXPECT_NE(pool->Template()->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_GT(cannon->power, 0);
    }
    auto* keys = Load("KeyCannon")->GetComponent<KeyCannonObj>();
    ASSERT_TRUE(keys->keySpawner);
    // The key cannon has two pools, one on its own object and one for keys. If both references led
    // to the same pool, shots and keys would be drawn from one template.
    EXPECT_NE(keys->keySpawner.get(), keys->GetComponent<Tavrin::Spawner>());
    ASSERT_NE(keys->keySpawner->Template(), nullptr);
    EXPECT_NE(keys->keySpawner->Template()->GetComponent<engine::Rigidbody>(), nullptr) << "a key flies as a body";
}
