/*
 * Puts the window out of sight and out of touch on each activation. The level is read once in
 * Start, so CurrentLevel() doesn't follow later progress.
 */
#include "framework/TitlePanel.h"

#include "engine/core/TypeRegistry.h"
#include "framework/GameProgress.h"

namespace Tavrin {

void TitlePanel::Fields(engine::FieldVisitor& v) {
    Panel::Fields(v);
    v("window", window);
}

void TitlePanel::Start() {
    Panel::Start();
    currentLevel = GameProgress::CurrentLevel();
}

void TitlePanel::Activate() {
    Panel::Activate();
    if (ImageParts* w = window.get()) {
        w->Hide();
        w->Deactivate();
        w->UpdateRaycastTarget(false);
    }
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::TitlePanel)
