#pragma once
// Desktop stand-in for the Firebase Analytics SDK: the calls the services
// layer makes, written as JSON lines to "Analytics/firebase.jsonl" (see
// AnalyticsBackend). Events are written only while analytics collection is
// on; before collection is set they wait, and switching it off drops them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "services/app/AnalyticsBackend.h"

namespace Lumetta::Analytics {

class FirebaseAnalyticsService final : public AnalyticsBackend {
public:
    enum class DependencyStatus : int32_t {
        Available = 0,
        UnavailableDisabled = 1,
        UnavailableInvalid = 2,
        UnavilableMissing = 3,
        UnavailablePermission = 4,
        UnavailableUpdaterequired = 5,
        UnavailableUpdating = 6,
        UnavailableOther = 7,
    };
    struct Parameter {
        std::string name;
        std::variant<int64_t, double, std::string> value;
    };

    static FirebaseAnalyticsService& Instance();
    // A fresh stand-in (tests).
    static void ResetInstance();

    FirebaseAnalyticsService() : AnalyticsBackend("firebase") {}

    void SetAnalyticsCollectionEnabled(bool enabled);
    std::optional<bool> collectionEnabled() const { return collectionEnabled_; }

    // Answers on the main thread, at the next frame.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetUserId(const std::string& userId);

protected:
    Ternary Readiness() const override;

private:
    std::optional<bool> collectionEnabled_;
    DependencyStatus dependencyStatus_ = DependencyStatus::Available;
};

}  // namespace Lumetta::Analytics
