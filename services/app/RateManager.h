#pragma once
// The store-rating request: whether the rating dialog may show (never again
// after a rating; after a postponement or a refusal only once the waiting
// time has passed), the dialog made from its template, and the outcome kept
// as the enciphered record "RateData". A settings asset
// ("Settings/RateManager"). Main thread only.
//
// Four or five stars open the store page, fewer a new e-mail to the feedback
// address; both links are settings and go through the platform's URL opener.

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "services/app/ConfigTimeSpan.h"
#include "services/app/LocalDateTime.h"
#include "services/app/SettingsObject.h"

namespace Lumetta {

class RateDialog;

class RateManager final : public SettingsObject<RateManager> {
public:
    static constexpr const char* RateDataKey = "RateData";

    enum class RateState : int32_t { Unrated = 0, Rated = 1, Refusal = 2 };

    struct RateData {
        RateState State = RateState::Unrated;
        int32_t RateScore = 0;
        int32_t CountToShow = 0;
        std::string changedStateDateTime = LocalDateTime::MinValue().ToText();

        void Fields(engine::FieldVisitor& v) {
            v("State", State);
            v("RateScore", RateScore);
            v("CountToShow", CountToShow);
            v("changedStateDateTime", changedStateDateTime);
        }
    };

    static constexpr int32_t DefaultAppStoreId = 0;
    static constexpr int32_t StorePageFromScore = 4;

    // Designer-set. The dialog template, under assets/templates.
    std::string rateDialogPrefab = "ui/RateDialog";
    std::string titleLabelText = "Like our game?";
    ConfigTimeSpan intervalOnPostponed = ConfigTimeSpan::CreateFromTotalHours(12);
    ConfigTimeSpan intervalOnRefused = ConfigTimeSpan::CreateFromTotalDays(365);
    // Tested on iOS only.
    int32_t appStoreId = DefaultAppStoreId;
    // Kept for a native dialog; the star dialog does not use them.
    std::string rateLabelText = "Rate now";
    std::string refuseLabelText = "No, thanks";
    std::string postponeLabelText = "Remind me later";
    // The feedback address, "{0}" taking the app's identifier.
    std::string emailAddressTemplate = "feedback+{0}@dropstrike.example";
    // The store page, "{0}" taking the app's identifier: the store app's
    // link on Android, the web page elsewhere.
    std::string reviewPageLink = "market://details?id={0}";
    std::string reviewPageWebLink = "https://play.google.com/store/apps/details?id={0}";
    std::string mailSubject = "{0}({1}) Feedback";
    std::string mailBody = "Please tell us what you didn't like: ";

    // Set at Init from the template.
    std::string emailAdress;
    RateData data;

    void Fields(engine::FieldVisitor& v) override;
    // Once: reads the record.
    void Init() override;

    // Shows the dialog when the record allows it; false when it does not or
    // when the dialog cannot be made.
    bool ShowRateDialog();
    // Whether the record allows a dialog now.
    bool CanShow() const;
    void SetState(RateState state, int32_t score);
    void Postpone() { SetState(RateState::Unrated, 0); }
    // Records the rating; 4 or more open the store page, fewer the mailer.
    void Rate(int32_t score);
    void OpenReviewPage();
    // Subject and body are percent-encoded so the link stays well formed.
    void OpenMailer(const std::string& subject, const std::string& body);
    // Logs what is wrong with the settings; false then.
    bool IsValid() const;

    int32_t CountToShow() const { return data.CountToShow; }
    int32_t RateScore() const { return data.RateScore; }
    void LoadData();
    bool SaveData() const;
    void ResetData();

    RateDialog* Dialog() const { return dialog.get(); }

private:
    engine::Ref<RateDialog> dialog;
};

}  // namespace Lumetta

ENGINE_ENUM_NAMES(Lumetta::RateManager::RateState, {"Unrated", 0}, {"Rated", 1}, {"Refusal", 2})
