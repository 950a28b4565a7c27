#pragma once
// A rope renderer whose object may be turned about z: the line points are
// turned back by the renderer's angle, so the drawn line stays on the links.

#include "game/ropes/RopeRenderer.h"

class DirectRopeRenderer : public RopeRenderer {
protected:
    void UpdateLine() override;
};
