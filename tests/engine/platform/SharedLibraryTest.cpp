/*
 * Checks loading a shared library at run time and looking up functions in it, using the C maths
 * library of Linux. On failure Open gives null and Find gives false, and both leave the reason in
 * the caller's string.
 */
#include "engine/platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SharedLibraryTest, AFunctionFoundAtRunTimeIsTheLibrarysOwn) {
    std::string error;
    auto libm = engine::SharedLibrary::Open("libm.so.6", error);
    ASSERT_NE(libm, nullptr) << error;
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(libm->Find("cos", cosine, error)) << error;
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsNamedInTheReason) {
    std::string error;
    EXPECT_EQ(engine::SharedLibrary::Open("libno-such-library.so.1", error), nullptr);
    EXPECT_NE(error.find("libno-such-library.so.1"), std::string::npos) << error;

    auto libm = engine::SharedLibrary::Open("libm.so.6", error);
    ASSERT_NE(libm, nullptr) << error;
    // Starts at a non-null address, so the null check below shows that a failed Find resets the
    // pointer.
    void (*missing)() = reinterpret_cast<void (*)()>(1);
    error.clear();
    EXPECT_FALSE(libm->Find("no_such_function_here", missing, error));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(error.find("libm.so.6"), std::string::npos) << error;
    EXPECT_NE(error.find("no_such_function_here"), std::string::npos) << error;
}

}  // namespace
