#pragma once
// Shows praise words on the screen canvas: each word comes from the text
// pool, pops up 200 pixels above the praised spot (tilted up to 20 degrees
// either way), slides on, wobbles, fades and goes back to the pool. Several
// words may be on screen at once.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/core/SingletonComponent.h"
#include "framework/pooling/Spawner.h"

namespace Tavrin {
class TextParts;
}

class PraiseManager : public Tavrin::SingletonComponent<PraiseManager> {
public:
    static constexpr float StartDistance = 200.0f;  // screen pixels from the spot
    static constexpr float SlideDistance = 130.0f;
    static constexpr float MaxTurn = 20.0f;      // direction, degrees either way
    static constexpr float MaxTextTurn = 10.0f;  // text, degrees either way

    PraiseManager() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // The word str near worldPos; the text it used, or null without a pool.
    Tavrin::TextParts* Praise(const engine::Vector3& worldPos, const std::string& str);

    // Designer-set.
    engine::Ref<Tavrin::Spawner> textSpawner;

private:
    static void Wobble(Tavrin::TextParts& text);
};
