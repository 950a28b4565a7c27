/*
 * Simulates an ad SDK with a worker thread of its own. Calls that act on ads are queued and run
 * there one at a time; each updates the unit's state, follows the unit's script for the outcome,
 * and reports to the listeners on that same thread. Three locks split the work: one for the queue,
 * one for unit state, one for the listener list. State is copied out and its lock released before
 * reporting, so a listener can query units from inside its callback.
 */
#include "services/ads/MaxSdkAds.h"

#include <algorithm>
#include <memory>

#include "engine/core/Color.h"

namespace Lumetta::Ads {
namespace {

// Never destroyed: adapters kept until the process ends still ask for it then.
std::unique_ptr<MaxSdkAds>& Slot() {
    static auto* instance = new std::unique_ptr<MaxSdkAds>();
    return *instance;
}

std::mutex& SlotMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

}  // namespace

// Creates the instance, and with it the worker thread, on first use. The reference holds only
// until ResetInstance.
MaxSdkAds& MaxSdkAds::Instance() {
    std::lock_guard<std::mutex> lock(SlotMutex());
    if (!Slot()) Slot() = std::make_unique<MaxSdkAds>();
    return *Slot();
}

// Null when there is no instance; unlike Instance, it does not create one.
MaxSdkAds* MaxSdkAds::Live() {
    std::lock_guard<std::mutex> lock(SlotMutex());
    return Slot().get();
}

void MaxSdkAds::ResetInstance() {
    std::unique_ptr<MaxSdkAds> old;
    {
        std::lock_guard<std::mutex> lock(SlotMutex());
        // Taken out under the lock but destroyed after it. The destructor joins the worker, and a
        // callback still running there may call Instance or Live, which would wait for this lock
        // forever.
        old = std::move(Slot());
    }
    old.reset();
}

// The thread starts in the constructor's body, when every member it uses is already initialised.
MaxSdkAds::MaxSdkAds() : generation_(++lastGeneration_) { worker_ = std::thread([this] { Run(); }); }

MaxSdkAds::~MaxSdkAds() {
    {
        // Set under the queue lock so the worker cannot miss it between testing its condition and
        // going to sleep. A task already running finishes before the join; those still queued are
        // dropped.
        std::lock_guard<std::mutex> lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ---- the SDK's thread -----------------------------------------------------------------------

void MaxSdkAds::Post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Once stopping, the worker takes no more tasks, so new ones are discarded.
        if (stopping_) return;
        queue_.push_back(std::move(task));
    }
    queueChanged_.notify_all();
}

void MaxSdkAds::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so Flush never sees an empty queue while the
            // popped task has yet to run.
            busy_ = true;
        }
        // Runs without the queue lock, so the task and the listeners it calls can post further
        // work.
        task();
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            busy_ = false;
        }
        // Wakes Flush, which waits on the same condition as the worker.
        queueChanged_.notify_all();
    }
}

// Blocks until the queue is empty and the last task has finished, including tasks posted
// meanwhile, or until shutdown. Must not be called from a listener callback: the worker is busy
// there and would wait for itself.
void MaxSdkAds::Flush() {
    std::unique_lock<std::mutex> lock(queueMutex_);
    queueChanged_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

void MaxSdkAds::AddListener(Listener* listener) {
    std::lock_guard<std::mutex> lock(listenersMutex_);
    // Null and repeated listeners are ignored, so one listener hears each event once.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

// Waits for a report in progress, so after it returns the listener is no longer called and can be
// destroyed. For the same reason it must not be called from a callback, where this thread already
// holds the lock.
void MaxSdkAds::RemoveListener(Listener* listener) {
    std::lock_guard<std::mutex> lock(listenersMutex_);
    std::erase(listeners_, listener);
}

void MaxSdkAds::Report(const std::function<void(Listener&)>& call) {
    std::lock_guard<std::mutex> lock(listenersMutex_);
    for (Listener* listener : listeners_) call(*listener);
}

// Creates a default unit for an unknown id, so a script can be set before the first load. The
// caller holds the state lock.
MaxSdkAds::Unit& MaxSdkAds::UnitOf(const std::string& unitId) { return units_[unitId]; }

// Known only after a full-screen load or show of the id; banners leave no format. The caller holds
// the state lock.
std::optional<MaxSdkAds::Format> MaxSdkAds::FormatOf(const std::string& unitId) const {
    auto it = formats_.find(unitId);
    if (it == formats_.end()) return std::nullopt;
    return it->second;
}

// ---- calls ------------------------------------------------------------------------------------

void MaxSdkAds::ShowMediationDebugger() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    ++mediationDebuggerShown_;
}

void MaxSdkAds::CreateBanner(const std::string& unitId, AdViewPosition position) {
    Post([this, unitId, position] {
        LoadOutcome outcome;
        int32_t code;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            Unit& unit = UnitOf(unitId);
            // Creating again marks the banner unloaded until the script fills it, but leaves its
            // shown flag and colour as they were.
            unit.banner.created = true;
            unit.banner.loaded = false;
            unit.banner.position = position;
            ++unit.loads;
            outcome = unit.script.load;
            code = unit.script.errorCode;
            if (outcome == LoadOutcome::Fill) unit.banner.loaded = true;
        }
        if (outcome == LoadOutcome::Fill) Report([&](Listener& l) { l.OnBannerAdLoadedEvent(unitId); });
        else if (outcome == LoadOutcome::FailToLoad) Report([&](Listener& l) { l.OnBannerAdLoadFailedEvent(unitId, code); });
    });
}

void MaxSdkAds::SetBannerBackgroundColor(const std::string& unitId, const engine::Color& color) {
    Post([this, unitId, color] {
        std::lock_guard<std::mutex> lock(stateMutex_);
        UnitOf(unitId).banner.backgroundColor = color;
    });
}

void MaxSdkAds::ShowBanner(const std::string& unitId) {
    Post([this, unitId] {
        std::lock_guard<std::mutex> lock(stateMutex_);
        Unit& unit = UnitOf(unitId);
        // Showing before creation has no effect and is not remembered for later.
        if (unit.banner.created) unit.banner.shown = true;
    });
}

void MaxSdkAds::HideBanner(const std::string& unitId) {
    Post([this, unitId] {
        std::lock_guard<std::mutex> lock(stateMutex_);
        UnitOf(unitId).banner.shown = false;
    });
}

void MaxSdkAds::DestroyBanner(const std::string& unitId) {
    Post([this, unitId] {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // Clears only the banner; the unit's script and request counts stay.
        UnitOf(unitId).banner = BannerState{};
    });
}

void MaxSdkAds::LoadInterstitial(const std::string& unitId) {
    Post([this, unitId] { Load(unitId, Format::Interstitial); });
}

void MaxSdkAds::ShowInterstitial(const std::string& unitId) {
    Post([this, unitId] { Show(unitId, Format::Interstitial); });
}

void MaxSdkAds::LoadRewardedAd(const std::string& unitId) {
    Post([this, unitId] { Load(unitId, Format::Rewarded); });
}

void MaxSdkAds::ShowRewardedAd(const std::string& unitId) { Post([this, unitId] { Show(unitId, Format::Rewarded); }); }

void MaxSdkAds::Load(const std::string& unitId, Format format) {
    LoadOutcome outcome;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        formats_[unitId] = format;
        Unit& unit = UnitOf(unitId);
        ++unit.loads;
        outcome = unit.script.load;
        // Only a timed-out load stays pending, which is what lets AnswerPendingLoad answer it
        // later.
        unit.loading = outcome == LoadOutcome::TimeOut;
    }
    if (outcome != LoadOutcome::TimeOut) AnswerLoad(unitId, format, outcome == LoadOutcome::Fill);
}

// Shared by immediate and late answers. A failed answer also clears readiness left by an earlier
// fill.
void MaxSdkAds::AnswerLoad(const std::string& unitId, Format format, bool filled) {
    int32_t code;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        Unit& unit = UnitOf(unitId);
        unit.loading = false;
        unit.ready = filled;
        code = unit.script.errorCode;
    }
    if (format == Format::Interstitial) {
        if (filled) Report([&](Listener& l) { l.OnInterstitialLoadedEvent(unitId); });
        else Report([&](Listener& l) { l.OnInterstitialLoadFailedEvent(unitId, code); });
    } else {
        if (filled) Report([&](Listener& l) { l.OnRewardedAdLoadedEvent(unitId); });
        else Report([&](Listener& l) { l.OnRewardedAdLoadFailedEvent(unitId, code); });
    }
}

void MaxSdkAds::Show(const std::string& unitId, Format format) {
    ShowOutcome outcome;
    bool closes;
    int32_t code;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        formats_[unitId] = format;
        Unit& unit = UnitOf(unitId);
        ++unit.shows;
        // Showing what never loaded fails, as the SDK does.
        outcome = unit.ready ? unit.script.show : ShowOutcome::FailToShow;
        closes = unit.script.closesByItself;
        code = unit.ready ? unit.script.errorCode : -24;
        // Playing or failing uses up the loaded ad, so the next show needs a new load. A timed-out
        // show keeps it ready and reports nothing.
        if (outcome != ShowOutcome::TimeOut) unit.ready = false;
        unit.onScreen = outcome == ShowOutcome::Play;
    }
    if (outcome == ShowOutcome::TimeOut) return;
    if (outcome == ShowOutcome::FailToShow) {
        if (format == Format::Interstitial) Report([&](Listener& l) { l.OnInterstitialAdFailedToDisplayEvent(unitId, code); });
        else Report([&](Listener& l) { l.OnRewardedAdFailedToDisplayEvent(unitId, code); });
        return;
    }
    if (format == Format::Interstitial) Report([&](Listener& l) { l.OnInterstitialDisplayedEvent(unitId); });
    else Report([&](Listener& l) { l.OnRewardedAdDisplayedEvent(unitId); });
    // Otherwise the ad stays on screen until CloseAd.
    if (closes) Close(unitId, format);
}

void MaxSdkAds::Close(const std::string& unitId, Format format) {
    RewardTiming timing;
    std::string label;
    int32_t amount;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        Unit& unit = UnitOf(unitId);
        // An ad that is not on screen has nothing to close, so a second close brings no second
        // hidden event or reward.
        if (!unit.onScreen) return;
        unit.onScreen = false;
        timing = unit.script.reward;
        label = unit.script.rewardLabel;
        amount = unit.script.rewardAmount;
    }
    if (format == Format::Interstitial) {
        Report([&](Listener& l) { l.OnInterstitialHiddenEvent(unitId); });
        return;
    }
    auto pay = [&] { Report([&](Listener& l) { l.OnRewardedAdReceivedRewardEvent(unitId, label, amount); }); };
    // The script decides whether the reward comes before or after the hidden event; with any other
    // timing, closing pays nothing.
    if (timing == RewardTiming::BeforeHidden) pay();
    Report([&](Listener& l) { l.OnRewardedAdHiddenEvent(unitId); });
    if (timing == RewardTiming::AfterHidden) pay();
}

// ---- the user and the network -------------------------------------------------------------------

void MaxSdkAds::SetScript(const std::string& unitId, UnitScript script) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    UnitOf(unitId).script = std::move(script);
}

void MaxSdkAds::ClickAd(const std::string& unitId) {
    Post([this, unitId] {
        std::optional<Format> format;
        bool banner;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            Unit& unit = UnitOf(unitId);
            // A shown banner takes the click even if the unit also has a full-screen ad up. With
            // neither on screen, no event is sent.
            banner = unit.banner.shown;
            format = unit.onScreen ? FormatOf(unitId) : std::nullopt;
        }
        if (banner) Report([&](Listener& l) { l.OnBannerAdClickedEvent(unitId); });
        else if (format == Format::Interstitial) Report([&](Listener& l) { l.OnInterstitialClickedEvent(unitId); });
        else if (format == Format::Rewarded) Report([&](Listener& l) { l.OnRewardedAdClickedEvent(unitId); });
    });
}

void MaxSdkAds::CloseAd(const std::string& unitId) {
    Post([this, unitId] {
        std::optional<Format> format;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            format = FormatOf(unitId);
        }
        // An id never loaded or shown full-screen has no format, and the call does nothing.
        if (format) Close(unitId, *format);
    });
}

// Pays the scripted reward whatever the unit's state, so a reward can arrive without a show or a
// close.
void MaxSdkAds::GrantReward(const std::string& unitId) {
    Post([this, unitId] {
        std::string label;
        int32_t amount;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            const Unit& unit = UnitOf(unitId);
            label = unit.script.rewardLabel;
            amount = unit.script.rewardAmount;
        }
        Report([&](Listener& l) { l.OnRewardedAdReceivedRewardEvent(unitId, label, amount); });
    });
}

void MaxSdkAds::AnswerPendingLoad(const std::string& unitId, bool filled) {
    Post([this, unitId, filled] {
        std::optional<Format> format;
        {
            std::lock_guard<std::mutex> lock(stateMutex_);
            // Without a pending load the answer is dropped, so each timed-out load is answered at
            // most once.
            if (!UnitOf(unitId).loading) return;
            format = FormatOf(unitId);
        }
        if (format) AnswerLoad(unitId, *format, filled);
    });
}

// ---- what the SDK was asked ---------------------------------------------------------------------

std::optional<MaxSdkAds::BannerState> MaxSdkAds::Banner(const std::string& unitId) const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    // Looks the id up without creating a unit; an unknown id and a banner not created, or since
    // destroyed, both give no value.
    auto it = units_.find(unitId);
    if (it == units_.end() || !it->second.banner.created) return std::nullopt;
    return it->second.banner;
}

// Counts banner creations as well as full-screen loads, and only once the worker has run them;
// call Flush first for a settled number.
int MaxSdkAds::LoadRequests(const std::string& unitId) const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    auto it = units_.find(unitId);
    return it == units_.end() ? 0 : it->second.loads;
}

int MaxSdkAds::ShowRequests(const std::string& unitId) const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    auto it = units_.find(unitId);
    // Includes shows that failed or timed out.
    return it == units_.end() ? 0 : it->second.shows;
}

bool MaxSdkAds::IsOnScreen(const std::string& unitId) const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.onScreen;
}

int MaxSdkAds::MediationDebuggerShown() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return mediationDebuggerShown_;
}

}  // namespace Lumetta::Ads
