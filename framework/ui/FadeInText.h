#pragma once
// A text that fades in from clear each time it is activated.

#include "framework/ui/TextParts.h"

namespace Tavrin {

class FadeInText : public TextParts {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnActivate() override;

    float fadeDuration = 0.5f;
};

}  // namespace Tavrin
