/*
 * Checks that the session identifier is one stable string for the whole process and that the
 * generator behind new identifiers gives distinct, well-formed values.
 */
#include "services/telemetry/logger.h"

#include <regex>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "services/telemetry/uuid.h"

namespace {

// The fixed 4 is the version digit, and the group after it must start with 8, 9, a or b, the
// variant bits of a random UUID.
const std::regex kVersion4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

TEST(Logger, SessionIdIsOneVersion4IdentifierForTheWholeRun) {
    const std::string& first = Quillfen::Telemetry::Logger::SessionID();
    EXPECT_TRUE(std::regex_match(first, kVersion4)) << first;
    std::string fromOtherThread;
    std::thread([&] { fromOtherThread = Quillfen::Telemetry::Logger::SessionID(); }).join();
    EXPECT_EQ(fromOtherThread, first);
    // Comparing addresses shows that the same string object is returned, not an equal copy.
    EXPECT_EQ(&Quillfen::Telemetry::Logger::SessionID(), &first);
}

TEST(Logger, EveryNewIdentifierIsFreshAndWellFormed) {
    // What a new run does: a new identifier from the random source.
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string id = Quillfen::Telemetry::NewRandomUuid();
        EXPECT_TRUE(std::regex_match(id, kVersion4)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 500u);
    EXPECT_EQ(seen.count(Quillfen::Telemetry::Logger::SessionID()), 0u);
}

}  // namespace
