// Shared libraries opened at run time: a real system library, a missing one.
#include "engine/platform/shared_library.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Engine::Platform::SharedLibrary;

// Calls a function found by name and compares it with the linked one, so a wrong address or
// signature would show.
TEST(SharedLibrary, FindsTheExportedFunctionsOfAnOpenedLibrary) {
    std::string problem;
    auto math = SharedLibrary::Open("libm.so.6", problem);
    ASSERT_TRUE(math) << problem;
    auto cosine = math->Function<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    // An unknown name gives null, not a failure.
    EXPECT_EQ(math->Symbol("no_such_symbol_in_libm"), nullptr);
}

TEST(SharedLibrary, AMissingLibraryIsRefusedWithItsNameInTheProblem) {
    std::string problem;
    EXPECT_FALSE(SharedLibrary::Open("/nonexistent/libnothing.so", problem));
    // The problem text must start its explanation with the path, so a log tells which library was
    // refused.
    EXPECT_NE(problem.find("/nonexistent/libnothing.so: "), std::string::npos) << problem;
}

}  // namespace
