/*
 * Turns three build-time macros into strings that are built on the first call and then shared by
 * reference for the rest of the run; a build that leaves one of them undefined stops at the #error
 * below.
 */
#include "services/app/CipherSettings.h"

#if !defined(DS_PREFS_CIPHER_PASS) || !defined(DS_PREFS_CIPHER_SALT) || !defined(DS_OBJECT_STORAGE_CIPHER_PASS)
#error "the cipher build settings come from cmake/Services.cmake"
#endif

namespace Lumetta {

const std::string& CipherSettings::PrefsPass() {
    static const std::string value = DS_PREFS_CIPHER_PASS;
    return value;
}

const std::string& CipherSettings::PrefsSalt() {
    static const std::string value = DS_PREFS_CIPHER_SALT;
    return value;
}

const std::string& CipherSettings::ObjectStoragePass() {
    static const std::string value = DS_OBJECT_STORAGE_CIPHER_PASS;
    return value;
}

}  // namespace Lumetta
