#pragma once
// Desktop stand-in for the ad side of the AppLovin MAX SDK (start-up and
// consent are MaxSdk's): banner, interstitial and rewarded ad units by unit
// id, the mediation debugger, and the SDK's callbacks. Like the SDK, it does
// its work on a thread of its own and reports from there; listeners must
// hand what they do to the main thread.
//
// Each unit can be scripted to fill, fail to load, fail to show or never
// answer (time out), to close by itself or wait for the user, and to report
// its reward before, after or without the close. Unscripted units fill, show
// and close by themselves, reward first.
//
// Calls may come from any thread; they only queue work for the SDK's thread,
// so a listener may call back into the SDK.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Color.h"

namespace Lumetta::Ads {

class MaxSdkAds {
public:
    // The SDK's banner positions.
    enum class AdViewPosition : int32_t {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        Centered = 3,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };

    // What the SDK reports; every callback names the ad unit.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnBannerAdLoadedEvent(const std::string& /*unitId*/) {}
        virtual void OnBannerAdClickedEvent(const std::string& /*unitId*/) {}
        virtual void OnBannerAdLoadFailedEvent(const std::string& /*unitId*/, int32_t /*code*/) {}
        virtual void OnInterstitialLoadedEvent(const std::string& /*unitId*/) {}
        virtual void OnInterstitialDisplayedEvent(const std::string& /*unitId*/) {}
        virtual void OnInterstitialClickedEvent(const std::string& /*unitId*/) {}
        virtual void OnInterstitialHiddenEvent(const std::string& /*unitId*/) {}
        virtual void OnInterstitialLoadFailedEvent(const std::string& /*unitId*/, int32_t /*code*/) {}
        virtual void OnInterstitialAdFailedToDisplayEvent(const std::string& /*unitId*/, int32_t /*code*/) {}
        virtual void OnRewardedAdLoadedEvent(const std::string& /*unitId*/) {}
        virtual void OnRewardedAdDisplayedEvent(const std::string& /*unitId*/) {}
        virtual void OnRewardedAdClickedEvent(const std::string& /*unitId*/) {}
        virtual void OnRewardedAdHiddenEvent(const std::string& /*unitId*/) {}
        virtual void OnRewardedAdReceivedRewardEvent(const std::string& /*unitId*/, const std::string& /*label*/,
                                                int32_t /*amount*/) {}
        virtual void OnRewardedAdLoadFailedEvent(const std::string& /*unitId*/, int32_t /*code*/) {}
        virtual void OnRewardedAdFailedToDisplayEvent(const std::string& /*unitId*/, int32_t /*code*/) {}
    };

    enum class LoadOutcome : int32_t { Fill = 0, FailToLoad = 1, TimeOut = 2 };
    enum class ShowOutcome : int32_t { Play = 0, FailToShow = 1, TimeOut = 2 };
    enum class RewardTiming : int32_t { BeforeHidden = 0, AfterHidden = 1, Never = 2 };

    struct UnitScript {
        LoadOutcome load = LoadOutcome::Fill;
        ShowOutcome show = ShowOutcome::Play;
        // An ad that plays closes by itself; otherwise it waits for CloseAd.
        bool closesByItself = true;
        RewardTiming reward = RewardTiming::BeforeHidden;
        std::string rewardLabel = "coins";
        int32_t rewardAmount = 1;
        int32_t errorCode = 204;  // "no fill"
    };

    struct BannerState {
        bool created = false;
        bool loaded = false;
        bool shown = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        engine::Color backgroundColor;
    };

    static MaxSdkAds& Instance();
    // Stops the SDK's thread and forgets every unit (tests start afresh).
    static void ResetInstance();
    // The live stand-in, or null; never makes one.
    static MaxSdkAds* Live();

    MaxSdkAds();
    ~MaxSdkAds();
    MaxSdkAds(const MaxSdkAds&) = delete;
    MaxSdkAds& operator=(const MaxSdkAds&) = delete;

    // Distinguishes the stand-ins of successive runs.
    uint64_t generation() const { return generation_; }

    // A listener added or removed here never runs after Remove returns.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    // ---- the SDK's calls ----------------------------------------------------------------------
    void ShowMediationDebugger();
    void CreateBanner(const std::string& unitId, AdViewPosition position);
    void SetBannerBackgroundColor(const std::string& unitId, const engine::Color& color);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    void DestroyBanner(const std::string& unitId);
    void LoadInterstitial(const std::string& unitId);
    void ShowInterstitial(const std::string& unitId);
    void LoadRewardedAd(const std::string& unitId);
    void ShowRewardedAd(const std::string& unitId);

    // ---- the user and the network, for tests ----------------------------------------------------
    void SetScript(const std::string& unitId, UnitScript script);
    // The user taps or closes the ad of the unit that is on screen.
    void ClickAd(const std::string& unitId);
    void CloseAd(const std::string& unitId);
    // The network pays out now (a reward reported late, after the close).
    void GrantReward(const std::string& unitId);
    // The network answers a load that timed out: filled or failed.
    void AnswerPendingLoad(const std::string& unitId, bool filled);

    // Waits until the SDK's thread has done everything asked so far.
    void Flush();

    // ---- what the SDK was asked (after Flush) -----------------------------------------------------
    std::optional<BannerState> Banner(const std::string& unitId) const;
    int LoadRequests(const std::string& unitId) const;
    int ShowRequests(const std::string& unitId) const;
    bool IsOnScreen(const std::string& unitId) const;
    int MediationDebuggerShown() const;

private:
    enum class Format { Interstitial, Rewarded };
    struct Unit {
        UnitScript script;
        bool ready = false;
        bool loading = false;
        bool onScreen = false;
        int loads = 0;
        int shows = 0;
        BannerState banner;
    };

    void Post(std::function<void()> task);
    void Run();
    // Calls every listener, under the listener lock.
    void Report(const std::function<void(Listener&)>& call);
    Unit& UnitOf(const std::string& unitId);
    void Load(const std::string& unitId, Format format);
    void Show(const std::string& unitId, Format format);
    void Close(const std::string& unitId, Format format);
    void AnswerLoad(const std::string& unitId, Format format, bool filled);
    std::optional<Format> FormatOf(const std::string& unitId) const;

    static inline uint64_t lastGeneration_ = 0;
    uint64_t generation_;

    std::mutex listenersMutex_;
    std::vector<Listener*> listeners_;

    mutable std::mutex stateMutex_;
    std::map<std::string, Unit> units_;
    std::map<std::string, Format> formats_;
    int mediationDebuggerShown_ = 0;

    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Lumetta::Ads
