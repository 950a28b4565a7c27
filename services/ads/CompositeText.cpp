/*
 * Joins the members' own texts with commas, so nested combinators nest in the result; an empty
 * list gives "[Name()]".
 */
#include "services/ads/CompositeText.h"

namespace Lumetta::Conditions {

std::string CompositeText(const char* name, const std::vector<ConditionPtr>& members) {
    std::string text = std::string("[") + name + "(";
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0) text += ",";
        text += members[i]->ToString();
    }
    return text + ")]";
}

}  // namespace Lumetta::Conditions
