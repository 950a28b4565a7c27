#pragma once
// Counters of one run of the game, for the headless report and tests: they
// live for the whole process, across scene loads.

#include <cstdint>

class PlayReport {
public:
    static int64_t stagesCleared() { return stagesCleared_; }
    static int64_t pinsKnocked() { return pinsKnocked_; }
    static void NoteKnocked(int32_t count) { pinsKnocked_ += count; }
    static void NoteCleared() { ++stagesCleared_; }
    static void Reset() { stagesCleared_ = pinsKnocked_ = 0; }

private:
    static inline int64_t stagesCleared_ = 0;
    static inline int64_t pinsKnocked_ = 0;
};
