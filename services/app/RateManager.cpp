/*
 * Decides whether the rating dialog may appear, shows it, and records the user's answer. SetState
 * stamps each answer with the time and saves it; CanShow later measures the wait from that stamp.
 * Init loads the stored record into data and has to run before CanShow can take earlier answers
 * into account.
 */
#include "services/app/RateManager.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/EncryptedPrefs.h"
#include "services/app/RateDialog.h"

ENGINE_REGISTER_TYPE(Lumetta::RateManager)

namespace Lumetta {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;
using IOUtility::EncryptedPrefs;

void RateManager::Fields(engine::FieldVisitor& v) {
    v("rateDialogPrefab", rateDialogPrefab);
    v("titleLabelText", titleLabelText);
    v("intervalOnPostponed", intervalOnPostponed);
    v("intervalOnRefused", intervalOnRefused);
}

void RateManager::Init() {
    // A repeated call must not reload, as that would replace the record in memory.
    if (isInitialized) return;
    isInitialized = true;
    LoadData();
}

void RateManager::LoadData() {
    std::optional<RateData> stored = EncryptedPrefs::LoadEncryptedObject<RateData>(RateDataKey);
    // When nothing can be loaded, the record starts from its defaults.
    data = stored ? *stored : RateData();
}

bool RateManager::SaveData() const { return EncryptedPrefs::SaveEncryptedObject(RateDataKey, data); }

// Clears both the stored copy and the one in memory; otherwise the next SetState would write the
// old counts back.
void RateManager::ResetData() {
    EncryptedPrefs::DeleteEncryptedKey(RateDataKey);
    EncryptedPrefs::Save();
    data = RateData();
}

bool RateManager::CanShow() const {
    // Rated is final: no wait brings the dialog back short of ResetData.
    if (data.State == RateState::Rated) return false;
    // A time that does not read back counts as never, so the wait has passed.
    const std::optional<LocalDateTime> changed = LocalDateTime::Parse(data.changedStateDateTime);
    if (!changed || changed->IsMinValue()) return true;
    // Every state other than Refusal uses the postponed interval.
    const ConfigTimeSpan& wait = data.State == RateState::Refusal ? intervalOnRefused : intervalOnPostponed;
    const int64_t passed = LocalDateTime::Now().TotalSeconds() - changed->TotalSeconds();
    // The limit is inclusive: with a wait of 86400 seconds, 86399 passed is too early and 86400 is
    // enough. If the clock was set back, the difference is negative and the wait goes on.
    return static_cast<double>(passed) >= static_cast<double>(wait.ToTotalSeconds());
}

bool RateManager::ShowRateDialog() {
    if (!CanShow()) return false;
    const engine::GameObject* tpl = engine::Resources::LoadTemplate(rateDialogPrefab);
    engine::GameObject* copy = tpl ? engine::Object::Instantiate(tpl) : nullptr;
    RateDialog* made = copy ? copy->GetComponent<RateDialog>() : nullptr;
    // Covers a missing template, a failed copy and a copy without the component. In the last case
    // the copy is destroyed, or it would linger in the scene.
    if (!made) {
        if (copy) engine::Object::Destroy(copy);
        engine::Log::Warning("RateManager: the rate dialog template " + rateDialogPrefab +
                             (tpl ? " has no RateDialog" : " is missing"));
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::FailToShowRateDialogKey());
        return false;
    }
    copy->SetActive(true);
    dialog.Reset(made);
    made->Show(titleLabelText);
    return true;
}

void RateManager::SetState(RateState state, int32_t score) {
    data.State = state;
    data.RateScore = score;
    // Counts recorded answers; ShowRateDialog does not touch it.
    data.CountToShow += 1;
    // Uses the form CanShow parses, and restarts the wait whatever the new state is.
    data.changedStateDateTime = LocalDateTime::Now().ToText();
    // A score of zero or less is stored but sends no event.
    if (score > 0) AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PostRateScoreKey(), score);
    SaveData();
}

}  // namespace Lumetta
