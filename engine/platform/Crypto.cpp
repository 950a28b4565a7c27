/*
 * Wraps OpenSSL's key derivation and AES-256-CBC, reporting failure through return values.
 * Encryption and decryption both run init, update and final on a fresh context, which CtxDeleter
 * frees on every way out, and join the bytes of the last two steps into one string.
 */
#include "engine/platform/Crypto.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace engine {
namespace {

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

bool Crypto::Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations,
                        std::span<unsigned char> out) {
    // Nothing asked for counts as success, without calling OpenSSL.
    if (out.empty()) return true;
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(out.size()),
                          out.data()) == 1)
        return true;
    std::fill(out.begin(), out.end(), 0);
    return false;
}

std::optional<std::string> Crypto::EncryptAes256Cbc(std::span<const unsigned char, Aes256KeyBytes> key,
                                                    std::span<const unsigned char, AesBlockBytes> iv,
                                                    std::string_view plain) {
    Ctx ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes of text become 32, 20
    // also become 32.
    std::vector<unsigned char> out(plain.size() + AesBlockBytes);
    int written = 0, tail = 0;
    // The context is tested first, so a failed allocation never reaches OpenSSL. Final writes
    // behind the bytes Update has produced.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + tail));
}

std::optional<std::string> Crypto::DecryptAes256Cbc(std::span<const unsigned char, Aes256KeyBytes> key,
                                                    std::span<const unsigned char, AesBlockBytes> iv,
                                                    std::string_view cipher, Failure* why) {
    auto fail = [&](Failure f) -> std::optional<std::string> {
        if (why) *why = f;
        return std::nullopt;
    };
    Ctx ctx(EVP_CIPHER_CTX_new());
    std::vector<unsigned char> out(cipher.size() + AesBlockBytes);
    int written = 0, tail = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &written, Bytes(cipher), static_cast<int>(cipher.size())) != 1)
        return fail(Failure::Cipher);
    // Padding is checked only here, after the last block. A length that is not a multiple of 16
    // also fails at this step and is reported as Padding.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return fail(Failure::Padding);
    }
    std::string plain(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + tail));
    // The working buffer held the plain text too, so it is wiped once copied. The returned string
    // is the caller's to clear with Cleanse.
    OPENSSL_cleanse(out.data(), out.size());
    if (why) *why = Failure::None;
    return plain;
}

void Crypto::Cleanse(void* data, size_t size) { OPENSSL_cleanse(data, size); }

}  // namespace engine
