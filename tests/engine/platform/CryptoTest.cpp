/*
 * Checks the engine's key derivation and AES-256-CBC functions against known results, then checks
 * that encrypting and decrypting returns the original text. Binary data is written as hex in the
 * tests and converted by two small helpers. Failed decryption must return no text and give its
 * reason through an optional out parameter.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using engine::Crypto;

// Goes through unsigned char because char may be signed: a byte such as 0xf5 would be negative and
// its shifted value would index before the digits. Here it gives 15 and 5, "f5".
std::string Hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

// N is the number of bytes, so the text needs 2 · N digits. Too few digits or a character that
// starts no hex number makes substr or stoi throw; extra digits are ignored.
template <size_t N>
std::array<unsigned char, N> FromHex(std::string_view hex) {
    std::array<unsigned char, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<unsigned char>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    return out;
}

const auto kKey = FromHex<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const auto kIv = FromHex<16>("000102030405060708090a0b0c0d0e0f");

// Published test vectors, so a mix-up of digest, cipher mode or lengths shows.
TEST(CryptoTest, KeyDerivationMatchesThePublishedVectors) {
    struct Case {
        int iterations;
        const char* expected;
    };
    for (const Case& c : {Case{1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                          Case{2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
                          Case{4096, "4b007901b765489abead49d926f721d065a429c1"}}) {
        // The size of the buffer tells the function how many bytes to derive; 20 is the length of
        // one SHA-1 digest.
        std::vector<unsigned char> out(20);
        ASSERT_TRUE(Crypto::Pbkdf2Sha1("password", "salt", c.iterations, out));
        EXPECT_EQ(Hex(std::string_view(reinterpret_cast<const char*>(out.data()), out.size())), c.expected)
            << c.iterations << " iterations";
    }
}

TEST(CryptoTest, CipherMatchesThePublishedBlockAndPadsAWholeBlock) {
    const auto plain = FromHex<16>("6bc1bee22e409f96e93d7e117393172a");
    const std::string text(reinterpret_cast<const char*>(plain.data()), plain.size());
    const std::optional<std::string> cipher = Crypto::EncryptAes256Cbc(kKey, kIv, text);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u) << "a whole block of text gains a whole block of padding";
    // Only the first block is compared, since the second holds nothing but encrypted padding.
    EXPECT_EQ(Hex(cipher->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");

    // Starts with a failure value, so None afterwards shows that a success writes it too.
    Crypto::Failure why = Crypto::Failure::Cipher;
    EXPECT_EQ(Crypto::DecryptAes256Cbc(kKey, kIv, *cipher, &why), text);
    EXPECT_EQ(why, Crypto::Failure::None);
}

TEST(CryptoTest, TextsOfEveryLengthRoundTripAndAnotherKeyIsRefused) {
    for (const std::string text : {"", "a", "fifteen chars..", "sixteen chars...", "a longer text over two blocks"}) {
        const std::optional<std::string> cipher = Crypto::EncryptAes256Cbc(kKey, kIv, text);
        ASSERT_TRUE(cipher);
        // Padding adds 1 to 16 bytes: 15 characters give 16, 16 give 32, and an empty text still
        // gives one block of 16.
        EXPECT_EQ(cipher->size(), (text.size() / 16 + 1) * 16) << text;
        EXPECT_EQ(Crypto::DecryptAes256Cbc(kKey, kIv, *cipher), text);
    }
    auto otherKey = kKey;
    // One changed bit is enough. The key is noticed as wrong by the padding of the decrypted text;
    // key, vector and text are fixed, so the result is the same on each run.
    otherKey[0] ^= 0x01;
    const std::optional<std::string> cipher = Crypto::EncryptAes256Cbc(kKey, kIv, "the saved coins: 180");
    Crypto::Failure why = Crypto::Failure::None;
    EXPECT_FALSE(Crypto::DecryptAes256Cbc(otherKey, kIv, *cipher, &why));
    EXPECT_EQ(why, Crypto::Failure::Padding);
}

}  // namespace
