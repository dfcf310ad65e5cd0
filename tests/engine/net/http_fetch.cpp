// One HTTP request: each way it can fail carries its own code, so the caller
// can tell a refused address from a slow or an oversized answer.
#include "engine/net/http_fetch.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/engine/net/hostile_server.h"

namespace {

using Engine::ErrorCode;
using Engine::Net::HttpCancel;
using Engine::Net::HttpLimits;
using Engine::Net::PostJson;

// Runs one request per way of failing and compares the complete error text, which is the URL
// followed by the reason.
TEST(PostJson, EachFailureCarriesItsCodeAndNamesTheUrl) {
    QuillfenTest::HostileServer server;
    HttpLimits quick;
    // Half a second is about ten bytes from "/slow", which sends one every 50 ms. The 4096-byte
    // limit is passed by the first 64 KiB block of either huge answer.
    quick.totalSeconds = 0.5f;
    quick.maxBodyBytes = 4096;
    struct Case {
        const char* what;
        std::string url;
        ErrorCode code;
        const char* ending;
    };
    // The first two fail on the address itself. Port 1 stands for a host where nothing listens,
    // and "/nothing" for a server that is reached but has no such path.
    const Case cases[] = {
        {"another scheme", "ftp://127.0.0.1/config", ErrorCode::BadContent, ": the address must begin with http:// or https://"},
        {"no host", "http:///config", ErrorCode::BadContent, ": the address names no host"},
        {"no server", "http://127.0.0.1:1/config", ErrorCode::Io, ": could not connect (is the server running?)"},
        {"not served", server.url("/nothing"), ErrorCode::Refused, ": the server answered 404"},
        {"declared too large", server.url("/huge"), ErrorCode::TooLarge, ": the answer is larger than 4096 bytes"},
        {"chunked too large", server.url("/huge-chunked"), ErrorCode::TooLarge, ": the answer is larger than 4096 bytes"},
        {"too slow", server.url("/slow"), ErrorCode::TimedOut, ": no whole answer within 0.5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpCancel cancel;
        const Engine::Result<std::string> answer = PostJson(c.url, "{}", quick, cancel);
        EXPECT_EQ(answer.code(), c.code) << answer.error();
        EXPECT_EQ(answer.error(), c.url + c.ending);
    }
}

// The cancel is set before the call, so PostJson gets an already cancelled request and has to
// report Cancelled, not the timeout that "/slow" would otherwise lead to.
TEST(PostJson, ACancelledRequestIsNotSent) {
    QuillfenTest::HostileServer server;
    HttpCancel cancel;
    cancel.Cancel();
    const Engine::Result<std::string> answer = PostJson(server.url("/slow"), "{}", {}, cancel);
    EXPECT_EQ(answer.code(), ErrorCode::Cancelled);
    EXPECT_EQ(answer.error(), server.url("/slow") + ": cancelled");
}

}  // namespace
