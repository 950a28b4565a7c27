/*
 * Switches the whole object off, so its colliders go with its picture.
 */
#include "game/gimmicks/DisappearWall.h"

#include "engine/core/GameObject.h"

void DisappearWall::PlayAnimation() { gameObject()->SetActive(false); }
