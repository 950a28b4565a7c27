#pragma once
// A clean world, an in-memory preference store and a scratch data folder per
// test, so saved values and records of one test never reach another.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/FrameworkTestSupport.h"
#include "services/app/DataPath.h"
#include "services/app/StageScoreManager.h"

namespace gametest {

class GameTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        fwtest::FrameworkTest::SetUp();
        engine::Physics::ResetSettings();
        // The project's layers (assets/ProjectSettings.json).
        const char* layers[] = {"Rope", "Block", "StageObject", "SoftBox", "TransparentToRope", "Target", "UIObj"};
        for (int i = 0; i < 7; ++i) engine::LayerMask::SetLayerName(8 + i, layers[i]);
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferenceStore>());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   (std::string("ds-stage-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dataDir_);
        engine::DataFolder::SetOverride(dataDir_.string());
        Lumetta::Storages::AppDataPath::ClearCache();
        Lumetta::StageScoreManager::ResetInstances();
    }
    void TearDown() override {
        fwtest::FrameworkTest::TearDown();
        engine::Physics::ResetSettings();
        engine::LayerMask::ResetNames();
        engine::PlayerPrefs::SetStore(nullptr);
        Lumetta::StageScoreManager::ResetInstances();
        Lumetta::Storages::AppDataPath::ClearCache();
        engine::DataFolder::ClearOverride();
        std::filesystem::remove_all(dataDir_);
    }

    std::filesystem::path dataDir_;

    // An object in the template store: never live, only copied.
    static engine::GameObject* MakeTemplate(const std::string& name) {
        engine::Runtime& r = engine::Runtime::Get();
        return r.CreateGameObject(name, &r.templateStore());
    }

    // Adds T to a new object while it is inactive, lets fill set its fields,
    // then activates it so its at-creation hook sees them.
    template <class T, class Fill>
    static T* Place(const std::string& name, Fill&& fill) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        fill(*component);
        go->SetActive(true);
        return component;
    }
};

}  // namespace gametest
