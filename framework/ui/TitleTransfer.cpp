#include "framework/ui/TitleTransfer.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/GameManager.h"

namespace Tavrin {

void TitleTransfer::OnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->Retry();
}

}  // namespace Tavrin

ENGINE_REGISTER_TYPE(Tavrin::TitleTransfer)
