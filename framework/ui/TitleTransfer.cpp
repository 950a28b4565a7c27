/*
 * Sends a tap to GameManager::Retry, and does nothing without a manager.
 */
#include "framework/ui/TitleTransfer.h"

#include "framework/core/GameManager.h"

namespace Tavrin {

void TitleTransfer::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->Retry();
}

}  // namespace Tavrin
