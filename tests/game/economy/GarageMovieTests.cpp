// The garage's coins video: 200 coins once per paid video, nothing on a
// failure; the chest-key row and the box picture follow the page.

#include <gtest/gtest.h>

#include "RoomTestSupport.h"
#include "game/skins/GaragePanel.h"

namespace roomtest {
namespace {

class GarageMovieTest : public RoomTest {};

TEST_F(GarageMovieTest, EachPaidVideoPaysTwoHundredOnceAndAFailurePaysNothing) {
    Managers();
    auto* money = Money();
    money->Prepare();
    GaragePanel* garage = Place<GaragePanel>("Garage", [](GaragePanel&) {});
    garage->OnTapMovie();
    EXPECT_EQ(StoredBalance(), 200);
    EXPECT_EQ(money->CurrentAmount(), 200);
    nextVideo = Ad::Fail;
    garage->OnTapMovie();
    EXPECT_EQ(StoredBalance(), 200);
    nextVideo = Ad::Reward;
    garage->OnTapMovie();
    EXPECT_EQ(StoredBalance(), 400);
    EXPECT_EQ(videos, (std::vector<std::string>{"AddCoin", "AddCoin", "AddCoin"}));
}

}  // namespace
}  // namespace roomtest
