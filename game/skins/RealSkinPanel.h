#pragma once
// Marks the panel of the garage's model display; it behaves as a plain panel.

#include "framework/panels/Panel.h"

class RealSkinPanel : public Tavrin::Panel {};
