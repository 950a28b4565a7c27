#pragma once
// A dialog: the UI parts below it shown and hidden together, with a message
// whose " ¥n " separators become line breaks.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ui/TextParts.h"
#include "framework/ui/UIParts.h"

namespace Tavrin {

class Dialog : public engine::Behaviour {
public:
    Dialog() { SetFrameHooks(0); }

    void Fields(engine::FieldVisitor& v) override;
    // Lists every UI part below it, inactive ones included.
    void Awake() override;
    // Hides unless isShow.
    void Start() override;

    virtual void Show();
    virtual void Show(const std::string& message);
    void Hide();

    // The pieces between " ¥n " joined with line breaks; one piece stays as it is.
    static std::string AlignMessage(std::string_view text);

    engine::Ref<TextParts> messageText;
    bool isShow = false;

protected:
    std::vector<engine::Ref<UIParts>> partsList;
};

}  // namespace Tavrin
