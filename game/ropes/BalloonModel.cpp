#include "game/ropes/BalloonModel.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BalloonModel)

void BalloonModel::Start() {}
