/*
 * Shows the rating dialog and turns a background tap into a postponement. Show hooks up the tap
 * and starts a timed routine; until that sets isAvailable, PostponeToRate ignores taps. Hide
 * closes the gate again and destroys the object.
 */
#include "services/app/RateDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/app/RateManager.h"

ENGINE_REGISTER_TYPE(Lumetta::RateDialog)

namespace Lumetta {

void RateDialog::Show(const std::string& title) {
    gameObject()->SetActive(true);
    title_ = title;
    // A template without this child or its text component still shows, just without the title.
    if (engine::Transform* t = transform()->Find("Background/Dialog/Title"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(title);
    isAvailable = false;
    if (engine::Transform* t = transform()->Find("Background"))
        if (auto* button = t->gameObject()->GetComponent<engine::Button>()) {
            // The handler holds a checked reference instead of a bare pointer, so a click after
            // the dialog is gone does nothing.
            engine::Ref<RateDialog> self(this);
            button->onClick.Add([self] {
                if (RateDialog* dialog = self.get()) dialog->PostponeToRate();
            });
        }
    StartRoutine(BecomeAvailable());
}

engine::Routine RateDialog::BecomeAvailable() {
    co_await engine::Seconds{waitTapDuration};
    isAvailable = true;
}

void RateDialog::Hide() {
    isAvailable = false;
    engine::Object::Destroy(gameObject());
}

void RateDialog::PostponeToRate() {
    // Also stops a second tap after Hide from postponing twice.
    if (!isAvailable) return;
    RateManager::Instance()->Postpone();
    Hide();
}

}  // namespace Lumetta
