#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}

// Never closed: decoders and transfer threads may still hold its code and
// its own atexit handlers would run after the unmap.
SharedLibrary::~SharedLibrary() = default;

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& name, std::string& error) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : name + ": cannot be opened";
        if (error.find(name) == std::string::npos) error = name + ": " + error;
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
}

void* SharedLibrary::Symbol(const char* symbol, std::string& error) const {
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (!address) error = name_ + ": no function " + symbol;
    return address;
}

}  // namespace engine
