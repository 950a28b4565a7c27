#pragma once
// What the ball and the pin skin managers share: their designer-set tables,
// the current choice and the unlock records, all saved through the encrypted
// preference store. Self supplies its keys:
//   static constexpr const char* SkinKey;        current choice ("Skin", "Pin")
//   static constexpr const char* RecordPrefix;   colour records ("Skin_", "Pin_")
//   static constexpr GroupType FirstGroup;       group of the first-run choice
//   const SkinTable* RecordTable(GroupType) const;  where a new record looks its skin up
//
// Colour records are keyed by skin id alone, so ids must be unique across the
// two groups of one manager (the asset validator checks the tables).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"
#include "game/skins/SkinData.h"
#include "game/skins/SkinSaveData.h"
#include "game/skins/SkinTable.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/InGameItemLogger.h"

template <class Self>
class SkinDataManagerBase : public Tavrin::SingletonComponent<Self> {
    using Prefs = Lumetta::IOUtility::EncryptedPrefs;

public:
    void Fields(engine::FieldVisitor& v) override {
        Tavrin::SingletonComponent<Self>::Fields(v);
        v("skinTableList", skinTableList);
        v("DefaultUnlockSkinKeys", DefaultUnlockSkinKeys);
    }

    void Awake() override {
        // A second manager in the scene steps aside.
        if (!this->CheckInstance()) return;
        this->SetParent(Tavrin::GameStructureType::Manager);
        Load();
    }

    // The unlock flag's key: group number, "_", skin name.
    static std::string UnlockKey(GroupType type, const std::string& skinName) {
        return std::to_string(static_cast<int>(type)) + "_" + skinName;
    }
    static std::string RecordKey(int32_t skinId) { return std::string(Self::RecordPrefix) + std::to_string(skinId); }

    void Load() {
        if (currentSkinData_) return;
        currentSkinData_ = Prefs::LoadEncryptedObject<SkinData>(Self::SkinKey);
        if (!currentSkinData_) {
            currentSkinData_ = SkinData(Self::FirstGroup, 0, 0);
            Prefs::SaveEncryptedObject(Self::SkinKey, *currentSkinData_);
        }
        currentSkinSaveData_ = Prefs::LoadEncryptedObject<SkinSaveData>(RecordKey(currentSkinData_->skinId));
        if (currentSkinSaveData_) return;
        const SkinInfo* info = GetCurrentSkinInfo();
        if (!info) {
            engine::Log::Warning(this->name() + ": no skin " + std::to_string(currentSkinData_->skinId) +
                                 " in the tables of its group");
            return;
        }
        currentSkinSaveData_ = SkinSaveData(info->id, info->ColorCount(), IsDefaultUnlock(info->name));
        Prefs::SaveEncryptedObject(RecordKey(info->id), *currentSkinSaveData_);
    }

    const SkinInfo* GetCurrentSkinInfo() {
        if (!currentSkinData_) Load();
        if (!currentSkinData_) return nullptr;
        return GetInfo(currentSkinData_->groupType, currentSkinData_->skinId);
    }

    // The model template of the current skin and colour (colour clamped to
    // the skin's last one); null when the table or skin is missing.
    engine::GameObject* GetCurrentSkin() {
        const SkinInfo* info = GetCurrentSkinInfo();
        return info ? info->GetColor(currentSkinData_->colorId) : nullptr;
    }

    // The skin with that id in the first table of that group, or null.
    const SkinInfo* GetInfo(GroupType type, int32_t skinId) const {
        const SkinTable* table = FindTable(type);
        return table ? table->GetInfo(skinId) : nullptr;
    }

    bool IsDefaultUnlock(const std::string& uniqueKey) const {
        for (const std::string& name : DefaultUnlockSkinKeys)
            if (name == uniqueKey) return true;
        return false;
    }
    bool IsUnlocked(const std::string& key, const std::string& skinName) const {
        return Prefs::LoadEncryptedBool(key, IsDefaultUnlock(skinName));
    }
    // False when already unlocked (or the store refused the flag).
    bool Unlock(const std::string& key, const std::string& skinName) {
        if (IsUnlocked(key, skinName)) return false;
        if (!Prefs::SaveEncryptedBool(key, true)) return false;
        Lumetta::Analytics::InGameItemLogger::Instance().GetSkin(key);
        return true;
    }
    bool Unlock(GroupType type, const std::string& skinName) { return Unlock(UnlockKey(type, skinName), skinName); }

    // False when data is the current choice already; otherwise it becomes
    // the current choice and is saved.
    bool UpdateCurrentSkin(const SkinData& data) {
        if (currentSkinData_ && *currentSkinData_ == data) return false;
        currentSkinData_ = data;
        Prefs::SaveEncryptedObject(Self::SkinKey, data);
        return true;
    }

    // The colour record of a skin: the saved one (padded with locked colours
    // up to the skin's colour count and saved again), else a fresh one kept
    // in memory; null for a skin that does not exist. Also becomes the
    // current record.
    const SkinSaveData* LoadSkinSaveData(GroupType type, int32_t skinId, const std::string& /*key*/,
                                         const std::string& skinName) {
        std::optional<SkinSaveData> record = Prefs::LoadEncryptedObject<SkinSaveData>(RecordKey(skinId));
        if (record) {
            const SkinInfo* info = GetInfo(type, skinId);
            if (info && static_cast<int32_t>(record->unlockList.size()) < info->ColorCount()) {
                record->unlockList.resize(static_cast<size_t>(info->ColorCount()), false);
                Prefs::SaveEncryptedObject(RecordKey(skinId), *record);
            }
        } else {
            const SkinTable* table = self().RecordTable(type);
            const SkinInfo* info = table ? table->GetInfo(skinId) : nullptr;
            if (info) record = SkinSaveData(info->id, info->ColorCount(), IsDefaultUnlock(skinName));
        }
        currentSkinSaveData_ = std::move(record);
        return currentSkinSaveData_ ? &*currentSkinSaveData_ : nullptr;
    }

    // Unlocks one colour and saves the record; null when the skin does not
    // exist or the colour was unlocked already (then nothing changes).
    const SkinSaveData* UnlockNewColor(GroupType type, int32_t skinId, const std::string& skinName,
                                       int32_t colorId) {
        if (colorId < 0) return nullptr;
        std::optional<SkinSaveData> record = Prefs::LoadEncryptedObject<SkinSaveData>(RecordKey(skinId));
        if (!record) {
            const SkinInfo* info = GetInfo(type, skinId);
            if (!info) return nullptr;
            record = SkinSaveData(info->id, info->ColorCount(), IsDefaultUnlock(skinName));
        }
        if (static_cast<size_t>(colorId) >= record->unlockList.size())
            record->unlockList.resize(static_cast<size_t>(colorId) + 1, false);
        if (record->unlockList[static_cast<size_t>(colorId)]) return nullptr;
        record->unlockList[static_cast<size_t>(colorId)] = true;
        Prefs::SaveEncryptedObject(RecordKey(skinId), *record);
        Lumetta::Analytics::InGameItemLogger::Instance().GetSkin("NewColor_" + std::to_string(skinId) + "_" +
                                                      std::to_string(colorId));
        currentSkinSaveData_ = std::move(record);
        return &*currentSkinSaveData_;
    }

    bool HasLookingColor() const { return currentSkinSaveData_ && currentSkinSaveData_->HasLockedColor(); }

    const std::optional<SkinData>& CurrentSkinData() const { return currentSkinData_; }
    const std::optional<SkinSaveData>& CurrentSkinSaveData() const { return currentSkinSaveData_; }

    // Designer-set.
    std::vector<engine::Ref<SkinTable>> skinTableList;
    std::vector<std::string> DefaultUnlockSkinKeys;

protected:
    SkinDataManagerBase() { this->SetFrameHooks(0); }

    const SkinTable* FindTable(GroupType type) const {
        for (const auto& table : skinTableList)
            if (table && table->groupType == type) return table.get();
        return nullptr;
    }
    const SkinTable* TableAt(size_t index) const {
        return index < skinTableList.size() ? skinTableList[index].get() : nullptr;
    }

    // A random locked skin of the table at tableIndex: start anywhere, visit
    // each skin once, wrapping; null when all are unlocked.
    const SkinInfo* GetNotUnlockSkinAt(size_t tableIndex) const {
        const SkinTable* table = TableAt(tableIndex);
        if (!table || table->skinList.empty()) return nullptr;
        const int count = static_cast<int>(table->skinList.size());
        const int start = engine::Random::Range(0, count);
        for (int i = 0; i < count; ++i) {
            const SkinInfo& info = table->skinList[static_cast<size_t>((start + i) % count)];
            if (!IsUnlocked(UnlockKey(table->groupType, info.name), info.name)) return &info;
        }
        return nullptr;
    }

private:
    const Self& self() const { return static_cast<const Self&>(*this); }

    std::optional<SkinData> currentSkinData_;
    std::optional<SkinSaveData> currentSkinSaveData_;
};
