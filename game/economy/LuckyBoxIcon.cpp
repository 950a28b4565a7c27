/*
 * Shows the icon and starts a 0.15 second scale change on activation.
 */
#include "game/economy/LuckyBoxIcon.h"

#include "engine/core/Vector3.h"

void LuckyBoxIcon::OnActivate() {
    ImageParts::OnActivate();
    Show();
    ChangeScale(engine::Vector3::one, {1.2f, 1.2f, 1.2f}, 0.15f);
}
