#pragma once
// Puts a reward room or a garage page on screen for pictures of it
// (`--preview NAME` with `--screenshot`): the room is opened a few frames
// after start-up and driven as a player would, without videos.
//
//   chest          the chest room, chests closed (after the shuffle)
//   chest-open     three chests tapped a moment ago, lids opening
//   chest-prize    chests opened until the prize has come out
//   box            the box room, the box closed and wobbling
//   box-open       the box room after the box has been opened
//   garage-N       the garage on skin page N (0 = first)

#include <string>

namespace app {

class RoomPreview {
public:
    // False for a name it does not know.
    static bool IsKnown(const std::string& name);
    // Called after every frame of a preview run.
    static void Frame(const std::string& name, int frame);
};

}  // namespace app
