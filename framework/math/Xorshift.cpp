/*
 * Produces a repeatable stream of 32-bit numbers from four state words and cuts single decimal
 * digits out of them. Equal seeds give equal streams, and each GetRand call uses up one number.
 */
#include "framework/math/Xorshift.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>

namespace Tavrin {

namespace {
// Ticks between 0001-01-01 and the Unix epoch.
constexpr int64_t kEpochTicks = 621355968000000000LL;
}  // namespace

Xorshift::Xorshift() {
    const auto since = engine::Clock::Now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + kEpochTicks;
    // The low 32 bits of 100 ns ticks come round again about every 429 seconds.
    w = static_cast<uint32_t>(static_cast<uint64_t>(ticks) & 0xFFFFFFFFu);
}

uint32_t Xorshift::Next() {
    // x, y and z start non-zero, so even a seed of 0 avoids the all-zero state, which would yield
    // zeros for ever.
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

int Xorshift::GetRand(int max, int randomId) {
    uint32_t value = Next();
    const int k = std::max(randomId, 1);
    // If Next() gives 123456 and randomId is 3, two digits go, 1234 remains and the digit is 4;
    // max 3 turns that into 1. The result never exceeds 9, and randomId 1 and 2 pick the same
    // digit.
    for (int i = 0, n = std::max(1, k - 1); i < n; ++i) value /= 10u;
    const int digit = static_cast<int>(value % 10u);
    return max == 0 ? digit : digit % max;
}

int Xorshift::GetDigit(int num, int digitNum) {
    // At least one digit is dropped, so 1234 gives 3 for digitNum 0 as well as 1.
    for (int i = 0, n = std::max(1, digitNum); i < n; ++i) num /= 10;
    return num % 10;
}

}  // namespace Tavrin
