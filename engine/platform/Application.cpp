/*
 * Holds the app and device facts in one process-wide Facts object, reached through State(). The
 * getters and setters are thin wrappers around it, and there is no locking. Editor and mobile
 * checks are worked out from the platform on each call, and the language falls back to the locale
 * when none is set. Product name and version are constants outside Facts, so Reset() does not
 * touch them.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Locale.h"

#include <sys/utsname.h>

namespace engine {
namespace {

#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

// System name and machine type, such as "Linux x86_64", or "Desktop" if uname() fails.
std::string DesktopModel() {
    utsname name{};
    if (::uname(&name) != 0) return "Desktop";
    return std::string(name.sysname) + " " + name.machine;
}

// The member initialisers are the defaults: Reset() assigns a fresh Facts, so a new fact needs
// only its initialiser here to be reset too.
struct Facts {
    std::string identifier = "com.dropstrike.game";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool playing = true;
    bool development = kDevelopmentBuild;
    std::optional<SystemLanguage> language;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate = -1;
    std::string deviceModel = DesktopModel();
};

Facts& State() {
    // Built on first use, so code running during static initialisation in another source file can
    // call it too.
    static Facts facts;
    return facts;
}

}  // namespace

const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }

const std::string& Application::productName() {
    static const std::string name = "Dropstrike";
    return name;
}

const std::string& Application::version() {
    static const std::string text = "1.0.0";
    return text;
}

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

bool Application::isEditor() {
    const RuntimePlatform p = State().platform;
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor;
}

bool Application::isMobilePlatform() {
    const RuntimePlatform p = State().platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

bool Application::isPlaying() { return State().playing; }
void Application::SetIsPlaying(bool playing) { State().playing = playing; }

bool Application::isDevelopmentBuild() { return State().development; }
void Application::SetDevelopmentBuild(bool development) { State().development = development; }

SystemLanguage Application::systemLanguage() {
    // An unset language is not cached: the locale is asked on each call, so a later locale change
    // shows through.
    if (State().language) return *State().language;
    return Locale::LanguageOf(Locale::Current());
}

void Application::SetSystemLanguage(std::optional<SystemLanguage> language) { State().language = language; }

NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

// The reference is to the live string, so its text changes after SetDeviceModel() or Reset(). Copy
// it to keep the old value.
const std::string& Application::deviceModel() { return State().deviceModel; }
void Application::SetDeviceModel(std::string model) { State().deviceModel = std::move(model); }

void Application::Reset() { State() = Facts{}; }

}  // namespace engine
