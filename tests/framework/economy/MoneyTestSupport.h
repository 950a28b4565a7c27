#pragma once
// Coins kept in a real preference store: a UI world (canvas, event system)
// whose store is a file in a scratch folder, so a test can reload the scene
// and reopen the store as the next launch would, and read back what was
// committed rather than what the managers hold in memory.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Resources.h"
#include "engine/platform/PlatformTestSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/FrameworkUITestSupport.h"
#include "framework/economy/MoneyManager.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/UserDataManager.h"

namespace moneytest {

class MoneyTest : public fwtest::FrameworkUITest {
protected:
    void SetUp() override {
        FrameworkUITest::SetUp();
        engine::PlayerPrefs::UseStoreAt(folder_.path().string());
        Lumetta::IOUtility::EncryptedPrefs::ResetDamageReports();
        ForgetUsers();
    }
    void TearDown() override {
        ForgetUsers();
        FrameworkUITest::TearDown();
    }
    // The user record is a settings asset: a loaded one keeps its record in
    // the resource cache, so both go.
    static void ForgetUsers() {
        engine::Resources::UnloadAll();
        Lumetta::UserDataManager::ForgetInstance();
    }

    static Tavrin::MoneyManager* Money() { return Tavrin::MoneyManager::Instance(); }

    // The balance as stored, read from the store's entry.
    static int64_t StoredBalance() {
        using Lumetta::UserDataManager;
        std::optional<UserDataManager::UserData> stored =
            Lumetta::IOUtility::EncryptedPrefs::LoadEncryptedObject<UserDataManager::UserData>(
                UserDataManager::UserDataKey);
        if (!stored) return 0;
        for (const auto& coin : stored->VirtualCoins)
            if (coin.key == Tavrin::MoneyManager::Key) return coin.current;
        return 0;
    }
    // A balance saved before the scene starts.
    static void SaveBalance(int64_t amount) {
        Lumetta::UserDataManager::Instance()->EarnVirtualCoin(Tavrin::MoneyManager::Key, amount);
    }

    // The next launch after a kill: every scene object gone, the store read
    // again from its file (nothing was shut down cleanly), managers made anew.
    void Relaunch() {
        engine::Runtime::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
        engine::PlayerPrefs::UseStoreAt(folder_.path().string());
        Lumetta::IOUtility::EncryptedPrefs::ResetDamageReports();
        ForgetUsers();
        BuildCanvas();
    }

private:
    platform_test::TempFolder folder_;
};

}  // namespace moneytest
