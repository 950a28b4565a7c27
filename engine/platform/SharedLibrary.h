#pragma once
// A system library opened at run time (dlopen) and the functions looked up
// in it. The big optional back-ends (video decoding, HTTP) are opened on
// first use, so a run that never plays a clip or fetches anything neither
// maps their dozens of dependencies nor pays for relocating them at start.
// A library, once open, stays open for the life of the process.

#include <memory>
#include <string>

namespace engine {

class SharedLibrary {
public:
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Null, with the loader's reason (naming the library) in `error`, when it
    // cannot be opened.
    static std::unique_ptr<SharedLibrary> Open(const std::string& name, std::string& error);

    // Sets `fn` to the named function; false, `fn` null and the reason in
    // `error`, when the library has no such symbol.
    template <class F>
    bool Find(const char* symbol, F*& fn, std::string& error) const {
        fn = reinterpret_cast<F*>(Symbol(symbol, error));
        return fn != nullptr;
    }

    const std::string& name() const { return name_; }

private:
    SharedLibrary(void* handle, std::string name);
    void* Symbol(const char* symbol, std::string& error) const;

    void* handle_;
    std::string name_;
};

}  // namespace engine
