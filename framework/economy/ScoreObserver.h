#pragma once
// Shows the score keeper's current score and the floating "+n" of each
// increase at the point of the world it came from. Without designer-set
// parts it makes its own from the UI templates, on the game panel.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "framework/core/Observer.h"
#include "framework/pooling/Spawner.h"
#include "framework/ui/BaseTextParts.h"

namespace Tavrin {

class ScoreObserver : public Observer {
public:
    static constexpr const char* kScoreTextTemplate = "TavrinTemplates/UI/CurrentScoreText";
    static constexpr const char* kSpawnerTemplate = "TavrinTemplates/UI/UISpawner";
    static constexpr const char* kAddScoreTextTemplate = "TavrinTemplates/UI/AddScoreText";

    ScoreObserver() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Preapre();
    // The current score.
    void Notify() override;
    // worldPos: Vector3. Also floats the increase there.
    void Notify(const std::any& worldPos) override;
    // worldPos: Vector3; message: std::string, const char* or empty (none).
    void Notify(const std::any& worldPos, const std::any& message) override;

    void ShowAddValue(int32_t value, const engine::Vector3& worldPos);
    void ShowAddValue(const std::string& message, const engine::Vector3& worldPos);
    void ShowAddValue(BaseTextParts* text, const std::string& message, float duration, float fadeTime);

    // "+n" for an empty message; otherwise the message, a line break and
    // "+n" (no message gives just the line break and "+n").
    static std::string AddValueText(const std::optional<std::string>& message, int32_t value);

    engine::Ref<BaseTextParts> scoreText;
    engine::Ref<Spawner> addScoreTextSpawner;

private:
    BaseTextParts* TakeText();
    static engine::Vector3 ScreenPoint(const engine::Vector3& worldPos);
    static engine::Routine HoldThenShrink(engine::Ref<BaseTextParts> text, float duration, float fadeTime);
};

}  // namespace Tavrin
