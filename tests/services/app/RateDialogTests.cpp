/*
 * Checks when the app may ask for a rating and what each answer does. RateManager decides whether
 * to show the dialog and stores the state, the score and the time of the last change; RateDialog
 * turns presses on its stars into a score and reports it. Four or five stars open the store page
 * and fewer open a feedback mail, which the tests read from a recorder in place of a real opener.
 * The clock is set by hand to cross the waiting times.
 */
#include "services/app/RateManager.h"

#include <gtest/gtest.h>

#include <string>

#include "ServicesFlowTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "services/app/RateDialog.h"
#include "services/app/RateStar.h"

namespace {

using Lumetta::RateDialog;
using Lumetta::RateManager;
using Lumetta::RateStar;
using State = RateManager::RateState;

// The shipped dialog template and rate settings.
class RateDialogTest : public servicestest::ServicesFlowTest {
protected:
    // The base fixture comes first, since the assets root set here replaces whatever it chose. The
    // manager and the list of opened addresses are static, so both are cleared before and after
    // each test.
    void SetUp() override {
        ServicesFlowTest::SetUp();
        engine::Resources::SetAssetsRoot(std::string(DS_SOURCE_DIR) + "/assets");
        RateManager::ForgetInstance();
        engine::UrlOpener::UseRecorder();
        engine::UrlOpener::ClearOpened();
    }
    void TearDown() override {
        RateManager::ForgetInstance();
        engine::UrlOpener::ClearOpened();
        ServicesFlowTest::TearDown();
    }
    static RateManager& Rate() { return *RateManager::Instance(); }
    // Shows the dialog and waits out the tap guard.
    RateDialog& OpenDialog() {
        EXPECT_TRUE(Rate().ShowRateDialog());
        RateDialog* d = Rate().Dialog();
        EXPECT_NE(d, nullptr);
        // Forty frames outlast the time in which a new dialog ignores taps; IsAvailable confirms
        // it, so later presses count.
        Frames(40);
        EXPECT_TRUE(d->IsAvailable());
        return *d;
    }
    static std::vector<bool> Lit(const RateDialog& d) {
        std::vector<bool> lit;
        for (const auto& s : d.Stars()) lit.push_back(s->isOn());
        return lit;
    }
};

TEST_F(RateDialogTest, EachStarCountTakesItsRouteAndARatingIsFinal) {
    const std::string mail =
        "mailto:feedback+com.dropstrike.game@dropstrike.example?subject=Dropstrike%281.0.0%29%20Feedback"
        "&body=Please%20tell%20us%20what%20you%20didn%27t%20like%3A%20";
    const std::string store = "https://play.google.com/store/apps/details?id=com.dropstrike.game";
    // The routes change between three and four stars, and all five counts are tried so that both
    // sides of that limit are covered.
    const struct {
        int stars;
        std::string opened;
    } routes[] = {{1, mail}, {2, mail}, {3, mail}, {4, store}, {5, store}};
    for (const auto& route : routes) {
        SCOPED_TRACE(route.stars);
        // The round before ended as Rated, which is final, so without a reset the dialog would not
        // open again.
        Rate().ResetData();
        engine::UrlOpener::ClearOpened();
        RateDialog& dialog = OpenDialog();
        ASSERT_EQ(dialog.Stars().size(), 5u);
        // Stars are numbered from 0 and scores from 1: a route of 4 presses star 3 and gives a
        // score of 4.
        dialog.OnStarDown(route.stars - 1);
        dialog.OnStarUp(route.stars - 1);
        ASSERT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{route.opened});
        EXPECT_EQ(Rate().data.State, State::Rated);
        EXPECT_EQ(Rate().RateScore(), route.stars);
        // The dialog is gone one frame after the rating, so the reference must not be used past
        // this point.
        Frames(1);
        EXPECT_EQ(Rate().Dialog(), nullptr);
        // Years later, and after a relaunch, it never asks again.
        SetNow(2031, 1, 1, 9, 0, 0);
        RateManager::ForgetInstance();
        Relaunch();
        EXPECT_FALSE(Rate().ShowRateDialog());
        SetNow(2026, 3, 10, 9, 0, 0);
    }
}

TEST_F(RateDialogTest, AndroidOpensTheStoreAppsPage) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    OpenDialog().OnStarDown(4);
    Rate().Dialog()->OnStarUp(4);
    EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{"market://details?id=com.dropstrike.game"});
}

TEST_F(RateDialogTest, APostponementWaitsTwelveHoursAndARefusalAYear) {
    RateDialog& dialog = OpenDialog();
    dialog.PostponeToRate();
    EXPECT_EQ(Rate().data.State, State::Unrated);
    EXPECT_EQ(Rate().CountToShow(), 1);
    Frames(1);
    // One second short of twelve hours is still refused; 21:00:00 itself is allowed.
    SetNow(2026, 3, 10, 20, 59, 59);
    EXPECT_FALSE(Rate().ShowRateDialog());
    SetNow(2026, 3, 10, 21, 0, 0);
    EXPECT_TRUE(Rate().CanShow());

    // The refusal is stamped with the clock as it stands, 21:00 on 10 March 2026, so the same hour
    // one year later is the first time tried that must pass.
    Rate().SetState(State::Refusal, 0);
    SetNow(2027, 3, 9, 20, 59, 59);
    EXPECT_FALSE(Rate().CanShow());
    SetNow(2027, 3, 10, 21, 0, 0);
    EXPECT_TRUE(Rate().CanShow());
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
}

TEST_F(RateDialogTest, TapsBeforeTheGuardAreIgnoredAndDraggingLightsTheStarsUnderTheFinger) {
    ASSERT_TRUE(Rate().ShowRateDialog());
    RateDialog& dialog = *Rate().Dialog();
    EXPECT_EQ(Lit(dialog), std::vector<bool>(5, false));
    // Both calls fall within the guard time, so neither the postponement count nor the score may
    // move.
    dialog.PostponeToRate();
    dialog.OnStarDown(2);
    EXPECT_EQ(Rate().CountToShow(), 0);
    EXPECT_EQ(dialog.RateScore(), 0);
    Frames(40);

    dialog.OnStarEnter(3);  // hovering without a press lights nothing
    EXPECT_EQ(dialog.RateScore(), 0);
    dialog.OnStarDown(1);
    dialog.OnStarEnter(3);
    // Entering star 3 lights stars 0 to 3, and going back to star 0 puts out the ones above it.
    EXPECT_EQ(Lit(dialog), (std::vector<bool>{true, true, true, true, false}));
    dialog.OnStarEnter(0);
    EXPECT_EQ(Lit(dialog), (std::vector<bool>{true, false, false, false, false}));
    dialog.OnStarEnter(2);
    dialog.OnStarUp(1);  // the release goes to the pressed star; the score is what is lit
    EXPECT_EQ(Rate().RateScore(), 3);
    EXPECT_EQ(RateStar::PopScaleAt(0.0f), 1.1f);
    // The extra size falls from 0.1 to 0.025 at half time, not to 0.05 as on a straight line: 0.1
    // times 0.5 squared, so the pop shrinks fast and settles slowly.
    EXPECT_FLOAT_EQ(RateStar::PopScaleAt(0.25f), 1.025f);
    EXPECT_EQ(RateStar::PopScaleAt(0.5f), 1.0f);
}

TEST_F(RateDialogTest, AnUnreadableStoredTimeCountsAsNoTimeAndIsLogged) {
    RateManager::RateData stored;
    stored.State = State::Unrated;
    stored.CountToShow = 2;
    stored.changedStateDateTime = "2026-03-10T08:00:00+09:00";
    // Saved before the first call of Rate() in this test, so the manager finds it when it is made.
    ASSERT_TRUE(Lumetta::IOUtility::EncryptedPrefs::SaveEncryptedObject("RateData", stored));
    engine::LogCapture log;
    // Taken at face value the stored time lies within the twelve hours and would forbid the
    // dialog. The rest of the record is still used, as the count of 2 shows.
    EXPECT_TRUE(Rate().CanShow());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not readable and counts as no time"));
    EXPECT_EQ(Rate().CountToShow(), 2);
}

TEST_F(RateDialogTest, AMissingTemplateFailsWithItsMessages) {
    Rate().rateDialogPrefab = "ui/NoSuchDialog";
    engine::LogCapture log;
    EXPECT_FALSE(Rate().IsValid());
    EXPECT_TRUE(log.Contains("RateManager: RateDialogPrefab must not be NULL."));
    EXPECT_FALSE(Rate().ShowRateDialog());
}

}  // namespace
