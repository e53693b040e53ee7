/*
 * Checks that OVHttpRequest hands its work to an implementation made by the installed
 * OVHttpRequestFactory. The fixture installs a fake factory whose requests write to one shared
 * log, and the tests set that log's answers beforehand and read its records afterwards. A request
 * asks the factory for its implementation while it is being built, so the factory has to be in
 * place before the request. The last test runs without the fixture and covers a request built with
 * no factory.
 */
#include "OVHttpRequest.h"
#include "OVHttpRequestFactory.h"
#include "OVHttpRequestImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the fake factory was asked for, and what its requests answer.
struct HttpRequestTestLog
{
    // One entry per request, in order of creation, with the fields joined by bars.
    std::vector<std::string> created;
    int sends = 0;
    bool available = true;
    bool sendResult = true;
    std::string answer = "answer";
};

namespace {

class FakeRequest : public OVHttpRequestImp
{
public:
    FakeRequest(HttpRequestTestLog& log, const std::string& host, const std::string& path,
                const std::string& extra, const std::string& body, bool post)
        : OVHttpRequestImp(host, path, extra, body, post), mLog(log)
    {
        // An empty field leaves its bars side by side, so a default request, with four empty
        // strings and no post, reads "||||GET".
        mLog.created.push_back(host + "|" + path + "|" + extra + "|" + body + "|" +
                               (post ? "POST" : "GET"));
    }

    bool IsAvailable() override { return mLog.available; }
    bool Send() override
    {
        ++mLog.sends;
        // The answer is stored even when sendResult is false, as a failed send also leaves text
        // for the caller to read.
        mResponse = mLog.answer;
        return mLog.sendResult;
    }

private:
    HttpRequestTestLog& mLog;
};

class FakeFactory : public OVHttpRequestFactory
{
public:
    explicit FakeFactory(HttpRequestTestLog& log) : mLog(log) {}
    OVHttpRequestImp* CreateRequest(const std::string& host, const std::string& path,
                                    const std::string& extra, const std::string& body,
                                    bool post) override
    {
        return new FakeRequest(mLog, host, path, extra, body, post);
    }

private:
    HttpRequestTestLog& mLog;
};

} // namespace

class OVHttpRequestTest : public ::testing::Test
{
protected:
    // The factory keeps a reference to mLog. TearDown runs before the fixture's members are
    // destroyed, so the log outlives the factory.
    void SetUp() override { OVHttpRequestFactory::SetInstance(new FakeFactory(mLog)); }
    void TearDown() override { OVHttpRequestFactory::DeleteInstance(); }

    HttpRequestTestLog mLog;
};

TEST_F(OVHttpRequestTest, FactoryMakesTheRequestFromTheGivenValues)
{
    OVHttpRequest check("example.org", "/support/newest-version-available", "extra", "", false);
    OVHttpRequest post("host", "/p", "", "a=1", true);
    OVHttpRequest empty;
    EXPECT_EQ(mLog.created,
              (std::vector<std::string>{"example.org|/support/newest-version-available|extra||GET",
                                        "host|/p||a=1|POST", "||||GET"}));
}

TEST_F(OVHttpRequestTest, SendForwardsAndKeepsTheAnswer)
{
    OVHttpRequest request("host", "/p", "", "", false);
    EXPECT_TRUE(request.IsAvailable());
    EXPECT_EQ(request.GetResponse(), "") << "nothing before Send";
    EXPECT_TRUE(request.Send());
    EXPECT_EQ(request.GetResponse(), "answer");
    EXPECT_EQ(mLog.sends, 1);

    mLog.sendResult = false;
    mLog.answer = "Could not connect to the server: Connection refused";
    EXPECT_FALSE(request.Send());
    EXPECT_EQ(request.GetResponse(), mLog.answer) << "a second Send overwrites the answer";
}

TEST_F(OVHttpRequestTest, UnavailableImplementationIsReported)
{
    mLog.available = false;
    OVHttpRequest request("host", "/p", "", "", false);
    EXPECT_FALSE(request.IsAvailable());
}

TEST(OVHttpRequestWithoutFactoryTest, NothingIsSentAndNothingAnswered)
{
    // The results below depend on there being no factory, so stop here if an earlier test left one
    // installed.
    ASSERT_EQ(OVHttpRequestFactory::Instance(), nullptr);
    OVHttpRequest request("host", "/support/newest-version-available", "", "", false);
    EXPECT_FALSE(request.IsAvailable());
    EXPECT_FALSE(request.Send());
    EXPECT_EQ(request.GetResponse(), "");
}
