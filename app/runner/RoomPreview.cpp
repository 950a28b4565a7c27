/*
 * Drives the room or page named on the command line from a frame counter. At frame 5 the matching
 * panel is switched in, at frame 35 a garage name scrolls to its page, and at frame 485 the two
 * chest names that show open chests tap them. Each step waits for one exact frame number, so the
 * caller must pass every frame in turn or the step never happens.
 */
#include "app/runner/RoomPreview.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollSnap.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/rooms/ChestKeyManager.h"
#include "game/economy/BoxRoomPanel.h"
#include "game/economy/ChestRoomWindow.h"
#include "game/skins/SkinGroupList.h"

namespace app {
namespace {

constexpr int kOpenAt = 5;
// The shuffle show is over by then.
constexpr int kShuffleDone = kOpenAt + 8 * 60;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

Tavrin::ChestRoom::ChestRoomWindow* Window() {
    return engine::FindObjectOfType<Tavrin::ChestRoom::ChestRoomWindow>();
}

// Makes all its taps within one call. Without untilPrize it stops at three used keys, otherwise
// when PrizeWon is no longer empty or the nine indexes run out. An index past the list or an empty
// slot is skipped.
void OpenChests(bool untilPrize) {
    auto* window = Window();
    if (!window || !window->chestGroup) return;
    const auto& items = window->chestGroup->ItemList();
    const int order[] = {0, 4, 8, 2, 6, 1, 3, 5, 7};
    for (int index : order) {
        if (!untilPrize && window->UseKeyCount() >= 3) return;
        if (untilPrize && !window->PrizeWon().empty()) return;
        if (static_cast<size_t>(index) >= items.size() || !items[static_cast<size_t>(index)]) continue;
        if (!window->keyList->HasKey()) {
            // As after a paid video.
            window->ReviveChestKey();
            if (window->movieButton) window->movieButton->Deactivate();
            if (window->noThanksButton) window->noThanksButton->Deactivate();
        }
        window->OnTapChestItem(items[static_cast<size_t>(index)].get());
    }
}

}  // namespace

bool RoomPreview::IsKnown(const std::string& name) {
    // "garage-" is seven characters, so at least one more must follow; Frame reads the page number
    // from that offset.
    return name == "chest" || name == "chest-open" || name == "chest-prize" || name == "box" || name == "box-open" ||
           (StartsWith(name, "garage-") && name.size() > 7);
}

void RoomPreview::Frame(const std::string& name, int frame) {
    auto* switcher = Tavrin::PanelSwitcher::Instance();
    if (!switcher) return;
    if (frame == kOpenAt) {
        if (StartsWith(name, "chest")) {
            // Saved before the switch, so that the room opens with three keys whatever the count
            // was.
            Tavrin::ChestRoom::ChestKeyManager::Instance()->SaveCurrentKeyCount(3);
            switcher->SwitchEvent(PanelType::ChestRoom);
        } else if (StartsWith(name, "box")) {
            if (name == "box-open")
                if (auto* panel = dynamic_cast<BoxRoomPanel*>(switcher->GetPanel(PanelType::BoxRoom)))
                    if (panel->boxRoom) panel->boxRoom->OpenOnEntry();
            switcher->SwitchEvent(PanelType::BoxRoom);
        } else if (StartsWith(name, "garage-")) {
            switcher->SwitchEvent(PanelType::Shop);
        }
    }
    if (frame == kOpenAt + 30 && StartsWith(name, "garage-")) {
        auto* list = engine::FindObjectOfType<SkinGroupList>();
        if (list && list->scrollSnap) list->scrollSnap->GoToPage(std::atoi(name.c_str() + 7));
    }
    if (frame == kShuffleDone && name == "chest-open") OpenChests(false);
    if (frame == kShuffleDone && name == "chest-prize") OpenChests(true);
}

}  // namespace app
