/*
 * Keeps one lazily created service whose consent and connection flags together decide, through
 * Readiness, whether calls may be delivered. OptIn, OptOut and Connect change those flags;
 * SendEvent and GetDeeplink describe themselves as key/value records for the base class. Deep-link
 * answers run on a single worker thread, which is joined before it is replaced or the service
 * destroyed.
 */
#include "services/app/TenjinService.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"

namespace Lumetta::Analytics {
namespace {

std::unique_ptr<TenjinService>& Slot() {
    static std::unique_ptr<TenjinService> instance;
    return instance;
}

}  // namespace

TenjinService& TenjinService::GetInstance(const std::string& apiKey) {
    TenjinService& tenjin = Instance();
    tenjin.apiKey_ = apiKey;
    return tenjin;
}

TenjinService& TenjinService::Instance() {
    if (!Slot()) Slot() = std::make_unique<TenjinService>();
    return *Slot();
}

void TenjinService::ResetInstance() { Slot().reset(); }

TenjinService::~TenjinService() { JoinWorker(); }

void TenjinService::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

// Refusal wins even over an open connection. Consent without a connection, or a connection without
// an answer on consent, stays Undefined.
Ternary TenjinService::Readiness() const {
    if (optedIn_ == Ternary::False) return Ternary::False;
    return optedIn_ == Ternary::True && connected_ ? Ternary::True : Ternary::Undefined;
}

void TenjinService::OptIn() {
    optedIn_ = Ternary::True;
    Refresh();
}

void TenjinService::OptOut() {
    optedIn_ = Ternary::False;
    Refresh();
}

void TenjinService::Connect() {
    if (optedIn_ == Ternary::False) return;
    const std::string marker = engine::Files::Combine(
        engine::Files::Combine(engine::DataFolder::Path(), AnalyticsBackend::Folder), InstallMarkerFile);
    // The marker is looked up on the first Connect only. A second one in the same run would find
    // the file just written and turn firstSession_ false.
    if (connectCount_ == 0) {
        firstSession_ = !engine::Files::Exists(marker);
        if (firstSession_) {
            engine::Files::CreateDirectory(engine::Files::Combine(engine::DataFolder::Path(), AnalyticsBackend::Folder));
            engine::Files::WriteAllText(marker, "1");
        }
    }
    connected_ = true;
    ++connectCount_;
    DeliverFirst({{"call", "Connect"}});
}

void TenjinService::SendEvent(const std::string& name) { Deliver({{"call", "SendEvent"}, {"name", name}}); }

void TenjinService::SendEvent(const std::string& name, const std::string& value) {
    Deliver({{"call", "SendEvent"}, {"name", name}, {"value", value}});
}

void TenjinService::GetDeeplink(DeeplinkHandler handler) {
    if (!handler) return;
    if (State() != Ternary::True) {
        engine::Log::Info("Tenjin: no deep link is asked for before the session is connected with consent");
        return;
    }
    DeeplinkData data = deeplinkData_.value_or(
        DeeplinkData{{"is_first_session", firstSession_ ? "true" : "false"}, {"ad_network", "organic"}});
    Deliver({{"call", "GetDeeplink"}});
    // Assigning to a std::thread that is still joinable ends the program, so the previous answer
    // is waited for first. The new thread owns its handler and data and reads no members.
    JoinWorker();
    worker_ = std::thread([handler = std::move(handler), data = std::move(data)] { handler(data); });
}

}  // namespace Lumetta::Analytics
