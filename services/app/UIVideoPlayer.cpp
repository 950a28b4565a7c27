/*
 * Decodes a clip frame by frame inside a routine and uploads the pictures to a texture shown by
 * the object's raw image. Play stops the previous run and starts Run, which opens the clip through
 * Prepare, waits, then calls Advance once per engine frame until playing_ turns false. These steps
 * share decoder_, texture_ and the clock; Stop ends the routine, drops the decoder and resets the
 * playback state, but keeps the texture.
 */
#include "services/app/UIVideoPlayer.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Lumetta {

void UIVideoPlayer::Fields(engine::FieldVisitor& v) {
    v("clip", clip);
    v("waitTime", waitTime);
    v("isLooping", isLooping);
}

void UIVideoPlayer::OnDestroy() {
    // The image was handed a plain pointer to texture_, which is destroyed with this component.
    if (auto* raw = gameObject()->GetComponent<engine::RawImage>()) raw->SetTexture(nullptr);
}

void UIVideoPlayer::Play(const std::string& newClip, Action onPlayStart, ErrorAction onError) {
    Stop();
    // Taken before the active check, so a refused play still leaves the new clip for a later
    // Play().
    clip = newClip;
    if (!gameObject()->activeInHierarchy()) {
        if (onError) onError("the player is not active");
        return;
    }
    routine_ = StartRoutine(Run(this, std::move(onPlayStart), std::move(onError)));
}

void UIVideoPlayer::Play() { Play(clip, nullptr); }

void UIVideoPlayer::Stop() {
    StopRoutine(routine_);
    playing_ = false;
    decoder_.reset();
    hasPending_ = false;
    framesShown_ = 0;
}

bool UIVideoPlayer::Prepare(std::string& error) {
    if (clip.empty()) {
        error = "no clip is set";
        return false;
    }
    const std::string path = (engine::Resources::AssetsRoot() / "resources" / clip).string();
    decoder_ = engine::VideoDecoder::Open(path, error);
    if (!decoder_) return false;
    if (!texture_ || texture_->width() != decoder_->width() || texture_->height() != decoder_->height()) {
        texture_ = std::make_unique<engine::Texture2D>(decoder_->width(), decoder_->height(), engine::Color::black);
        texture_->mipmaps = false;  // a new picture every few frames
        texture_->wrapMode = engine::TextureWrapMode::Clamp;
    }
    clock_ = 0.0;
    nextFrameTime_ = 0.0;
    hasPending_ = false;
    return true;
}

bool UIVideoPlayer::Advance(float dt, std::string& error) {
    clock_ += static_cast<double>(dt);
    bool changed = false;
    for (;;) {
        if (!hasPending_) {
            double at = 0.0;
            if (!decoder_->NextFrame(frame_, at)) {
                if (!decoder_->error().empty()) {
                    error = decoder_->error();
                    return false;
                }
                // A looping clip that has not shown a single frame ends here too; rewinding one
                // that yields no pictures would keep this loop running forever.
                if (!isLooping || framesShown_ == 0) {
                    playing_ = false;
                    break;
                }
                if (!decoder_->Rewind()) {
                    error = decoder_->error();
                    return false;
                }
                clock_ = 0.0;
                continue;
            }
            nextFrameTime_ = at;
            hasPending_ = true;
        }
        // A frame read too early stays in frame_ until its time comes. With frames at 0.00, 0.04
        // and 0.08 and the clock at 0.05, a first call consumes two frames and leaves the third
        // pending.
        if (nextFrameTime_ > clock_) break;
        // A late frame is shown and the next one is read; only the last reaches the texture.
        texture_->SetPixels32(frame_);
        hasPending_ = false;
        changed = true;
        ++framesShown_;
    }
    if (changed) texture_->Apply();
    return true;
}

engine::Routine UIVideoPlayer::Run(UIVideoPlayer* self, Action onPlayStart, ErrorAction onError) {
    std::string error;
    // A failed open is reported only after the wait below, where the result is checked.
    const bool prepared = self->Prepare(error);
    // Readiness is looked at every waitTime seconds, as players that prepare in the background need.
    co_await engine::RealSeconds{self->waitTime};
    if (!prepared) {
        self->decoder_.reset();
        if (onError) onError(error);
        co_return;
    }
    if (auto* raw = self->gameObject()->GetComponent<engine::RawImage>()) raw->SetTexture(self->texture_.get());
    self->playing_ = true;
    // A zero step shows the frames due at time 0 before onPlayStart runs.
    if (!self->Advance(0.0f, error)) {
        self->playing_ = false;
        if (onError) onError(error);
        co_return;
    }
    if (onPlayStart) onPlayStart();
    while (self->playing_) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the clip at its own pace while game time is slowed or paused.
        if (!self->Advance(engine::Time::unscaledDeltaTime(), error)) {
            self->playing_ = false;
            if (onError) onError(error);
            co_return;
        }
    }
}

}  // namespace Lumetta
