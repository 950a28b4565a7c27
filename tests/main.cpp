#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; printing it only buries failures.
    if (!std::getenv("DS_TEST_LOG")) engine::Log::SetPrintEnabled(false);
    return RUN_ALL_TESTS();
}
