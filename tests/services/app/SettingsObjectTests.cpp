/*
 * Checks how a settings object is read from a JSON asset named after its class and then kept. A
 * probe type with a number, a time span and a counter of its own set-up calls plays the settings
 * class. The fixture turns the asset root to a scratch folder and forgets the instance around each
 * test, so what a test writes, or leaves out, decides what Instance() gives back.
 */
#include "services/app/SettingsObject.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ServicesTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Files.h"
#include "services/app/ConfigTimeSpan.h"

namespace servicestest {

class ProbeSettings final : public Lumetta::SettingsObject<ProbeSettings> {
public:
    int level = 1;
    Lumetta::ConfigTimeSpan interval = Lumetta::ConfigTimeSpan::CreateFromTotalSeconds(1);
    int initCount = 0;

    // The strings are the keys the asset JSON has to use.
    void Fields(engine::FieldVisitor& v) override {
        v("level", level);
        v("interval", interval);
    }
    // Counts per object, so a value of 1 shows that this very object was set up once.
    void Init() override {
        ++initCount;
        isInitialized = true;
    }
};

}  // namespace servicestest

ENGINE_REGISTER_TYPE(servicestest::ProbeSettings)

namespace {

using servicestest::ProbeSettings;

class ServicesSettingsObjectTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        original_ = engine::Resources::AssetsRoot();
        engine::Resources::SetAssetsRoot(dir / "assets");
        // The instance is static and would otherwise carry over from one test to the next.
        ProbeSettings::ForgetInstance();
    }
    void TearDown() override {
        ProbeSettings::ForgetInstance();
        engine::Resources::SetAssetsRoot(original_);
        ServicesTest::TearDown();
    }
    void WriteAsset(const std::string& json) {
        // This is the asset root, then "resources/", then GetResourcesPath(), then ".json".
        engine::Files::CreateDirectory(dir / "assets/resources/Settings");
        ASSERT_TRUE(engine::Files::WriteAllText(dir / "assets/resources/Settings/ProbeSettings.json", json));
    }
    std::filesystem::path original_;
};

TEST_F(ServicesSettingsObjectTest, TheAssetIsFoundByClassNameAndInitialisedOnce) {
    EXPECT_EQ(ProbeSettings::GetResourcesPath(), "Settings/ProbeSettings");
    WriteAsset(R"({"level": 7, "interval": {"unit": "Hours", "value": 12}})");
    ASSERT_TRUE(ProbeSettings::Exists());

    ProbeSettings* settings = ProbeSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->level, 7);
    EXPECT_EQ(settings->interval, Lumetta::ConfigTimeSpan::CreateFromTotalHours(12));
    EXPECT_TRUE(settings->IsInitialized());
    EXPECT_EQ(ProbeSettings::Instance(), settings);
    EXPECT_EQ(settings->initCount, 1);
}

TEST_F(ServicesSettingsObjectTest, AMissingAssetBecomesOneWithDefaultValues) {
    EXPECT_FALSE(ProbeSettings::Exists());
    ProbeSettings* settings = ProbeSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->level, 1);
    EXPECT_EQ(settings->initCount, 1);
    EXPECT_EQ(ProbeSettings::Instance(), settings);
}

TEST_F(ServicesSettingsObjectTest, AnUnloadedAssetIsLoadedAndInitialisedAgain) {
    WriteAsset(R"({"level": 3})");
    ProbeSettings* first = ProbeSettings::Instance();
    EXPECT_EQ(first->level, 3);
    // Drops the loaded asset, so the next Instance() reads the rewritten file; `first` is not used
    // after this.
    engine::Resources::UnloadAll();
    WriteAsset(R"({"level": 4})");
    ProbeSettings* second = ProbeSettings::Instance();
    EXPECT_EQ(second->level, 4);
    // 1 and not 2, because the reloaded object is a new one whose counter began at 0.
    EXPECT_EQ(second->initCount, 1);
}

}  // namespace
