#pragma once
// Sets the text part on its own object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/TextParts.h"

namespace Tavrin {

class TextSynchronizer : public engine::Behaviour {
public:
    TextSynchronizer() { SetFrameHooks(0); }
    void Awake() override { syncText.Reset(GetComponent<TextParts>()); }
    void SyncText(const std::string& words) {
        if (syncText) syncText->UpdateText(words);
    }

    engine::Ref<TextParts> syncText;
};

}  // namespace Tavrin
