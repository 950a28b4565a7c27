#pragma once
// Opens a link in the system's handler for it: the browser for web pages and
// store pages, the mail program for "mailto:". The desktop back end hands the
// link to SDL_OpenURL; the default back end (headless runs, tests) only
// records it and writes it to the log, so runs stay free of outside effects.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // True when the link was handed over (or recorded).
    using Backend = std::function<bool(const std::string& url)>;

    static bool Open(const std::string& url);

    // SDL_OpenURL, for windowed runs.
    static void UseDesktop();
    // Records and logs; the default.
    static void UseRecorder();
    static void SetBackend(Backend backend);

    // Every link asked for since the last ClearOpened(), in order.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace engine
