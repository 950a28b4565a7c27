#pragma once
// A tap on it goes back to the title: a fade to black and a reload.

#include "framework/ui/Transfer.h"

namespace Tavrin {

class TitleTransfer : public Transfer {
public:
    void OnClick() override;
};

}  // namespace Tavrin
