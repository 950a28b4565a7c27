#pragma once
// The symmetric primitives saved data is enciphered with: PBKDF2-HMAC-SHA1
// key derivation and AES-256 in CBC mode with PKCS#7 padding. libcrypto does
// the work on every platform the game ships on. Each call uses a context of
// its own, so any thread may call.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Crypto {
public:
    static constexpr size_t Aes256KeyBytes = 32;
    static constexpr size_t AesBlockBytes = 16;

    enum class Failure { None, Cipher, Padding };

    // Fills `out` with derived bytes; false (and `out` zeroed) when derivation fails.
    static bool Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations,
                           std::span<unsigned char> out);

    // Null when the cipher fails.
    static std::optional<std::string> EncryptAes256Cbc(std::span<const unsigned char, Aes256KeyBytes> key,
                                                       std::span<const unsigned char, AesBlockBytes> iv,
                                                       std::string_view plain);
    // Null when the cipher fails or the padding is wrong (damaged bytes or
    // another key); `why` says which. The length is the caller's to check.
    static std::optional<std::string> DecryptAes256Cbc(std::span<const unsigned char, Aes256KeyBytes> key,
                                                       std::span<const unsigned char, AesBlockBytes> iv,
                                                       std::string_view cipher, Failure* why = nullptr);

    // Overwrites memory in a way the optimiser keeps.
    static void Cleanse(void* data, size_t size);
};

}  // namespace engine
