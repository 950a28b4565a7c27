/*
 * Fades a text in on each activation; lowering only initColor's alpha by 1 leaves red, green and
 * blue unchanged.
 */
#include "framework/ui/FadeInText.h"

#include "engine/core/Color.h"

namespace Tavrin {

void FadeInText::Fields(engine::FieldVisitor& v) {
    TextParts::Fields(v);
    v("fadeDuration", fadeDuration);
}

void FadeInText::OnActivate() {
    TextParts::OnActivate();
    ChangeTextColor(initColor - engine::Color(0, 0, 0, 1), initColor, fadeDuration);
}

}  // namespace Tavrin
