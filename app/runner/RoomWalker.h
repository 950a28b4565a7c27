#pragma once
// The autoplay's player in the reward rooms, one who always accepts: it
// taps the level-clear screen's open-box button, opens every chest (taking
// the video for more keys while chests are left), opens the lucky box by
// video and leaves each room with its OK button. One JSON line per visit:
//
//   {"event":"chestRoom","keysSpent":9,"coinsWon":420,"prize":"StripePin"}
//   {"event":"boxRoom","opened":true,"skin":"FirePin"}
//
// "prize" is the skin won, "coins" for the coin prize, null before it came
// out; "skin" is null for an empty box or a declined one.

#include <functional>

#include <nlohmann/json.hpp>

namespace app {

class RoomWalker {
public:
    using Emit = std::function<void(const nlohmann::ordered_json&)>;
    struct State {
        // A room or the open-box offer holds the screen: the level-clear
        // player waits.
        bool busy = false;
        // Something was tapped this frame.
        bool acted = false;
    };

    explicit RoomWalker(Emit emit) : emit_(std::move(emit)) {}

    void OnSceneLoaded();
    State Frame(int frame);

private:
    State ChestRoom(int frame);
    State BoxRoom(int frame);
    State OpenBoxOffer(int frame);
    bool Due(int frame, int gap);

    Emit emit_;
    int lastTap_ = -1000;
    bool chestReported_ = false;
    bool boxReported_ = false;
    bool boxOpenTapped_ = false;
    int boxOpenTappedAt_ = 0;
    bool offerTapped_ = false;
    int offerTappedAt_ = 0;
    bool offerDeclined_ = false;
    int chestMovieTappedAt_ = -1;
};

}  // namespace app
