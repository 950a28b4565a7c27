#pragma once
// Classes that scene files, templates and resources may name. Each layer
// lists its classes in one function the program calls at boot (see
// app/runner/LayerTypes.cpp):
//
//   TypeRegistry::Register<Tavrin::GameManager>();   // named "Tavrin.GameManager"
//
// A program's own classes (test stand-ins) may register from a static
// initialiser with ENGINE_REGISTER_TYPE; a layer may not, because a plain
// link drops the object files nothing calls.
//
// Lookups take the full dotted name or, when no other class shares it, the
// short name ("GameManager").

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class Component;

class TypeRegistry {
public:
    struct Entry {
        std::string name;       // "Tavrin.GameManager"
        std::string shortName;  // "GameManager"
        const std::type_info* type;
        std::function<std::unique_ptr<Object>()> create;
        bool (*isInstance)(const Object*);
        bool isComponent;
    };

    template <class T>
    static bool Register() {
        Entry e;
        e.name = DottedName(QualifiedTypeName<T>());
        e.shortName = ShortTypeName<T>();
        e.type = &typeid(T);
        e.create = [] { return std::unique_ptr<Object>(new T()); };
        e.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
        e.isComponent = std::is_base_of_v<Component, T>;
        Add(std::move(e));
        return true;
    }

    // Null when no class has this name, or when a short name is ambiguous.
    static const Entry* Find(std::string_view name);
    static const Entry* Find(const std::type_info& type);
    static std::vector<const Entry*> All();

    static std::string DottedName(std::string qualified);

private:
    static void Add(Entry entry);
};

#define ENGINE_REGISTER_CONCAT_(a, b) a##b
#define ENGINE_REGISTER_CONCAT(a, b) ENGINE_REGISTER_CONCAT_(a, b)
#define ENGINE_REGISTER_TYPE(T)                                                                  \
    namespace {                                                                                  \
    [[maybe_unused]] const bool ENGINE_REGISTER_CONCAT(engineRegistered_, __LINE__) =            \
        ::engine::TypeRegistry::Register<T>();                                                   \
    }

}  // namespace engine
