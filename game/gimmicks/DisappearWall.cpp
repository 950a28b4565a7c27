/*
 * Deactivates its own object when the switch plays it.
 */
#include "game/gimmicks/DisappearWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

void DisappearWall::PlayAnimation() { gameObject()->SetActive(false); }

ENGINE_REGISTER_TYPE(DisappearWall)
