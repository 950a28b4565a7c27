#pragma once
// A clean world, an in-memory preference store and a scratch data folder per
// test, so saved values and records of one test never reach another.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/FrameworkTestSupport.h"
#include "services/app/DataPath.h"
#include "game/skins/PinSkinDataManager.h"
#include "game/skins/SkinDataManager.h"
#include "game/stages/LevelTable.h"
#include "game/stages/ThisStageManager.h"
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

// Shipped stage templates, read as the game reads them and played as a
// one-stage level with the default skins.
class ShippedStageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        GameTest::TearDown();
        table_.reset();
        skins_.clear();
        engine::Resources::UnloadAll();
        engine::Resources::SetAssetsRoot({});
    }

    // The default ball and pin skins, as the scene's skin managers give them.
    void WearDefaultSkins() {
        auto table = [&](GroupType group, const char* name, const char* path) {
            auto t = std::make_unique<SkinTable>();
            t->groupType = group;
            SkinInfo info;
            info.name = name;
            info.skins.emplace_back(engine::Resources::LoadTemplate(path));
            t->skinList.push_back(info);
            skins_.push_back(std::move(t));
            return skins_.back().get();
        };
        SkinTable* balls = table(GroupType::Skin, "DefaultBall", "skins/Skin/DefaultBall_Red");
        SkinTable* pins = table(GroupType::Pin, "DefaultPin", "skins/Pin/DefaultPin_White");
        Place<SkinDataManager>("SkinDataManager", [&](SkinDataManager& m) { m.skinTableList = {balls}; });
        Place<PinSkinDataManager>("PinSkinDataManager", [&](PinSkinDataManager& m) { m.skinTableList = {pins}; });
    }

    // The stage in play of a one-stage level built from templates/stages/<path>.
    Stage* Play(const std::string& path) {
        WearDefaultSkins();
        engine::GameObject* tpl = engine::Resources::LoadTemplate("stages/" + path);
        if (!tpl) return nullptr;
        table_ = std::make_unique<LevelTable>();
        LevelInfo row(1, 1);
        row.stageList.emplace_back(tpl);
        table_->levelInfoList().push_back(row);
        auto* manager = Place<ThisStageManager>("ThisStageManager", [&](ThisStageManager& m) {
            m.normalLevelTable = table_.get();
        });
        manager->CreateStage();
        return manager->CurrentStage();
    }

    std::unique_ptr<LevelTable> table_;
    std::vector<std::unique_ptr<SkinTable>> skins_;
};

}  // namespace gametest
