/*
 * Runs one visit to the box room as a sequence of routines. Activate clears the visit's flags and
 * starts ShowOpening, which reveals the box and then the buttons; OpenBox replaces that routine
 * with Open, which ends by offering the OK button. Both routines share openingCor, so one stop
 * call covers whichever is running. The flags opening and leaving turn away repeated or late taps,
 * and Leave hands control back to the game.
 */
#include "game/economy/BoxRoom.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "framework/core/GameManager.h"
#include "framework/core/PersistentEvent.h"
#include "framework/economy/LevelClearFlow.h"
#include "framework/economy/LevelClearPanel.h"
#include "framework/panels/PanelSwitcher.h"
#include "services/app/EncryptedPrefs.h"

namespace {
// Has static lifetime because PrizeName returns a reference, which must stay valid when there is
// no box.
const std::string kNoPrize;
}

void BoxRoom::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("emptyBox", emptyBox);
    v("okButton", okButton);
    v("openButton", openButton);
    v("noThanksButton", noThanksButton);
    v("priseEffect", priseEffect);
    v("background", background);
    v("skipButtonHider", skipButtonHider);
    v("stage", stage);
}

void BoxRoom::Awake() {
    if (engine::Transform* s = stage.get()) {
        // Once detached, the stage no longer follows the room's active state, so Activate and
        // Deactivate switch it separately.
        s->SetParent(nullptr, false);
        s->SetPosition(kStagePos);
        s->SetLocalScale(engine::Vector3::one);
    }
}

void BoxRoom::Off(Tavrin::UIParts* part) {
    if (part) part->Deactivate();
}

const std::string& BoxRoom::PrizeName() const { return emptyBox ? emptyBox->PrizeName() : kNoPrize; }

void BoxRoom::Activate() {
    gameObject()->SetActive(true);
    if (engine::Transform* s = stage.get()) s->gameObject()->SetActive(true);
    // openOnEntry is left out on purpose of this reset: OpenOnEntry may be called before the room
    // is shown, and ShowOpening consumes the request later.
    opened = opening = leaving = false;
    if (emptyBox) emptyBox->gameObject()->SetActive(false);
    Off(okButton.get());
    Off(openButton.get());
    Off(noThanksButton.get());
    StopRoutine(openingCor);
    openingCor = StartRoutine(ShowOpening());
}

void BoxRoom::Deactivate() {
    StopRoutine(openingCor);
    if (engine::Transform* s = stage.get()) s->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

engine::Routine BoxRoom::ShowOpening() {
    if (skipButtonHider) skipButtonHider->Deactivate();
    if (priseEffect) priseEffect->Play();
    co_await engine::Seconds{0.6f};
    if (background) background->ChangeColor({0, 0, 0, 0}, {0, 0, 0, 0.5f}, 0.5f);
    if (emptyBox) emptyBox->ShowOpening();
    co_await engine::Seconds{1.5f};
    if (openOnEntry) {
        openOnEntry = false;
        OpenBox();
        co_return;
    }
    // With the waits above, the open button appears about 2.1 s into the visit and the decline
    // button about a second after it.
    if (openButton) openButton->Activate();
    co_await engine::Seconds{1.0f};
    if (noThanksButton) noThanksButton->Activate();
}

void BoxRoom::OpenOnEntry() {
    openOnEntry = true;
    if (emptyBox) emptyBox->ClaimPrize();
}

void BoxRoom::OnTapOpenButton() {
    if (opening || leaving) return;
    // The video can outlast the room, so the callback holds a Ref and checks it before use.
    engine::Ref<BoxRoom> self(this);
    Tavrin::LevelClearFlow::ShowRewardedVideo(
        kOpenBoxKey,
        [self] {
            if (BoxRoom* room = self.get()) room->OpenBox();
        },
        [] {});
}

void BoxRoom::OpenBox() {
    // opening stays set until the next Activate, so the box opens at most once per visit, and a
    // video that finishes after the player has left opens nothing.
    if (opening || leaving) return;
    opening = true;
    // Without this stop, ShowOpening could still bring up the decline button over a box that is
    // already opening.
    StopRoutine(openingCor);
    Off(openButton.get());
    Off(noThanksButton.get());
    // The skin is the player's from the moment the video has paid, saved
    // in one write.
    if (EmptyBox* box = emptyBox.get()) Lumetta::IOUtility::EncryptedPrefs::Commit([box] { box->ClaimPrize(); });
    openingCor = StartRoutine(Open());
}

engine::Routine BoxRoom::Open() {
    if (EmptyBox* box = emptyBox.get()) {
        box->StopOpening();
        if (background) background->ChangeColor({0, 0, 0, 0.7f}, 1.0f);
        co_await box->Open();
    }
    co_await engine::Seconds{1.0f};
    opened = true;
    if (okButton) okButton->Activate();
    if (auto* switcher = Tavrin::PanelSwitcher::Instance()) {
        const auto& panels = switcher->PanelDict();
        auto it = panels.find(PanelType::LevelClear);
        // A missing or empty panel entry, or one of another type, gives null here and the skip is
        // left out.
        if (auto* clear = it == panels.end() ? nullptr : dynamic_cast<Tavrin::LevelClearPanel*>(it->second.get()))
            clear->SkipInterstitial();
    }
}

void BoxRoom::OnTapOKButton() { Leave(); }

void BoxRoom::OnTapNoThanksButton() {
    // The OK handler needs no such check, since its button is activated only at the end of Open.
    if (opening) return;
    Leave();
}

void BoxRoom::Leave() {
    // Keeps a second tap from switching panels and reporting the level clear twice.
    if (leaving) return;
    leaving = true;
    if (auto* switcher = Tavrin::PanelSwitcher::Instance()) switcher->SwitchEvent(PanelType::Game);
    if (Tavrin::GameManager* game = Tavrin::GameManager::Instance()) game->LevelClear();
}
