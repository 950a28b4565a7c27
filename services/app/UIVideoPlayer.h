#pragma once
// Plays a video clip into the raw image on the same object: the clip is
// opened (prepared), checked every waitTime seconds until it is ready, then
// its frames go into a texture at the clip's own pace, looping when
// isLooping is set. A missing or undecodable clip ends the play with the
// error handler, never with an exception.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"
#include "engine/platform/VideoDecoder.h"
#include "engine/render/Texture.h"

namespace Lumetta {

class UIVideoPlayer : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    using ErrorAction = std::function<void(const std::string&)>;

    UIVideoPlayer() { SetFrameHooks(0); }

    // Designer-set. The clip's file under the resources folder.
    std::string clip;
    float waitTime = 0.1f;
    bool isLooping = true;

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    // Stops what plays, takes the clip and plays it; onPlayStart runs when the
    // first frame shows, onError (with the reason) when it cannot play.
    void Play(const std::string& newClip, Action onPlayStart, ErrorAction onError = nullptr);
    // The current clip, no start action.
    void Play();
    void Stop();

    bool isPrepared() const { return decoder_ != nullptr; }
    bool isPlaying() const { return playing_; }
    // Frames shown since the clip started.
    int framesShown() const { return framesShown_; }
    engine::Texture2D* texture() const { return texture_.get(); }

private:
    static engine::Routine Run(UIVideoPlayer* self, Action onPlayStart, ErrorAction onError);
    // Opens the clip; false (with the reason) when it cannot.
    bool Prepare(std::string& error);
    // Advances by dt seconds; false (with the reason) on a decoding fault.
    bool Advance(float dt, std::string& error);

    std::unique_ptr<engine::VideoDecoder> decoder_;
    std::unique_ptr<engine::Texture2D> texture_;
    std::vector<uint8_t> frame_;
    double clock_ = 0.0;
    double nextFrameTime_ = 0.0;
    bool hasPending_ = false;
    bool playing_ = false;
    int framesShown_ = 0;
    engine::RoutineHandle routine_;
};

}  // namespace Lumetta
