#pragma once
// The libFuzzer hooks of one target: its entry's checks turn into a crash,
// which is what makes the fuzzer stop and keep the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/runner/LayerTypes.h"
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzEntries.h"

#define DS_FUZZ_TARGET(entry)                                                           \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                \
        /* Millions of inputs each log their errors; printing them is the slow part. */ \
        engine::Log::SetPrintEnabled(false);                                            \
        app::LayerTypes::RegisterAll();                                                 \
        return 0;                                                                       \
    }                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {           \
        const std::string broken = entry(data, size);                                   \
        if (!broken.empty()) {                                                          \
            std::fprintf(stderr, "check failed: %s\n", broken.c_str());                 \
            std::abort();                                                               \
        }                                                                               \
        return 0;                                                                       \
    }
