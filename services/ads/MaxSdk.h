#pragma once
// Desktop stand-in for the consent side of the AppLovin MAX SDK: start the
// SDK, hear its configuration with the consent-dialog state, pass on the
// user's consent. Like the SDK, it answers the start-up from a thread of its
// own; the answer reaches listeners on the main thread, through the
// main-thread hand-over.
//
// The state answered is Applies in a privacy-sensitive region and
// DoesNotApply elsewhere, unless a test sets it, or tells the SDK to stay
// silent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Event.h"

namespace Lumetta::Ads {

class MaxSdk {
public:
    enum class ConsentDialogState : int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };
    struct SdkConfiguration {
        MaxSdk::ConsentDialogState consentDialogState = MaxSdk::ConsentDialogState::Unknown;
    };

    static MaxSdk& Instance();
    static void ResetInstance();

    MaxSdk() : generation_(++lastGeneration_) {}
    ~MaxSdk();
    // Distinguishes the stand-ins of successive runs, even at one address.
    uint64_t generation() const { return generation_; }
    MaxSdk(const MaxSdk&) = delete;
    MaxSdk& operator=(const MaxSdk&) = delete;

    engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    bool hasSdkKey() const { return !sdkKey_.empty(); }
    // Once per run; later calls change nothing.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }

    void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    std::optional<bool> HasUserConsent() const { return hasUserConsent_; }

    // Tests: the state the SDK reports (none: by region), or raw values the
    // real SDK might send; and an SDK that never reports.
    void SetConsentDialogState(std::optional<int32_t> state) { scriptedState_ = state; }
    void SetSilent(bool silent) { silent_ = silent; }
    void JoinWorker();

private:
    static inline uint64_t lastGeneration_ = 0;
    uint64_t generation_;
    std::string sdkKey_;
    bool started_ = false;
    bool initialized_ = false;
    int initializeCalls_ = 0;
    bool silent_ = false;
    std::optional<int32_t> scriptedState_;
    std::optional<bool> hasUserConsent_;
    std::thread worker_;
};

}  // namespace Lumetta::Ads
