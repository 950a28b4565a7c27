#pragma once
// Class names as text: log lines name a class without its namespace, settings
// assets are found by class name, scene files name component types.

#include <string>
#include <typeinfo>

namespace engine {

// "Tavrin::GameManager" for a class Tavrin::GameManager.
std::string QualifiedTypeName(const std::type_info& type);
// "GameManager" for the same class.
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

template <class T>
const std::string& QualifiedTypeName() {
    static const std::string name = QualifiedTypeName(typeid(T));
    return name;
}

}  // namespace engine
