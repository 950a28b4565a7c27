/*
 * Hides the banner's parts each time it is enabled, then shows them together while its scale grows
 * from 0 to 1 in x and y; empty entries in the list are skipped.
 */
#include "framework/economy/CompleteText.h"

#include "engine/core/Runtime.h"
#include "engine/core/Vector3.h"

void CompleteText::Fields(engine::FieldVisitor& v) {
    UIParts::Fields(v);
    v("partsList", partsList);
}

void CompleteText::OnEnable() {
    UIParts::OnEnable();
    for (const auto& part : partsList)
        if (part) {
            // Children may not have woken yet when the banner is switched on.
            engine::Runtime::Get().EnsureAwake(part.get());
            part->Hide();
        }
}

void CompleteText::PlayAnimation() {
    for (const auto& part : partsList)
        if (part) part->Show();
    ChangeScale(engine::Vector3(0.0f, 0.0f, 1.0f), engine::Vector3::one, kPopDuration);
}
