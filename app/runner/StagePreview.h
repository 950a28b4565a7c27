#pragma once
// A designer's live preview of one stage template file: the stage is put in
// as the first stage of the first level of the real game scene (as the level
// checker plays a --stage-file), the title is tapped for the designer, and
// the file is loaded again whenever its modification time or size changes.
// A file the validator rejects shows the validator's errors on screen, in
// the game's own text, over an empty world; the preview keeps watching and
// plays the stage again once the file is fixed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "app/runner/StageDriver.h"
#include "engine/core/Ref.h"

namespace engine {
class DeviceInputSource;
class GameObject;
class Text;
}  // namespace engine

namespace app {

class StagePreview {
public:
    // The file is looked at no more often than this (real seconds).
    static constexpr double kPollSeconds = 0.25;

    // options: the run's options (data folder, assets, headless); device: the
    // input the title tap goes through.
    StagePreview(std::string file, RunOptions options, std::shared_ptr<engine::DeviceInputSource> device);

    // Validates the file and, when it holds, boots the game scene with it.
    // True when the stage plays; false when the errors are on screen.
    bool Load();
    // Loads the file when its stamp differs from the one last loaded; true
    // when it did. Callers that poll on a clock use Poll.
    bool ReloadIfChanged();
    // ReloadIfChanged at most every kPollSeconds of `now` (seconds).
    bool Poll(double now);
    // Before each frame: the title tap of a freshly loaded stage.
    void BeforeFrame();

    bool playing() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // The text on screen while the file is broken.
    std::string ErrorText() const;
    int loads() const { return loads_; }

private:
    struct Stamp {
        bool exists = false;
        int64_t mtime = 0;
        uintmax_t size = 0;
        bool operator==(const Stamp& o) const { return exists == o.exists && mtime == o.mtime && size == o.size; }
    };
    Stamp Look() const;
    bool Boot();
    void ShowErrors();

    std::string file_;
    RunOptions options_;
    std::shared_ptr<engine::DeviceInputSource> device_;
    std::unique_ptr<StageDriver> driver_;
    Stamp loaded_;
    double lastPoll_ = -1.0;
    int frame_ = 0;
    bool started_ = false;
    int loads_ = 0;
    std::vector<std::string> errors_;
    engine::Ref<engine::Text> text_;
};

}  // namespace app
