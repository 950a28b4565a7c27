#pragma once
// The on-screen cross-promotion spot: a button that plays a short video of
// another app with its title. Showing a clip reports an impression to the
// entry's tracking link; a tap opens its click link. A spot without an entry,
// with a missing clip or one that cannot be decoded hides itself with a
// warning and the screen around it goes on as before.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/app/CrossPromotionAdSetting.h"
#include "services/app/UIVideoPlayer.h"

namespace Lumetta {

class CrossPromotionAdPlayer : public engine::Behaviour {
public:
    static constexpr const char* ButtonPath = "SafeArea/CrossPromotionAdButton";
    static constexpr const char* VideoPlayerPath = "SafeArea/CrossPromotionAdButton/Middle/CrossPromotionAd";
    static constexpr const char* TitleLabelPath = "SafeArea/CrossPromotionAdButton/Bottom/TitleLabel";

    CrossPromotionAdPlayer() { SetFrameHooks(0); }

    // Designer-set.
    bool playOnStart = true;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void Play();
    // Active, opaque, interactive and catching taps.
    void Show();
    // Transparent, not interactive, letting taps through; the object stays active.
    void Hide();

    bool IsShown() const;
    // The last play found no entry or could not play its clip.
    bool HasFailed() const { return failed_; }
    // The entry shown last; empty before the first play.
    const CrossPromotionAdSetting& Current() const { return current_; }
    UIVideoPlayer* videoPlayer() const { return video_.get(); }
    engine::Button* button() const { return button_.get(); }
    // The impression request in flight or done last (tests).
    const std::shared_ptr<engine::HttpRequest>& impression() const { return impression_; }

private:
    void Cache();
    void OnClick();
    void OnPlayStart();
    void OnPlayError(const std::string& reason);
    static engine::Routine SendImpression(CrossPromotionAdPlayer* self, std::shared_ptr<engine::HttpRequest> request);

    engine::Ref<engine::Button> button_;
    engine::Ref<UIVideoPlayer> video_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::CanvasGroup> group_;
    CrossPromotionAdSetting current_;
    std::shared_ptr<engine::HttpRequest> impression_;
    engine::RoutineHandle impressionRoutine_;
    bool failed_ = false;
};

}  // namespace Lumetta
