#include "CorlanDesktopSupport.h"
#include "CorlanFakes.h"
#include "CorlanTestServer.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanData.h"
#include "OVXMLDocumentFactory.h"
#include "UpdateTestCertificates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Bytes that arrive in chunks of a given size and then end, read as the
// TLS socket reads them: until the delimiter came, or until count more
// bytes came (nothing when the end comes first). Keeps what it handed out.
class ChunkedSocket : public OVCorlanSocket
{
public:
    ChunkedSocket(std::string bytes, std::size_t chunk) : mBytes(std::move(bytes)), mChunk(chunk) {}

    OVCorlanData& GetResponse() override { return mResponse; }
    int GetStatus() const override { return kConnected; }
    bool IsOpen() const override { return true; }
    void Write(const std::string&) override {}
    std::string ReadUntil(const std::string& delimiter) override
    {
        std::string received;
        while (received.find(delimiter) == std::string::npos && Next(received)) {
        }
        return received;
    }
    std::string Read(long long count) override
    {
        std::string received;
        while (static_cast<long long>(received.size()) < count)
            if (!Next(received))
                return std::string();
        return received;
    }

    std::size_t mHandedOut = 0;

private:
    bool Next(std::string& into)
    {
        if (mHandedOut >= mBytes.size())
            return false;
        const std::size_t size = std::min(mChunk, mBytes.size() - mHandedOut);
        into.append(mBytes, mHandedOut, size);
        mHandedOut += size;
        return true;
    }

    std::string mBytes;
    std::size_t mChunk;
    OVCorlanData mResponse;
};

const char* FailureName(OVCorlanFailure failure)
{
    switch (failure) {
    case OVCorlanFailure::kNone:
        return "whole";
    case OVCorlanFailure::kIncomplete:
        return "cut short";
    case OVCorlanFailure::kTooLarge:
        return "too large";
    default:
        return "other";
    }
}

} // namespace

// Every body size from nothing to past the limit, each cut at every byte of
// its header and body and arriving in chunks of several sizes: an answer is
// whole only when all of it came within the limit, and nothing past the
// limit is ever read or kept.
TEST(CorlanAnswerBoundsTest, EverySizeCutAtEveryByteIsWholeOnlyWhenAllOfItCame)
{
    constexpr std::uint64_t kLimit = 48;
    const std::string head = "Action\tlogin response\r\nProjectList\tF1\tA.ovx\t3\r\n";
    for (std::size_t size = 0; size <= kLimit + 16; ++size) {
        std::string body;
        for (std::size_t at = 0; at < size; ++at)
            body.push_back(static_cast<char>('a' + at % 26));
        const std::string wire =
            head + "Content-Length\t" + std::to_string(size) + "\r\n\r\n" + body;
        const std::size_t headerEnd = wire.size() - size;
        for (std::size_t cut = 0; cut <= wire.size(); ++cut) {
            for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, wire.size() + 1}) {
                ChunkedSocket socket(wire.substr(0, cut), chunk);
                OVCorlanData response;
                const OVCorlanFailure got = response.Read(socket, kLimit);
                OVCorlanFailure expected = OVCorlanFailure::kNone;
                if (cut < headerEnd)
                    expected = OVCorlanFailure::kIncomplete;
                else if (size > kLimit)
                    expected = OVCorlanFailure::kTooLarge;
                else if (cut < wire.size())
                    expected = OVCorlanFailure::kIncomplete;
                const std::string where = "size " + std::to_string(size) + ", cut at " +
                                          std::to_string(cut) + ", chunks of " +
                                          std::to_string(chunk);
                ASSERT_EQ(FailureName(got), std::string(FailureName(expected))) << where;
                EXPECT_LE(response.GetBody().size(), std::min<std::size_t>(size, kLimit)) << where;
                EXPECT_EQ(body.compare(0, response.GetBody().size(), response.GetBody()), 0)
                    << where << ": the body is what came, in order";
                EXPECT_LE(socket.mHandedOut, headerEnd + kLimit + chunk) << where;
                if (cut < headerEnd) {
                    EXPECT_TRUE(response.GetHeaders().empty()) << where;
                }
                if (expected == OVCorlanFailure::kNone) {
                    EXPECT_EQ(response.GetBody(), body) << where;
                    EXPECT_EQ(response.GetAction(), "login response") << where;
                }
            }
        }
    }
}

// Over TLS from the test's own server: a sign-in answer up to its limit
// comes whole, one byte short or one past the limit is refused, and a
// length of 99,999,999,999 with 800 MiB behind it is refused at its header,
// long before the deadline and with hardly any of it read.
TEST(CorlanAnswerBoundsTest, TheServersLengthIsAClaimTheRequestBounds)
{
    constexpr std::uint64_t kLimit = OVCorlanData::kSmallAnswerBytes;
    struct Case
    {
        const char* label;
        std::string wire;
        unsigned long long filler;
        OVCorlanFailure failure;
    };
    const auto answer = [](std::uint64_t announced, std::size_t sent) {
        return "Action\tlogin response\r\nContent-Length\t" + std::to_string(announced) +
               "\r\n\r\n" + std::string(sent, 'y');
    };
    const Case cases[] = {
        {"empty", answer(0, 0), 0, OVCorlanFailure::kNone},
        {"yes", answer(3, 3), 0, OVCorlanFailure::kNone},
        {"yes for 100", answer(100, 3), 0, OVCorlanFailure::kIncomplete},
        {"the limit", answer(kLimit, kLimit), 0, OVCorlanFailure::kNone},
        {"the limit, one byte short", answer(kLimit, kLimit - 1), 0, OVCorlanFailure::kIncomplete},
        {"one past the limit", answer(kLimit + 1, kLimit + 1), 0, OVCorlanFailure::kTooLarge},
        {"99,999,999,999 and 800 MiB sent", answer(99999999999ULL, 0), 800ULL << 20,
         OVCorlanFailure::kTooLarge},
        {"closed in the headers", "Action\tlogin response\r\nContent-Len", 0,
         OVCorlanFailure::kIncomplete},
    };
    for (const Case& c : cases) {
        CorlanTestServer server;
        server.SetAnswer("login request", c.wire);
        server.SetFiller("login request", c.filler);
        OVCorlanBoostSocketFactory factory;
        factory.SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        factory.SetDeadlinesForTests(30000ms, 30000ms);
        CorlanCallbackOutcome outcome;
        const CorlanElapsed elapsed;
        factory.Send("127.0.0.1", server.Port(), OVCorlanData("ann", "pw", "login request", ""),
                     outcome.Callback());
        ASSERT_TRUE(outcome.WaitFor(25s)) << c.label;
        EXPECT_LT(elapsed.Elapsed(), 10s) << c.label << ": refused, not waited out";
        EXPECT_EQ(FailureName(outcome.mFailure), std::string(FailureName(c.failure))) << c.label;
        EXPECT_LE(outcome.mResponse.GetBody().size(), kLimit) << c.label;
        factory.Close();
        server.Stop();
        EXPECT_LT(server.FillerSent(), 64ULL << 20) << c.label << ": the rest was never read";
    }
}

// A script comes whole up to the size limit of a script; a version list and
// every other answer have limits of their own.
TEST(CorlanAnswerBoundsTest, AScriptDownloadTakesAScriptsSize)
{
    CorlanTestServer server;
    const std::string script(3 * 1024 * 1024, 's');
    server.SetAnswer("open file request",
                     CorlanTestServer::Wire({{"Action", "open file response"}}, script));
    server.SetAnswer("login request",
                     CorlanTestServer::Wire({{"Action", "login response"}}, script));
    OVCorlanBoostSocketFactory factory;
    factory.SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
    struct Case
    {
        const char* action;
        std::uint64_t limit;
        OVCorlanFailure failure;
    };
    const Case cases[] = {
        {"open file request",
         static_cast<std::uint64_t>(OVXMLDocumentFactory::kLargestDocumentSize),
         OVCorlanFailure::kNone},
        {"login request", OVCorlanData::kSmallAnswerBytes, OVCorlanFailure::kTooLarge},
    };
    for (const Case& c : cases) {
        OVCorlanData request("ann", "pw", c.action, "");
        request.SetAnswerLimit(c.limit);
        CorlanCallbackOutcome outcome;
        factory.Send("127.0.0.1", server.Port(), request, outcome.Callback());
        ASSERT_TRUE(outcome.WaitFor(20s)) << c.action;
        EXPECT_EQ(FailureName(outcome.mFailure), std::string(FailureName(c.failure))) << c.action;
        if (c.failure == OVCorlanFailure::kNone) {
            EXPECT_EQ(outcome.mResponse.GetBody(), script) << c.action;
        }
    }
}
