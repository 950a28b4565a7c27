/*
 * Pins the password-based cipher and its Base64 text form to fixed results, since data already
 * stored can be read only while both stay the same. A password and a salt give key and IV in one
 * derivation, the text is padded to whole 16-byte blocks and enciphered, and the bytes become
 * Base64; deciphering runs the same path backwards and gives no value when a stage fails. The
 * tests take the stages apart: derivation, length, repeatability, failure and finally Base64
 * alone.
 */
#include "services/app/Enc.h"

#include <gtest/gtest.h>

#include <string>

#include "services/app/Base64.h"

namespace {

using Lumetta::Base64;
using Lumetta::Enc;

// Writes the high four bits first, then the low four, so 0x5f becomes "5f". The loop variable is
// unsigned because a negative char would index in front of the digit table.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Measured against a reference implementation of the same derivation and cipher.
TEST(EncTest, MatchesTheCrossCheckVector) {
    const Enc enc("pw", "saltsalt");
    std::string key, iv;
    enc.GenerateKeyFromPassword(256, key, 128, iv);
    // Sizes are asked for in bits and come back in bytes: 256 / 8 = 32 and 128 / 8 = 16.
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 16u);
    EXPECT_EQ(Hex(key).substr(0, 8), "565fa04b");
    EXPECT_EQ(Hex(key).substr(Hex(key).size() - 7), "1128a3c");
    EXPECT_EQ(Hex(iv).substr(0, 8), "55811d68");
    EXPECT_EQ(Hex(iv).substr(Hex(iv).size() - 8), "18f576dc");

    EXPECT_EQ(enc.EncryptString("hello"), "hn7zPc6jmz/5glRHZASyGQ==");
    EXPECT_EQ(enc.DecryptString("hn7zPc6jmz/5glRHZASyGQ=="), "hello");
}

TEST(EncTest, KeyAndIvComeFromOneDerivationInThatOrder) {
    const Enc enc("pw", "saltsalt");
    std::string key, iv, longKey, noIv;
    enc.GenerateKeyFromPassword(256, key, 128, iv);
    // 384 bits is 256 + 128, so this one long key must equal the separate key followed by the IV.
    // Deriving the two independently, or the IV first, would break the equality.
    enc.GenerateKeyFromPassword(384, longKey, 0, noIv);
    EXPECT_EQ(longKey, key + iv);
    EXPECT_TRUE(noIv.empty());
}

TEST(EncTest, CipherTextLengthFollowsTheBlockSize) {
    const Enc enc("pw", "saltsalt");
    struct Case {
        size_t bytes;
        size_t base64;
    };
    // Padding adds 1 to 16 bytes, so a text that fills its blocks gains a whole extra one. 15
    // bytes pad to 16, which is 24 Base64 characters; 16 pad to 32, which is 44; 48 pad to 64,
    // which is 88.
    const Case cases[] = {{0, 24}, {1, 24}, {15, 24}, {16, 44}, {31, 44}, {32, 64}, {47, 64}, {48, 88}};
    for (const Case& c : cases) {
        const std::string text(c.bytes, 'x');
        const std::string cipher = enc.EncryptString(text);
        EXPECT_EQ(cipher.size(), c.base64) << c.bytes << " bytes";
        EXPECT_EQ(enc.DecryptString(cipher), text) << c.bytes << " bytes";
    }
    // Lengths count UTF-8 bytes, not characters: five characters, fifteen bytes.
    EXPECT_EQ(enc.EncryptString("ガレージ車").size(), 24u);
    // The added "!" makes sixteen bytes, which need a second block.
    EXPECT_EQ(enc.EncryptString("ガレージ車!").size(), 44u);
    EXPECT_EQ(enc.DecryptString(enc.EncryptString("ガレージ車!")), "ガレージ車!");
}

TEST(EncTest, SameTextGivesTheSameCipherTextAndOtherSecretsDiffer) {
    const Enc a("pw", "saltsalt");
    const Enc b("pw", "saltsalt");
    const Enc otherSalt("pw", "saltpepper");
    // Equal text must give equal cipher text, also from a separate instance, because the encrypted
    // preferences find an entry by its enciphered key.
    EXPECT_EQ(a.EncryptString("CurrentLevel"), a.EncryptString("CurrentLevel"));
    EXPECT_EQ(a.EncryptString("CurrentLevel"), b.EncryptString("CurrentLevel"));
    EXPECT_NE(a.EncryptString("CurrentLevel"), otherSalt.EncryptString("CurrentLevel"));
    // Holds for these fixed values. A wrong key can produce valid padding by chance, so another
    // text or salt here might decipher to rubbish instead of failing.
    EXPECT_FALSE(otherSalt.DecryptString(a.EncryptString("CurrentLevel")).has_value());
}

TEST(EncTest, UndecipherableTextIsAnErrorNotAText) {
    const Enc enc("pw", "saltsalt");
    const char* cases[] = {
        "",                          // nothing to decipher
        "not base64!",               // outside the alphabet
        "hn7zPc6jmz/5glRHZASyGQ=",   // Base64 of the wrong length
        "aGVsbG8=",                  // five bytes: not a whole block
        "AAAAAAAAAAAAAAAAAAAAAA==",  // a block whose padding is wrong
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(enc.DecryptString(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(EncTest, Base64IsTheStandardAlphabetWithPadding) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // The first six rows step through the three possible padding lengths twice. The last one
    // splits into the six-bit values 62, 63, 62, 63 and so reaches "+" and "/".
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"\xfb\xff\xbf", "+/+/"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
    std::string all;
    // Covers each byte value, zero included, so neither direction may stop at a zero byte as a C
    // string would.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    // A line break inside the text is skipped, unlike the other foreign characters below.
    EXPECT_EQ(Base64::Decode("Zm9v\nYmE="), "fooba");
    // In order: a wrong length, too much padding, data after padding, a character outside the
    // alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

}  // namespace
