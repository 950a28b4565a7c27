#pragma once
// Makes a screen object of the ads from its template and keeps it across
// scene loads. Null, with an error naming the template, when the template is
// missing or lacks the component.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace Lumetta::Ads {

template <class T>
T* MakeScreenFromTemplate(const std::string& path, const char* who) {
    engine::GameObject* original = path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
    if (!original) {
        engine::Log::Error(std::string(who) + ": no template \"" + path + "\"");
        return nullptr;
    }
    if (!original->GetComponent<T>()) {
        engine::Log::Error(std::string(who) + ": the template \"" + path + "\" has no " +
                           engine::ShortTypeName<T>());
        return nullptr;
    }
    engine::Cloner cloner;
    engine::GameObject* copy = cloner.Copy(original);
    engine::PlaceCopy(copy, original, nullptr, true);
    engine::Object::DontDestroyOnLoad(copy);
    return copy->GetComponent<T>();
}

}  // namespace Lumetta::Ads
