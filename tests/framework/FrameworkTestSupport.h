#pragma once
// A clean world per test, frames at the headless rate, and a scratch assets
// folder for tests that load resources.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace fwtest {

constexpr float kFrame = 1.0f / 60.0f;

class FrameworkTest : public ::testing::Test {
protected:
    // Loaded resources go too: settings objects (the consent manager's answer
    // among them) are cached there and would carry one test's state into the next.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Resources::UnloadAll();
        engine::Time::SetTimeScale(1.0f);
        if (!assets_.empty()) {
            engine::Resources::SetAssetsRoot({});
            std::filesystem::remove_all(assets_);
        }
    }
    static void Frames(int n = 1, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(dt);
    }
    // Switches resources to a fresh folder of this test's own.
    void UseScratchAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets_ = std::filesystem::temp_directory_path() /
                  (std::string("ds-fw-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_ / "resources");
        std::filesystem::create_directories(assets_ / "templates");
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(assets_);
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = assets_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path assets_;
};

}  // namespace fwtest
