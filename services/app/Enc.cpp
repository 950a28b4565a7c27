#include "services/app/Enc.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "services/app/Base64.h"

namespace Lumetta {

using engine::Crypto;

Enc::Enc(std::string pass, std::string salt) : pass_(std::move(pass)), salt_(std::move(salt)) {
    std::string key, iv;
    GenerateKeyFromPassword(KeySize, key, BlockSize, iv);
    std::copy(key.begin(), key.end(), key_.begin());
    std::copy(iv.begin(), iv.end(), iv_.begin());
    Crypto::Cleanse(key.data(), key.size());
    Crypto::Cleanse(iv.data(), iv.size());
}

Enc::~Enc() {
    Crypto::Cleanse(key_.data(), key_.size());
    Crypto::Cleanse(iv_.data(), iv_.size());
}

void Enc::GenerateKeyFromPassword(int keySize, std::string& key, int blockSize, std::string& iv) const {
    const size_t keyBytes = keySize > 0 ? static_cast<size_t>(keySize) / 8 : 0;
    const size_t ivBytes = blockSize > 0 ? static_cast<size_t>(blockSize) / 8 : 0;
    std::vector<unsigned char> derived(keyBytes + ivBytes);
    if (!Crypto::Pbkdf2Sha1(pass_, salt_, Iterations, derived)) engine::Log::Error("Enc: key derivation failed");
    key.assign(reinterpret_cast<const char*>(derived.data()), keyBytes);
    iv.assign(reinterpret_cast<const char*>(derived.data()) + keyBytes, ivBytes);
    Crypto::Cleanse(derived.data(), derived.size());
}

std::string Enc::EncryptString(std::string_view text) const {
    const std::optional<std::string> cipher = Crypto::EncryptAes256Cbc(key_, iv_, text);
    if (!cipher) {
        engine::Log::Error("Enc: enciphering failed");
        return {};
    }
    return Base64::Encode(*cipher);
}

std::optional<std::string> Enc::DecryptString(std::string_view text, std::string* error) const {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) return fail("the text is not Base64");
    const size_t block = BlockSize / 8;
    if (bytes->empty() || bytes->size() % block != 0) return fail("the cipher text is not a whole number of blocks");
    Crypto::Failure why = Crypto::Failure::None;
    std::optional<std::string> plain = Crypto::DecryptAes256Cbc(key_, iv_, *bytes, &why);
    if (!plain)
        return fail(why == Crypto::Failure::Padding ? "bad padding (damaged, or written under another key)"
                                                    : "the cipher failed");
    return plain;
}

}  // namespace Lumetta
