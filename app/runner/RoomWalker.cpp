/*
 * Plays the reward rooms by looking at what is on screen each frame and tapping one thing at most.
 * The chest room is tried first, then the box room, then the open-box offer, and a handler that
 * holds the screen answers busy. All of them share one tap timer through Due, and their flags keep
 * a visit from being reported or a button from being tapped twice. OnSceneLoaded must clear these
 * flags, or a room visited after the load would be held busy and left untouched.
 */
#include "app/runner/RoomWalker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/panels/PanelSwitcher.h"
#include "framework/ui/ButtonParts.h"
#include "game/economy/BoxRoom.h"
#include "game/economy/ChestRoomWindow.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Frames between two taps, so each show has begun before the next tap.
constexpr int kTapGap = 20;
// A video that neither paid nor failed by then counts as failed here.
constexpr int kVideoGiveUp = 20 * 60;

bool Shown(const engine::Ref<Tavrin::ButtonParts>& button) {
    return button && button->gameObject()->activeInHierarchy();
}

template <class T>
T* Live() {
    T* found = engine::FindObjectOfType<T>();
    return found && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

// A room counts once its panel is shown (at load every panel is still up
// until the panels' first frame hides them).
bool PanelShown(PanelType type) {
    auto* switcher = Tavrin::PanelSwitcher::Instance();
    if (!switcher) return false;
    const auto& panels = switcher->PanelDict();
    auto it = panels.find(type);
    return it != panels.end() && it->second && it->second->IsActive();
}

}  // namespace

void RoomWalker::OnSceneLoaded() {
    // Far enough back that the first tap is due at once, even at frame 0.
    lastTap_ = -1000;
    chestReported_ = boxReported_ = boxOpenTapped_ = offerTapped_ = offerDeclined_ = false;
    chestMovieTappedAt_ = -1;
}

// More than a test: a true answer also restarts the gap, whether or not the caller then finds
// something to tap. With a gap of 20 and the last stamp at frame 100, frame 119 is refused and 120
// accepted.
bool RoomWalker::Due(int frame, int gap) {
    if (frame - lastTap_ < gap) return false;
    lastTap_ = frame;
    return true;
}

RoomWalker::State RoomWalker::Frame(int frame) {
    // The handlers use the result of Live without a null test, so they may be called only after
    // this check.
    if (PanelShown(PanelType::ChestRoom) && Live<Tavrin::ChestRoom::ChestRoomWindow>()) return ChestRoom(frame);
    if (PanelShown(PanelType::BoxRoom) && Live<::BoxRoom>()) return BoxRoom(frame);
    return OpenBoxOffer(frame);
}

RoomWalker::State RoomWalker::ChestRoom(int frame) {
    auto* window = Live<Tavrin::ChestRoom::ChestRoomWindow>();
    State state{true, false};
    // Still busy after the report, so the level-clear player keeps waiting while the room closes.
    if (window->IsLeaving() || chestReported_) return state;
    auto* group = window->chestGroup.get();
    // Tested before Due, so that waiting for the shuffle does not use up a tap.
    if (group && group->IsShuffling()) return state;
    if (!Due(frame, kTapGap)) return state;
    if (window->keyList && window->keyList->HasKey() && group) {
        // A key in hand ends any wait for a video. Clearing the mark lets the next shortage of
        // keys take another one.
        chestMovieTappedAt_ = -1;
        for (const auto& item : group->ItemList()) {
            if (item && !item->IsOpened()) {
                item->OnTap();
                state.acted = true;
                return state;
            }
        }
    }
    // Called before the button is tapped, so the totals are read while the room is still as the
    // player left it.
    auto report = [&] {
        chestReported_ = true;
        Json j;
        j["event"] = "chestRoom";
        j["keysSpent"] = window->UseKeyCount();
        j["coinsWon"] = window->CoinsWon();
        if (window->PrizeWon().empty()) j["prize"] = nullptr;
        else j["prize"] = window->PrizeWon();
        emit_(j);
    };
    if (Shown(window->okButton)) {
        report();
        window->okButton->OnTap();
        state.acted = true;
    } else if (Shown(window->movieButton) && chestMovieTappedAt_ < 0) {
        chestMovieTappedAt_ = frame;
        window->movieButton->OnTap();
        state.acted = true;
    } else if (Shown(window->movieButton) && frame - chestMovieTappedAt_ < kVideoGiveUp) {
        // The video is still on.
    } else if (Shown(window->noThanksButton)) {
        report();
        window->noThanksButton->OnTap();
        state.acted = true;
    }
    return state;
}

RoomWalker::State RoomWalker::BoxRoom(int frame) {
    auto* room = Live<::BoxRoom>();
    State state{true, false};
    if (room->IsLeaving() || boxReported_) return state;
    if (!Due(frame, kTapGap)) return state;
    auto report = [&](bool opened) {
        boxReported_ = true;
        Json j;
        j["event"] = "boxRoom";
        j["opened"] = opened;
        if (room->PrizeName().empty()) j["skin"] = nullptr;
        else j["skin"] = room->PrizeName();
        emit_(j);
    };
    if (Shown(room->okButton)) {
        report(room->IsOpened());
        room->okButton->OnTap();
        state.acted = true;
    } else if (Shown(room->openButton) && !boxOpenTapped_) {
        boxOpenTapped_ = true;
        boxOpenTappedAt_ = frame;
        room->openButton->OnTap();
        // The wait only counts once the open button has been tapped, so the box is never declined
        // without a try.
        state.acted = true;
    } else if (Shown(room->noThanksButton) && boxOpenTapped_ && frame - boxOpenTappedAt_ > kVideoGiveUp) {
        report(false);
        room->noThanksButton->OnTap();
        state.acted = true;
    }
    return state;
}

RoomWalker::State RoomWalker::OpenBoxOffer(int frame) {
    State state;
    auto* panel = Live<Tavrin::LevelClearPanel>();
    // Once declined, the offer no longer holds the screen until OnSceneLoaded clears the flag.
    if (!panel || !panel->IsActive() || offerDeclined_) return state;
    if (!Shown(panel->openBoxButton)) {
        // The button is gone, so the next time it shows counts as a new offer and is tapped again.
        offerTapped_ = false;
        return state;
    }
    state.busy = true;
    if (!offerTapped_) {
        if (!Due(frame, kTapGap)) return state;
        offerTapped_ = true;
        offerTappedAt_ = frame;
        panel->OnTapOpenBoxButton();
        state.acted = true;
    } else if (frame - offerTappedAt_ > kVideoGiveUp) {
        // The video failed: the level-clear player goes on without the box.
        offerDeclined_ = true;
        state.busy = false;
    }
    return state;
}

}  // namespace app
