/*
 * Runs fuzz::TouchScript on each libFuzzer input, aborting on a non-empty result.
 */
#include "fuzz/FuzzMain.h"

DS_FUZZ_TARGET(fuzz::TouchScript)
