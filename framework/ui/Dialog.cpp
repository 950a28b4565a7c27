/*
 * Shows and hides the UI parts found below the dialog as one. Awake has to fill partsList before
 * Show or Hide can reach them; Start then hides them unless isShow was set in the fields or by an
 * earlier Show.
 */
#include "framework/ui/Dialog.h"

#include "engine/core/GameObject.h"
#include "framework/core/PersistentEvent.h"

namespace Tavrin {

namespace {
// The yen sign takes two bytes in UTF-8, so the separator is five bytes long.
constexpr std::string_view kSeparator = " \xC2\xA5n ";  // space, yen sign, n, space
}

void Dialog::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("messageText", messageText);
    v("isShow", isShow);
}

void Dialog::Awake() {
    partsList.clear();
    for (UIParts* part : GetComponentsInChildren<UIParts>(true)) partsList.emplace_back(part);
}

void Dialog::Start() {
    if (!isShow) Hide();
}

void Dialog::Show() {
    isShow = true;
    for (const auto& part : partsList)
        if (part) part->Show();
}

void Dialog::Show(const std::string& message) {
    if (messageText) messageText->UpdateText(AlignMessage(message));
    Show();
}

void Dialog::Hide() {
    for (const auto& part : partsList)
        if (part) part->Hide();
}

std::string Dialog::AlignMessage(std::string_view text) {
    if (text.find(kSeparator) == std::string_view::npos) return std::string(text);
    std::string out;
    size_t from = 0;
    // Each turn copies the piece before a separator and moves past it: "A ¥n B" gives "A", a line
    // break and "B", without the spaces.
    for (size_t at; (at = text.find(kSeparator, from)) != std::string_view::npos; from = at + kSeparator.size()) {
        out.append(text.substr(from, at - from));
        out.push_back('\n');
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace Tavrin
