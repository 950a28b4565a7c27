#pragma once
// The framework's combo counter: each hit in a row adds one and praises it,
// a miss says so and starts the row again. This game never counts combos.

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/core/SingletonComponent.h"
#include "framework/ui/Message.h"

namespace Tavrin {

class ComboManager : public SingletonComponent<ComboManager> {
public:
    static constexpr const char* key = "CurrentCombo";
    static constexpr float kMessageDuration = 0.5f;

    ComboManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void Init() { currentCombo = 1; }
    // One more in the row, with "GOOD!".
    void Increase();
    // "MISS" unless the row is already at its start; then back to 1.
    void ResetCombo();
    // Combos are not kept between runs.
    void SaveCurrentCombo() {}

    int32_t CurrentCombo() const { return currentCombo; }

    // Designer-set.
    engine::Ref<Message> message;

private:
    void Say(const char* words);

    int32_t currentCombo = 0;
};

}  // namespace Tavrin
