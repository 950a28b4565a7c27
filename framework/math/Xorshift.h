#pragma once
// xorshift128 with the published starting words; w is the seed.

#include <cstdint>

namespace Tavrin {

class Xorshift {
public:
    // Seeded from the low 32 bits of the current date-time in 100 ns ticks.
    // It reads the wall clock, so simulation code passes a seed instead.
    Xorshift();
    explicit Xorshift(uint32_t seed) : w(seed) {}

    uint32_t Next();
    // The last decimal digit of Next() after dropping max(1, randomId - 1)
    // digits (randomId taken as at least 1), modulo max (the digit itself for max 0).
    int GetRand(int max, int randomId);
    // The last decimal digit of num after dropping max(1, digitNum) digits.
    static int GetDigit(int num, int digitNum);

    uint32_t x = 123456789u;
    uint32_t y = 362436069u;
    uint32_t z = 521288629u;
    uint32_t w = 0u;
};

}  // namespace Tavrin
