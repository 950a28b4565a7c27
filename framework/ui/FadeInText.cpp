#include "framework/ui/FadeInText.h"

#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"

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

ENGINE_REGISTER_TYPE(Tavrin::FadeInText)
