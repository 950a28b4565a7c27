/*
 * Derives a key and an IV once, in the constructor, and uses them for every later call.
 * EncryptString goes from text to cipher bytes to Base64; DecryptString runs the same path
 * backwards and stops with a reason at the first step that fails. The member functions after
 * construction only read the object and make their own OpenSSL context.
 */
#include "services/app/Enc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "services/app/Base64.h"

namespace Lumetta {
namespace {

// Lets unique_ptr free the context on every return path, including the early ones after a failed
// step.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

}  // namespace

Enc::Enc(std::string pass, std::string salt) : pass_(std::move(pass)), salt_(std::move(salt)) {
    std::string key, iv;
    // 256 and 128 bits give 32 and 16 bytes, exactly the sizes of key_ and iv_, so the copies
    // below fill both arrays and cannot run past them.
    GenerateKeyFromPassword(KeySize, key, BlockSize, iv);
    std::copy(key.begin(), key.end(), key_.begin());
    std::copy(iv.begin(), iv.end(), iv_.begin());
    // OPENSSL_cleanse is used because the compiler may drop a plain memset on memory that is not
    // read again.
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(iv.data(), iv.size());
}

Enc::~Enc() {
    OPENSSL_cleanse(key_.data(), key_.size());
    OPENSSL_cleanse(iv_.data(), iv_.size());
}

// Sizes are in bits and are cut down to whole bytes; zero or less asks for none. The IV is taken
// from just behind the key, so another key size also moves the IV: with 128 and 128 it would be
// bytes 16 to 31 instead of 32 to 47. Changing the hash, the iterations or the sizes makes
// existing data unreadable.
void Enc::GenerateKeyFromPassword(int keySize, std::string& key, int blockSize, std::string& iv) const {
    const size_t keyBytes = keySize > 0 ? static_cast<size_t>(keySize) / 8 : 0;
    const size_t ivBytes = blockSize > 0 ? static_cast<size_t>(blockSize) / 8 : 0;
    std::vector<unsigned char> derived(keyBytes + ivBytes);
    if (!derived.empty() &&
        PKCS5_PBKDF2_HMAC(pass_.data(), static_cast<int>(pass_.size()),
                          reinterpret_cast<const unsigned char*>(salt_.data()), static_cast<int>(salt_.size()),
                          Iterations, EVP_sha1(), static_cast<int>(derived.size()), derived.data()) != 1) {
        engine::Log::Error("Enc: key derivation failed");
        derived.assign(derived.size(), 0);
    }
    key.assign(reinterpret_cast<const char*>(derived.data()), keyBytes);
    iv.assign(reinterpret_cast<const char*>(derived.data()) + keyBytes, ivBytes);
    OPENSSL_cleanse(derived.data(), derived.size());
}

std::string Enc::EncryptString(std::string_view text) const {
    Ctx ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 bytes
    // become 32.
    std::vector<unsigned char> out(text.size() + BlockSize / 8);
    int written = 0, tail = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_.data(), iv_.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        engine::Log::Error("Enc: enciphering failed");
        // Empty means failure and nothing else, because padding turns even the empty text into one
        // full block.
        return {};
    }
    return Base64::Encode(std::string_view(reinterpret_cast<const char*>(out.data()),
                                           static_cast<size_t>(written + tail)));
}

std::optional<std::string> Enc::DecryptString(std::string_view text, std::string* error) const {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) return fail("the text is not Base64");
    const size_t block = BlockSize / 8;
    // Padded CBC output is at least one block long and always a multiple of 16 bytes, so other
    // lengths are refused before OpenSSL is called.
    if (bytes->empty() || bytes->size() % block != 0) return fail("the cipher text is not a whole number of blocks");

    Ctx ctx(EVP_CIPHER_CTX_new());
    // OpenSSL may ask for up to one block more than the input while deciphering, hence the extra
    // room.
    std::vector<unsigned char> out(bytes->size() + block);
    int written = 0, tail = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key_.data(), iv_.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(bytes->data()),
                          static_cast<int>(bytes->size())) != 1)
        return fail("the cipher failed");
    // The last block is held back until this call, which checks and removes its padding; only then
    // is the full length, written + tail, known.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return fail("bad padding (damaged, or written under another key)");
    // Built from a length, so zero bytes inside the text survive.
    std::string plain(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + tail));
    OPENSSL_cleanse(out.data(), out.size());
    return plain;
}

}  // namespace Lumetta
