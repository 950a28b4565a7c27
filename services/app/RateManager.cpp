/*
 * Whether the player may be asked to rate is decided here, and the answer becomes saved state plus
 * a store page or a mail. Init loads the stored record into data, which the other methods share.
 * ShowRateDialog asks CanShow and makes the dialog, which later calls back into Rate or SetState.
 * SetState stamps the time from which the next CanShow measures its wait, so Init has to run
 * before either.
 */
#include "services/app/RateManager.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/EncryptedPrefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/UrlOpener.h"
#include "services/app/RateDialog.h"
#include "services/app/TextFormat.h"

namespace Lumetta {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;
using IOUtility::EncryptedPrefs;

void RateManager::Fields(engine::FieldVisitor& v) {
    v("rateDialogPrefab", rateDialogPrefab);
    v("titleLabelText", titleLabelText);
    v("intervalOnPostponed", intervalOnPostponed);
    v("intervalOnRefused", intervalOnRefused);
    v("appStoreId", appStoreId);
    v("rateLabelText", rateLabelText);
    v("refuseLabelText", refuseLabelText);
    v("postponeLabelText", postponeLabelText);
    v("emailAddressTemplate", emailAddressTemplate);
    v("reviewPageLink", reviewPageLink);
    v("reviewPageWebLink", reviewPageWebLink);
    v("mailSubject", mailSubject);
    v("mailBody", mailBody);
}

void RateManager::Init() {
    // A second call must not reload, or it would replace the data in memory with the stored copy.
    if (isInitialized) return;
    isInitialized = true;
    LoadData();
    // OpenMailer uses this address as it stands, so no mail can be addressed before Init has run.
    emailAdress = TextFormat::Format(emailAddressTemplate, {engine::Application::identifier()});
}

// Looks at the template without making a copy of it, and stops at the first problem found. The
// store id matters on iPhone only; elsewhere the default one passes.
bool RateManager::IsValid() const {
    const engine::GameObject* tpl = engine::Resources::LoadTemplate(rateDialogPrefab);
    if (!tpl) {
        engine::Log::Error("RateManager: RateDialogPrefab must not be NULL.");
        return false;
    }
    if (!tpl->GetComponent<RateDialog>()) {
        engine::Log::Error("RateManager: RateDialogPrefab must have a RateDialog component.");
        return false;
    }
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer && appStoreId == DefaultAppStoreId) {
        engine::Log::Error("RateManager: You must set a vaild App ID in AppStore.");
        return false;
    }
    return true;
}

void RateManager::Rate(int32_t score) {
    // Saved before the store or mail app opens, because this app may then go to the background and
    // be ended there.
    SetState(RateState::Rated, score);
    // The limit itself belongs to the store side: a score equal to StorePageFromScore opens the
    // review page, one below it opens the mail.
    if (score >= StorePageFromScore) {
        OpenReviewPage();
    } else {
        OpenMailer(TextFormat::Format(mailSubject, {engine::Application::productName(), engine::Application::version()}),
                   mailBody);
    }
}

void RateManager::OpenReviewPage() {
    const bool android = engine::Application::platform() == engine::RuntimePlatform::Android;
    // Every platform other than Android gets the web link. Both templates are filled with the
    // application identifier.
    engine::UrlOpener::Open(
        TextFormat::Format(android ? reviewPageLink : reviewPageWebLink, {engine::Application::identifier()}));
}

void RateManager::OpenMailer(const std::string& subject, const std::string& body) {
    // Subject and body are escaped, as a plain "&" or "#" in them would end the field early and
    // lose the rest of the text.
    engine::UrlOpener::Open("mailto:" + emailAdress + "?subject=" + engine::HttpRequest::EscapeQueryValue(subject) +
                            "&body=" + engine::HttpRequest::EscapeQueryValue(body));
}

void RateManager::LoadData() {
    std::optional<RateData> stored = EncryptedPrefs::LoadEncryptedObject<RateData>(RateDataKey);
    // With nothing stored the record starts from its defaults, which is the normal case at a first
    // launch.
    data = stored ? *stored : RateData();
    if (!LocalDateTime::Parse(data.changedStateDateTime)) {
        // Written by another build or damaged: no time, so no wait holds the dialog back.
        engine::Log::Warning("RateManager: the stored time '" + data.changedStateDateTime +
                             "' of RateData is not readable and counts as no time");
        // Mended in memory only; the stored record keeps the unreadable time until the next
        // SetState saves.
        data.changedStateDateTime = LocalDateTime::MinValue().ToText();
    }
}

bool RateManager::SaveData() const { return EncryptedPrefs::SaveEncryptedObject(RateDataKey, data); }

void RateManager::ResetData() {
    EncryptedPrefs::DeleteEncryptedKey(RateDataKey);
    EncryptedPrefs::Save();
    // The copy in memory has to go too, or the next SetState would write the old count back,
    // raised by one.
    data = RateData();
}

bool RateManager::CanShow() const {
    // Rated is final: no wait brings the dialog back until ResetData.
    if (data.State == RateState::Rated) return false;
    // A time that does not read back counts as never, so the wait has passed.
    const std::optional<LocalDateTime> changed = LocalDateTime::Parse(data.changedStateDateTime);
    if (!changed || changed->IsMinValue()) return true;
    // Refusal has a wait of its own; the other states that get here share the postponed one.
    const ConfigTimeSpan& wait = data.State == RateState::Refusal ? intervalOnRefused : intervalOnPostponed;
    // With a wait of one day, a postponement at 10:00:00 gives 86399 at 09:59:59 the next day,
    // which is too early, and 86400 a second later, which is enough. If the device clock is set
    // back, the difference turns negative and the dialog waits longer.
    const int64_t passed = LocalDateTime::Now().TotalSeconds() - changed->TotalSeconds();
    return static_cast<double>(passed) >= static_cast<double>(wait.ToTotalSeconds());
}

bool RateManager::ShowRateDialog() {
    if (!CanShow()) {
        engine::Log::Info("RateManager: the rate dialog waits (" + engine::EnumName(data.State) + ")");
        return false;
    }
    const engine::GameObject* tpl = engine::Resources::LoadTemplate(rateDialogPrefab);
    engine::GameObject* copy = tpl ? engine::Object::Instantiate(tpl) : nullptr;
    RateDialog* made = copy ? copy->GetComponent<RateDialog>() : nullptr;
    // Null stands for a missing template, a failed copy or a copy without the component. In the
    // last case the copy is destroyed so that no dead screen stays in the scene. The stored state
    // is left alone, so a later call may try again.
    if (!made) {
        if (copy) engine::Object::Destroy(copy);
        engine::Log::Warning("RateManager: the rate dialog template " + rateDialogPrefab +
                             (tpl ? " has no RateDialog" : " is missing"));
        AnalyticsManager::Instance().SendEvent(DefaultEventKeys::FailToShowRateDialogKey());
        return false;
    }
    copy->SetActive(true);
    // Showing changes nothing in data; the record moves on only when the player answers.
    dialog.Reset(made);
    made->Show(TextFormat::Translate(titleLabelText));
    engine::Log::Info("RateManager: the rate dialog is shown");
    return true;
}

void RateManager::SetState(RateState state, int32_t score) {
    data.State = state;
    data.RateScore = score;
    // Counts state changes, so an answer or a postponement raises it and a mere showing does not.
    data.CountToShow += 1;
    data.changedStateDateTime = LocalDateTime::Now().ToText();
    // A postponement passes 0 and so sends no score event.
    if (score > 0) AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PostRateScoreKey(), score);
    // Comes last so that state, score, count and time are stored together.
    SaveData();
}

}  // namespace Lumetta
