/*
 * Holds the base behaviour of a network's checker: an immediate answer from Init, the test for the
 * wait mark, and small helpers over PlayerPrefs.
 */
#include "services/ads/ConsentChecker.h"

#include "engine/platform/PlayerPrefs.h"

namespace Lumetta::Consent {

void ConsentChecker::Init(ConfigTimeSpan /*timeout*/, Inited inited) {
    if (inited) inited(GetConsent());
}

bool ConsentChecker::ShouldShowIndicator() const {
    // Stored numbers are cast to the enums without a range check, so a value outside Ternary
    // passes the switch and counts as undecided, like Undefined.
    switch (GetSensitivity()) {
        case Ternary::Undefined: return true;
        case Ternary::False: return false;
        case Ternary::True: {
            const Status consent = GetConsent();
            return consent == Status::Denied || consent == Status::Unknown;
        }
    }
    return true;
}

ConsentChecker::Status ConsentChecker::StoredStatus(const char* key) {
    return static_cast<Status>(engine::PlayerPrefs::GetInt(key, static_cast<int>(Status::Unknown)));
}

Ternary ConsentChecker::StoredTernary(const char* key) {
    return static_cast<Ternary>(engine::PlayerPrefs::GetInt(key, static_cast<int>(Ternary::Undefined)));
}

void ConsentChecker::Store(const char* key, int32_t value) {
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

// Unlike Store this does not flush, so the caller has to save the preferences afterwards.
void ConsentChecker::Delete(const char* key) { engine::PlayerPrefs::DeleteKey(key); }

}  // namespace Lumetta::Consent
