#pragma once
// The cipher of saved data: AES-256 in CBC mode with PKCS#7 padding, key and
// IV derived once from a password and a salt with PBKDF2-HMAC-SHA1 (1000
// iterations; 48 bytes, the first 32 the key, the next 16 the IV). Texts are
// UTF-8 in and out; cipher bytes travel as Base64.
//
// Key and IV never change, so the same text always gives the same cipher
// text: callers look entries up by enciphering the name again. Each call uses
// a fresh cipher context, so one Enc may serve several threads.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Lumetta {

class Enc {
public:
    static constexpr int KeySize = 256;    // bits
    static constexpr int BlockSize = 128;  // bits
    static constexpr int Iterations = 1000;

    Enc(std::string pass, std::string salt);
    ~Enc();
    Enc(const Enc&) = delete;
    Enc& operator=(const Enc&) = delete;

    // keySize/8 key bytes, then blockSize/8 IV bytes, from one derivation.
    void GenerateKeyFromPassword(int keySize, std::string& key, int blockSize, std::string& iv) const;

    std::string EncryptString(std::string_view text) const;
    // Null when the text is not Base64 or does not decipher (bad length or
    // padding, or written under another password and salt); `error` says which.
    std::optional<std::string> DecryptString(std::string_view text, std::string* error = nullptr) const;

    const std::string& pass() const { return pass_; }
    const std::string& salt() const { return salt_; }

private:
    std::string pass_;
    std::string salt_;
    std::array<unsigned char, KeySize / 8> key_{};
    std::array<unsigned char, BlockSize / 8> iv_{};
};

}  // namespace Lumetta
