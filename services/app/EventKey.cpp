/*
 * Builds event keys whose names are corrected once, in the constructor, and prints a key with its
 * parameter types as text.
 */
#include "services/app/EventKey.h"

#include "engine/core/Log.h"
#include "services/app/EventKeyValidator.h"

namespace Lumetta::Analytics {
namespace {

std::string Corrected(std::string_view name) {
    EventKeyValidator::Validation v = EventKeyValidator::Instance().Validate(name);
    if (v.HasError()) engine::Log::Warning("EventKey \"" + std::string(name) + "\": " + v.ToString());
    return std::move(v.validName);
}

}  // namespace

IEventKey::IEventKey(std::string_view eventName, std::vector<std::string> parameterNames,
                     std::vector<ParameterType> parameterTypes)
    : eventName_(Corrected(eventName)), parameterNames_(std::move(parameterNames)),
      parameterTypes_(std::move(parameterTypes)) {
    // Names are corrected one by one, so "level-name" and "level name" both end as "level_name".
    for (std::string& name : parameterNames_) name = Corrected(name);
}

std::string IEventKey::ToString() const {
    std::string text = eventName_ + "(";
    for (size_t i = 0; i < parameterNames_.size(); ++i) {
        if (i) text += ", ";
        // Types are read by the name's index, so both lists must be equally long; EventKey fills
        // them from one type pack.
        text += parameterNames_[i] + ":" + TypeName(parameterTypes_[i]);
    }
    return text + ")";
}

}  // namespace Lumetta::Analytics
