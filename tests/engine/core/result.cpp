// Results carry their message to the caller, and a result never claims a
// value it does not hold.
#include "engine/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;

namespace {

// Both returns convert to Result, one from a failed Status and one from the value. The unique_ptr
// shows that the value type need not be copyable; it holds the text's length, so "four" gives 4.
Result<std::unique_ptr<int>> Parse(const std::string& text) {
    if (text.empty()) return Status::Fail(ErrorCode::BadContent, "empty text");
    return std::make_unique<int>(static_cast<int>(text.size()));
}

TEST(EngineCoreResult, CarriesTheValueOrTheMessage) {
    Result<std::unique_ptr<int>> good = Parse("four");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good.error().empty());
    EXPECT_TRUE(good.state().ok());
    // The first star reaches the unique_ptr inside the result, the second the int it owns.
    EXPECT_EQ(**good, 4);
    std::unique_ptr<int> taken = std::move(good).value();  // move-only values move out
    EXPECT_EQ(*taken, 4);

    const Result<std::unique_ptr<int>> bad = Parse("");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error(), "empty text");
    EXPECT_EQ(bad.code(), ErrorCode::BadContent);
    EXPECT_EQ(bad.state().error(), "empty text") << "the failure passes on as a Status";
}

TEST(EngineCoreResult, NoFailureIsSilent) {
    EXPECT_TRUE(Status());
    EXPECT_TRUE(Status().error().empty());
    EXPECT_FALSE(Status::Fail(ErrorCode::Io, "")) << "a failure without words is still a failure";
    EXPECT_FALSE(Status::Fail(ErrorCode::Io, "").error().empty());
    // None is the code a success carries, so Fail replaces it with Failed.
    EXPECT_EQ(Status::Fail(ErrorCode::None, "x").code(), ErrorCode::Failed) << "a failure never reads as success";
    // With neither a value nor a reason to hand on, the result becomes a failure with a code and a
    // text of its own. A caller that tests it is thus never led to read a missing value.
    const Result<int> fromOk{Status()};  // a success status carries no value
    EXPECT_FALSE(fromOk);
    EXPECT_FALSE(fromOk.error().empty());
    EXPECT_EQ(fromOk.code(), ErrorCode::Failed);
}

TEST(EngineCoreResult, CarriesTheCodeToTheCaller) {
    EXPECT_EQ(Status().code(), ErrorCode::None);
    const Status missing = Status::Fail(ErrorCode::NotFound, "no file 'a.bank'");
    EXPECT_EQ(missing.code(), ErrorCode::NotFound);
    EXPECT_EQ(missing.error(), "no file 'a.bank'");
    EXPECT_EQ(Status::Fail(ErrorCode::None, "x").code(), ErrorCode::Failed) << "a failure never reads as success";
    // The way a function hands on a callee's failure when its own value type differs: the code
    // survives the conversion.
    const Result<int> passedOn{Status::Fail(ErrorCode::Cycle, "a -> b -> a")};
    EXPECT_EQ(passedOn.code(), ErrorCode::Cycle);
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(ErrorCodeName(ErrorCode::NothingToDo), "NothingToDo");
}

}  // namespace
