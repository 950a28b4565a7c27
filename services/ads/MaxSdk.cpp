/*
 * Plays the SDK's start-up: InitializeSdk settles the consent state, and a worker thread queues
 * the answer for the main thread, where listeners hear it. One instance lives in a slot; replacing
 * it joins the old worker first.
 */
#include "services/ads/MaxSdk.h"

#include "services/app/MainThreadActionContainer.h"
#include "services/app/SensitiveResion.h"

namespace Lumetta::Ads {
namespace {

std::unique_ptr<MaxSdk>& Slot() {
    static std::unique_ptr<MaxSdk> instance;
    return instance;
}

}  // namespace

MaxSdk& MaxSdk::Instance() {
    if (!Slot()) Slot() = std::make_unique<MaxSdk>();
    return *Slot();
}

void MaxSdk::ResetInstance() { Slot().reset(); }

MaxSdk::~MaxSdk() { JoinWorker(); }

void MaxSdk::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

void MaxSdk::InitializeSdk() {
    ++initializeCalls_;
    if (started_) return;
    started_ = true;
    // started_ is already set, so ending the silence later does not let another call start the
    // SDK.
    if (silent_) return;
    const int32_t state = scriptedState_.value_or(static_cast<int32_t>(
        Consent::SensitiveResion::IsInPrivacySensitiveRegion() ? ConsentDialogState::Applies
                                                              : ConsentDialogState::DoesNotApply));
    MaxSdk* self = this;
    worker_ = std::thread([self, state] {
        // Joining the worker waits only for this hand-over; the action may run after the object is
        // gone, hence the pointer check before any member is used.
        MainThreadActionContainer::AddAction([self, state] {
            // The SDK of this run only; a replaced stand-in hears nothing.
            if (Slot().get() != self) return;
            self->initialized_ = true;
            SdkConfiguration configuration;
            configuration.consentDialogState = static_cast<ConsentDialogState>(state);
            self->OnSdkInitializedEvent.Invoke(configuration);
        });
    });
}

}  // namespace Lumetta::Ads
