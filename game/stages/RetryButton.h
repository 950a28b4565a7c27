#pragma once
// The retry button: squashes in when it appears; a tap rebuilds the stage.

#include "framework/ui/ButtonParts.h"

class RetryButton : public Tavrin::ButtonParts {
public:
    void Activate() override;
    void OnClick() override;
};
