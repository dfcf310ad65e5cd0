// Shared libraries opened at run time: a real system library, a missing one.
#include "engine/platform/shared_library.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Engine::Platform::SharedLibrary;

TEST(SharedLibrary, FindsTheExportedFunctionsOfAnOpenedLibrary) {
    // The name has no slash, so the system's loader looks for it along its own search path.
    auto opened = SharedLibrary::Open("libm.so.6");
    ASSERT_TRUE(opened) << opened.error();
    const auto& math = *opened;
    auto cosine = math->Function<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    // An unknown symbol gives null, so callers must check before they call.
    EXPECT_EQ(math->Symbol("no_such_symbol_in_libm"), nullptr);
}

TEST(SharedLibrary, AMissingOrBrokenLibraryIsRefusedWithItsNameAndCode) {
    // This file exists but is plain text, which tells a file that cannot be loaded apart from one
    // that is not there.
    const std::string notALibrary = QF_SOURCE_DIR "/CMakeLists.txt";
    const std::pair<std::string, Engine::ErrorCode> cases[] = {
        {"/nonexistent/libnothing.so", Engine::ErrorCode::NotFound},
        {"libnothing-at-all.so.9", Engine::ErrorCode::NotFound},
        {notALibrary, Engine::ErrorCode::BadContent},
    };
    for (const auto& [file, code] : cases) {
        const auto opened = SharedLibrary::Open(file);
        EXPECT_EQ(opened.code(), code) << file << ": " << opened.error();
        // rfind with position 0 can match only at the start, so the message must begin with the
        // file's name.
        EXPECT_EQ(opened.error().rfind(file + ": ", 0), 0u) << opened.error();
    }
}

}  // namespace
