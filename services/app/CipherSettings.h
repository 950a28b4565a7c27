#pragma once
// The passwords and salt of the saved data's ciphers. They are build settings
// (cmake/Services.cmake), not code: data saved under one set can only be read
// under the same set, so a build keeps the values its players' data uses.

#include <string>

namespace Lumetta {

class CipherSettings {
public:
    static const std::string& PrefsPass();
    static const std::string& PrefsSalt();
    // The salt of an object storage is its directory name.
    static const std::string& ObjectStoragePass();
};

}  // namespace Lumetta
