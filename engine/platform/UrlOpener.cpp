/*
 * Passes links to a replaceable back end and keeps a list of them. The list and the back end share
 * one static state, created on first use. A back end may report failure, and Open returns that
 * result to its caller.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL2/SDL_misc.h>
#include <SDL2/SDL_error.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::vector<std::string> opened;
    UrlOpener::Backend backend;
};

State& S() {
    static State s;
    return s;
}

bool Record(const std::string& url) {
    Log::Info("Open URL: " + url);
    return true;
}

bool Desktop(const std::string& url) {
    Log::Info("Open URL: " + url);
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("UrlOpener: an empty link was not opened");
        return false;
    }
    // Listed before the back end runs, so a link that then fails to open still appears in
    // Opened().
    S().opened.push_back(url);
    return S().backend ? S().backend(url) : Record(url);
}

void UrlOpener::UseDesktop() { S().backend = &Desktop; }
void UrlOpener::UseRecorder() { S().backend = nullptr; }
void UrlOpener::SetBackend(Backend backend) { S().backend = std::move(backend); }
const std::vector<std::string>& UrlOpener::Opened() { return S().opened; }
void UrlOpener::ClearOpened() { S().opened.clear(); }

}  // namespace engine
