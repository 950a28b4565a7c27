#pragma once
// Asks an ad network's SDK whether the device lies where the network needs
// consent, and passes the user's consent on to it. One shared instance per
// network; their answers are kept in the plain preference store.

#include <cstdint>
#include <functional>

#include "engine/core/FieldVisitor.h"
#include "services/app/ConfigTimeSpan.h"
#include "services/app/Ternary.h"

namespace Lumetta::Consent {

class ConsentChecker {
public:
    enum class Status : int32_t { Insensitive = 0, Consented = 1, Denied = 2, Unknown = 3, Failed = 4 };
    using Inited = std::function<void(Status)>;

    virtual ~ConsentChecker() = default;

    // Base: inited(GetConsent()) at once.
    virtual void Init(ConfigTimeSpan timeout, Inited inited);
    virtual void SetConsentedAll() {}
    virtual void Reset() {}
    virtual Ternary GetSensitivity() const { return Ternary::False; }
    virtual Status GetConsent() const { return Status::Insensitive; }

    // Whether the wait mark is due while the network decides.
    bool ShouldShowIndicator() const;
    bool IsDecided() const { return !ShouldShowIndicator(); }

protected:
    // Plain preference entries, flushed when written.
    static Status StoredStatus(const char* key);
    static Ternary StoredTernary(const char* key);
    static void Store(const char* key, int32_t value);
    static void Delete(const char* key);
};

}  // namespace Lumetta::Consent

ENGINE_ENUM_NAMES(Lumetta::Consent::ConsentChecker::Status, {"Insensitive", 0}, {"Consented", 1}, {"Denied", 2},
                  {"Unknown", 3}, {"Failed", 4})
