#pragma once
// Facts about the running app and the device it runs on. Each has the desktop
// value by default and a setter, so tests and tools can stand in for a phone.
// Main thread only.

#include "engine/platform/SystemLanguage.h"

#include <optional>
#include <string>

namespace engine {

// Numbered as game engines number them.
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
    tvOS = 31,
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Application {
public:
    static const std::string& identifier();  // "com.dropstrike.game"
    static void SetIdentifier(std::string identifier);
    static const std::string& productName();  // "Dropstrike"
    static const std::string& version();      // "1.0.0"

    static RuntimePlatform platform();  // LinuxPlayer on the desktop
    static void SetPlatform(RuntimePlatform platform);
    // Both follow from platform().
    static bool isEditor();
    static bool isMobilePlatform();

    static bool isPlaying();  // true while the frame loop runs
    static void SetIsPlaying(bool playing);

    // Debug builds are development builds, release builds (NDEBUG) are not.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // From the locale (see Locale); a set value wins until it is cleared with nullopt.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(std::optional<SystemLanguage> language);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Frames per second the loop aims at; −1 lets the platform choose.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);

    // Every fact back to its default.
    static void Reset();
};

}  // namespace engine
