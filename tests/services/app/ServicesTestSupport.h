#pragma once
// A clean world per test for the services layer: a scratch data folder that
// holds the preference store and the object storages, and a fresh runtime.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PlatformTestSupport.h"
#include "services/app/DataPath.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/KeyValueStore.h"
#include "services/app/MainThreadActionContainer.h"
#include "services/app/ObjectStorage.h"

namespace servicestest {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        Lumetta::MainThreadActionContainer::DiscardPending();
        engine::DataFolder::SetOverride(DataDir());
        ResetStorages();
        engine::PlayerPrefs::UseStoreAt(DataDir());
    }
    void TearDown() override {
        engine::Runtime::Reset();
        Lumetta::MainThreadActionContainer::DiscardPending();
        ResetStorages();
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PreferenceStore>());
        engine::DataFolder::ClearOverride();
    }

    static void ResetStorages() {
        Lumetta::Storages::KeyValueStore::ResetRepo();
        Lumetta::Storages::ObjectStorage::ResetDefault();
        Lumetta::Storages::AppDataPath::ClearCache();
        Lumetta::IOUtility::EncryptedPrefs::ResetDamageReports();
    }

    // Opens the store again from its file, as the next launch would.
    void Relaunch() {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::PlayerPrefs::UseStoreAt(DataDir());
        ResetStorages();
    }

    std::string DataDir() const { return dir / "data"; }
    std::string PrefsFile() const { return dir / "data/prefs.json"; }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(1.0f / 60.0f);
    }

    platform_test::TempFolder dir;
};

}  // namespace servicestest
