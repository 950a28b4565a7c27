#pragma once
// Marks the panel of the garage's model display; it behaves as a plain panel.

#include "framework/Panel.h"

class RealSkinPanel : public Tavrin::Panel {};
