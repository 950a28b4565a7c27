/*
 * Checks the two notification back ends against made-up times handed to Schedule and Poll, so no
 * test waits for the real clock. The desktop service is closed and reopened on one folder to show
 * that its schedule is read back from disk, and is given a cut-off file to show how loading copes.
 * The file back end is judged by the exact text it leaves, one line per event in call order.
 */
#include "engine/platform/DesktopNotificationService.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FileNotificationService.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformTestSupport.h"

namespace {

using engine::LocalNotificationService;
using namespace std::chrono_literals;

// fireTimeText is a plain label made from the id, "t7" for 7, so the expected output does not
// depend on fireTime or the time zone.
LocalNotificationService::Notification Note(int id, LocalNotificationService::TimePoint at) {
    LocalNotificationService::Notification n;
    n.id = id;
    n.fireTime = at;
    n.fireTimeText = "t" + std::to_string(id);
    n.title = "Title " + std::to_string(id);
    n.text = "Tap to play!";
    n.badge = 1;
    return n;
}

TEST(NotificationServiceTest, TheDesktopScheduleSurvivesARelaunchAndDueOnesLeaveItOnlyInTheBackground) {
    platform_test::TempFolder dir;
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    {
        engine::DesktopNotificationService service(dir.path().string(), "Dropstrike");
        service.Schedule(Note(1, now + 1h));
        service.Schedule(Note(2, now + 3h));
        service.Schedule(Note(3, now + 5h));
        service.Cancel(3);
    }
    // The first service is gone by now, so whatever this one holds came from the folder: notes 1
    // and 2, since 3 was cancelled.
    engine::DesktopNotificationService again(dir.path().string(), "Dropstrike");
    ASSERT_EQ(again.Pending().size(), 2u);
    EXPECT_EQ(again.Pending().at(2).fireTime, now + 3h);
    EXPECT_EQ(again.Pending().at(2).title, "Title 2");

    again.Poll(now + 2h, true);  // in front: nothing shows
    EXPECT_EQ(again.Pending().size(), 2u);
    engine::LogCapture log;
    again.Poll(now + 2h, false);  // no notification daemon here: dropped with one warning
    // Note 1, due at 1h, leaves on the poll at 2h; note 2, due at 3h, leaves on this one.
    again.Poll(now + 4h, false);
    EXPECT_TRUE(again.Pending().empty());
    EXPECT_LE(log.Count(engine::LogLevel::Warning), 1u);
    // A third service shows that the emptied schedule reached the folder too.
    EXPECT_TRUE(engine::DesktopNotificationService(dir.path().string(), "Dropstrike").Pending().empty());
}

TEST(NotificationServiceTest, ADamagedScheduleIsDroppedWithAWarning) {
    platform_test::TempFolder dir;
    ASSERT_TRUE(engine::Files::WriteAllText(dir / "notifications.json", "{\"notifications\": [ {\"id\": "));
    // Capture starts before the service exists, so a warning from loading cannot be missed.
    engine::LogCapture log;
    engine::DesktopNotificationService service(dir.path().string(), "Dropstrike");
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is damaged"));
}

TEST(NotificationServiceTest, TheFileBackEndWritesOneJsonLinePerEvent) {
    platform_test::TempFolder dir;
    const std::string file = dir / "notifications.jsonl";
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
    engine::FileNotificationService service(file);
    service.Schedule(Note(7, now + 1h));
    service.Schedule(Note(8, now + 2h));
    // 90 minutes lies between the two fire times, so only note 7 is shown and 8 stays pending
    // until Cancel.
    service.Poll(now + 90min, false);
    // Hide writes its line even though 8 was never shown.
    service.Hide(8);
    service.Cancel(8);
    const auto text = engine::Files::ReadAllText(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\"event\":\"scheduled\",\"id\":7,\"time\":\"t7\",\"title\":\"Title 7\",\"body\":\"Tap to play!\",\"badge\":1}\n"
              "{\"event\":\"scheduled\",\"id\":8,\"time\":\"t8\",\"title\":\"Title 8\",\"body\":\"Tap to play!\",\"badge\":1}\n"
              "{\"event\":\"shown\",\"id\":7,\"time\":\"t7\",\"title\":\"Title 7\",\"body\":\"Tap to play!\",\"badge\":1}\n"
              "{\"event\":\"hidden\",\"id\":8}\n"
              "{\"event\":\"cancelled\",\"id\":8}\n");
    EXPECT_TRUE(service.Pending().empty());
}

}  // namespace
