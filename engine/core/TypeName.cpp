/*
 * Turns a type_info into readable text by demangling it, then cuts the leading scopes off for the
 * short form.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the raw name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = QualifiedTypeName(type);
    // Template arguments may hold "::" too; cut only outside angle brackets.
    int depth = 0;
    // For a::B<c::D> this ends at 3, giving B<c::D>; without a scope it stays 0.
    size_t cut = 0;
    for (size_t i = 0; i + 1 < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

}  // namespace engine
