#pragma once
// The lucky-box icon on the game panel: hidden until a box is collected in
// the level, then it pops in.

#include "framework/ui/ImageParts.h"

class LuckyBoxIcon : public Tavrin::ImageParts {
public:
    bool CanActivate() override { return canShow; }
    void OnActivate() override;

    bool canShow = false;
};
