/*
 * Ends the program when an empty or dead Ref is dereferenced, after logging the readable type
 * name, or the mangled one if demangling fails.
 */
#include "engine/core/Ref.h"

#include <cassert>
#include <cstdlib>
#include <memory>
#include <string>

#include <cxxabi.h>

#include "engine/core/Log.h"

namespace engine::detail {

void DeadRefAccess(const char* mangledTypeName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangledTypeName, nullptr, nullptr, &status),
                                                    std::free);
    const std::string type = status == 0 && readable ? readable.get() : mangledTypeName;
    Log::Error("Ref<" + type + "> used after its object was destroyed (or while empty)");
    assert(false && "dead Ref dereferenced");
    // The assert vanishes under NDEBUG; abort then keeps the noreturn promise.
    std::abort();
}

}  // namespace engine::detail
