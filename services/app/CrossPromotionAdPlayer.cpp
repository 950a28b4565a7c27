/*
 * Plays one cross-promotion spot: takes the next entry from the manager, fills the title and
 * button, and starts the video. The video's callbacks then decide the outcome: a start sends the
 * impression request and the analytics event, an error hides the spot. A click opens the tracking
 * link and reports its own event. The copied entry in current_ ties these later steps to the ad
 * that Play() chose. In the editor, clicks and impressions are only logged.
 */
#include "services/app/CrossPromotionAdPlayer.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "services/app/AnalyticsManager.h"
#include "services/app/CrossPromotionAdManager.h"
#include "services/app/DefaultEventKeys.h"
#include "services/app/TextFormat.h"

namespace Lumetta {

using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

void CrossPromotionAdPlayer::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("playOnStart", playOnStart);
}

void CrossPromotionAdPlayer::Awake() { Cache(); }

// Looks up the children by fixed paths; a missing one leaves its reference unset, and users of
// these references test for that. The canvas group is added when absent because Show() and Hide()
// work through it.
void CrossPromotionAdPlayer::Cache() {
    if (engine::Transform* t = transform()->Find(ButtonPath)) button_.Reset(t->gameObject()->GetComponent<engine::Button>());
    if (engine::Transform* t = transform()->Find(VideoPlayerPath)) video_.Reset(t->gameObject()->GetComponent<UIVideoPlayer>());
    if (engine::Transform* t = transform()->Find(TitleLabelPath)) title_.Reset(t->gameObject()->GetComponent<engine::Text>());
    group_.Reset(gameObject()->GetComponent<engine::CanvasGroup>());
    if (!group_.get()) group_.Reset(gameObject()->AddComponent<engine::CanvasGroup>());
}

void CrossPromotionAdPlayer::Start() {
    if (playOnStart) Play();
}

void CrossPromotionAdPlayer::Show() {
    gameObject()->SetActive(true);
    if (engine::CanvasGroup* g = group_.get()) {
        g->SetAlpha(1.0f);
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

// Hides through the canvas group and leaves the object active, so this does not deactivate the
// object that runs the impression routine. Blocking is turned off too, so the invisible spot does
// not catch touches meant for what lies behind it.
void CrossPromotionAdPlayer::Hide() {
    if (engine::CanvasGroup* g = group_.get()) {
        g->SetAlpha(0.0f);
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

bool CrossPromotionAdPlayer::IsShown() const {
    const engine::CanvasGroup* g = group_.get();
    return gameObject()->activeInHierarchy() && g && g->alpha() > 0.0f && g->blocksRaycasts;
}

void CrossPromotionAdPlayer::Play() {
    // Each attempt starts clean; an empty rotation, a missing video player or a playback error
    // sets the flag again.
    failed_ = false;
    Show();
    const CrossPromotionAdSetting* entry = CrossPromotionAdManager::Instance()->GetNextAvailableCrossPromotionAdSetting();
    if (!entry) {
        engine::Log::Warning("no cross-promotion-ad available");
        failed_ = true;
        Hide();
        return;
    }
    // A copy, because the callbacks use the entry after this call returns, when the manager's list
    // may have been rebuilt.
    current_ = *entry;
    if (engine::Text* t = title_.get()) t->SetText(TextFormat::Translate(current_.AppTitleText));
    if (engine::Button* b = button_.get()) {
        // Play() can run again on the same button; without the clear, one click would call
        // OnClick() once per earlier play. An entry with no click link leaves the button without a
        // listener.
        b->onClick.Clear();
        if (!current_.AndroidClickLink.empty()) {
            engine::Ref<CrossPromotionAdPlayer> self(this);
            b->onClick.Add([self] {
                if (CrossPromotionAdPlayer* p = self.get()) p->OnClick();
            });
        }
    }
    UIVideoPlayer* video = video_.get();
    if (!video) {
        engine::Log::Warning("cross-promotion-ad: the spot has no video player at " + std::string(VideoPlayerPath));
        failed_ = true;
        Hide();
        return;
    }
    // The callbacks hold a reference and test it when called, rather than capturing a bare pointer
    // that could outlive the component.
    engine::Ref<CrossPromotionAdPlayer> self(this);
    video->Play(
        current_.VideoClip,
        [self] {
            if (CrossPromotionAdPlayer* p = self.get()) p->OnPlayStart();
        },
        [self](const std::string& reason) {
            if (CrossPromotionAdPlayer* p = self.get()) p->OnPlayError(reason);
        });
}

void CrossPromotionAdPlayer::OnClick() {
    engine::Log::Info(TextFormat::Format("cross-promotion-ad for {0} clicked", {current_.AppTitleText}));
    // Returns before both the link and the analytics event, so editor clicks do not count.
    if (engine::Application::isEditor()) {
        engine::Log::Info(TextFormat::Format("skipped sending request for {0}", {current_.AndroidClickLink}));
        return;
    }
    engine::UrlOpener::Open(CrossPromotionAdManager::Instance()->LinkWithParameters(current_.AndroidClickLink));
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::ClickCrossPromotionAdKey(), current_.AppIdentifier,
                                           current_.VideoClipName());
}

void CrossPromotionAdPlayer::OnPlayStart() {
    engine::Log::Info(TextFormat::Format("cross-promotion-ad for {0} shown", {current_.AppTitleText}));
    // An entry without an impression link sends neither the request nor the start event.
    if (current_.AndroidImpressionLink.empty()) return;
    if (engine::Application::isEditor()) {
        engine::Log::Info(TextFormat::Format("skipped sending request for {0}", {current_.AndroidImpressionLink}));
        return;
    }
    const CrossPromotionAdManager* manager = CrossPromotionAdManager::Instance();
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(manager->impressionTimeout.ToTimeSpan());
    // One wait at a time: when a replay starts before the last answer, the routine for the older
    // request is stopped before the new request replaces it.
    StopRoutine(impressionRoutine_);
    impression_ = engine::HttpRequest::Get(manager->LinkWithParameters(current_.AndroidImpressionLink), timeout);
    impressionRoutine_ = StartRoutine(SendImpression(this, impression_));
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::StartCrossPromotionAdKey(), current_.AppIdentifier,
                                           current_.VideoClipName());
}

void CrossPromotionAdPlayer::OnPlayError(const std::string& reason) {
    engine::Log::Warning("cross-promotion-ad for " + current_.AppTitleText + " cannot play " + current_.VideoClip +
                         ": " + reason + "; the spot is hidden");
    failed_ = true;
    Hide();
}

// Takes the shared pointer by value, so the coroutine keeps its request alive even after
// impression_ moves on to another. The result is only logged; a failed impression does not affect
// the spot on screen.
engine::Routine CrossPromotionAdPlayer::SendImpression(CrossPromotionAdPlayer*, std::shared_ptr<engine::HttpRequest> request) {
    while (!request->IsDone()) co_await engine::NextFrame{};
    const engine::HttpRequest::Result& r = request->result();
    if (!r.received) engine::Log::Warning("Error While Sending: " + r.error);
    else engine::Log::Info("Received: " + r.body);
}

}  // namespace Lumetta
