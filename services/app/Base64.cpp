/*
 * Converts between bytes and Base64 text, three bytes to four symbols of six bits. Encode indexes
 * the alphabet, and Decode uses a reverse table computed from that same alphabet at compile time,
 * so the two agree. Decode gives the whole result or null, not a partial one.
 */
#include "services/app/Base64.h"

#include <array>
#include <cstdint>

namespace Lumetta {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> table{};
    // -1 marks characters outside the alphabet. '=' is one of them, so Decode tests for padding
    // before the lookup.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Each started group of three takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t step stops a signed char of 0x80 or above from spreading its sign over the
        // higher bits.
        const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                           uint32_t(uint8_t(bytes[i + 2]));
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte fills two symbols, the second padded with zero bits: "M" becomes "TQ==". Two bytes
    // fill three: "Ma" becomes "TWE=".
    if (rest == 1) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) symbols += c;
    // Text without its padding is refused here unless its length happens to fit. Empty text passes
    // and decodes to an empty string.
    if (symbols.size() % 4 != 0) return std::nullopt;

    // Looks at the last two places only. "AB=C" counts one, and the loop then refuses it because
    // its '=' is at k = 2, below 4 - 1 = 3.
    size_t padding = 0;
    if (!symbols.empty() && symbols.back() == '=') ++padding;
    if (symbols.size() >= 2 && symbols[symbols.size() - 2] == '=') ++padding;

    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = symbols[i + k];
            int v;
            if (c == '=') {
                // Padding only at the very end.
                if (!last || k < 4 - padding) return std::nullopt;
                v = 0;
            } else {
                v = kTable[static_cast<unsigned char>(c)];
                if (v < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<uint32_t>(v);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        // Padding stands for bytes that were not there: one '=' drops the third byte, two drop the
        // second as well.
        if (!last || padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (!last || padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace Lumetta
