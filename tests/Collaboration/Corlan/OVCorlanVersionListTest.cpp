/*
 * Feeds version list text to the parser, then runs the whole update command against a fake socket.
 * The parser tests compare the resulting versions field by field: lines split at CR, LF or both,
 * fields at TABs. The command tests set credentials and a project list first, prepare an answer,
 * ask for an update, and see the manager's list change only once the notifiers deliver. Both
 * halves also check what happens to a list that was already filled.
 */
#include "OVCorlanVersionList.h"
#include "CorlanTestFixture.h"
#include "OVCorlanStatus.h"
#include "OVCorlanUpdateVersionListCommand.h"
#include "StTimeZone.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using Answer = CorlanFakeSocketFactory::Answer;

// The list starts with one old entry, so an expected empty result also shows that Parse clears
// what was there instead of adding to it.
std::vector<OVCorlanVersion> Parsed(const std::string& body)
{
    OVCorlanVersionList list;
    list.mVersions.push_back({"old", "", "", ""});
    list.Parse(body);
    return list.mVersions;
}

} // namespace

TEST(OVCorlanVersionListTest, ReadsTheServersLines)
{
    // With the zone fixed at UTC the expected times do not depend on the machine: 13:05:00 reads
    // as 01:05 PM and 00:07:00 as 12:07 AM.
    const StTimeZone utc("UTC");
    const struct
    {
        const char* name;
        std::string body;
        std::vector<OVCorlanVersion> expected;
    } cases[] = {
        {"no", "no", {}},
        {"error", "error", {}},
        {"empty", "", {}},
        {"no then a line break is a version", "no\n", {{"no", "", "", ""}}},
        {"empty draft kept",
         "3\t\tFixed\t2024-03-03 13:05:00",
         {{"3", "", "Fixed", "Mar 03, 2024 01:05 PM"}}},
        {"number alone", "3", {{"3", "", "", ""}}},
        {"fields after the fourth ignored",
         "2\tSecond\tTwo\t2024-03-02 00:07:00\textra\tmore",
         {{"2", "Second", "Two", "Mar 02, 2024 12:07 AM"}}},
        {"a stamp that does not read", "4\tD\tC\tyesterday", {{"4", "D", "C", ""}}},
        {"TABs only", "\t\t\t", {{"", "", "", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.body), c.expected) << c.name;
}

TEST(OVCorlanVersionListTest, CRLFAndLFAndCRSeparateAlikeAndBlankLinesAddNothing)
{
    // Each body begins with a line break and ends with the separator, so blank lines are tried at
    // the start, in the middle and at the end. The same three versions must come out each time.
    const std::vector<OVCorlanVersion> expected{
        {"3", "", "", ""}, {"2", "Second", "", ""}, {"1", "", "First", ""}};
    for (const char* separator : {"\r\n", "\n", "\r", "\r\n\r\n", "\n\n\r"})
        EXPECT_EQ(Parsed(std::string("\r\n3") + separator + "2\tSecond" + separator + "1\t\tFirst" +
                         separator),
                  expected)
            << "separator of " << std::string(separator).size() << " characters";
}

TEST(OVCorlanVersionListTest, TenThousandLinesGiveTenThousandVersionsInOrder)
{
    // The numbers count down from 10000 to 1, so the first and last entries show that the order of
    // the lines is kept and nothing is sorted.
    std::string body;
    for (int i = 10000; i > 0; --i)
        body += std::to_string(i) + "\tDraft\tComment\t2024-03-03 13:05:00\r\n";
    const std::vector<OVCorlanVersion> versions = Parsed(body);
    ASSERT_EQ(versions.size(), 10000u);
    EXPECT_EQ(versions.front().mVersion, "10000");
    EXPECT_EQ(versions.back().mVersion, "1");
}

using OVCorlanUpdateVersionListTest = CorlanClientTest;

TEST_F(OVCorlanUpdateVersionListTest, AskedByFileIDItsAnswerReplacesTheManagersList)
{
    Manager().SetCredentials("ann", "pw");
    Manager().SetProjectList("F7\tPilot.ovx\t3");
    // The answer has to be in place before UpdateVersionList is called, since the fake factory
    // uses it for the request.
    mSockets->mAnswer = [](const OVCorlanData&) {
        return Answer{Answer::kResponse,
                      CorlanWire({{"Action", "update version list response"}}, "3\r\n2\tSecond")};
    };
    // Forgets what was recorded during the setup, so the exact comparison at the end covers this
    // one update.
    mRecorder->mSeen.clear();
    Manager().UpdateVersionList("Pilot.ovx");
    ASSERT_EQ(mSockets->mSent.size(), 1u);
    const OVCorlanData& request = mSockets->mSent[0].mRequest;
    EXPECT_EQ(request.GetAction(), "update version list request");
    // The project's file id needs its local copy's folder: the desktop tests
    // and the probe check it.
    ASSERT_EQ(request.GetHeaders().size(), 5u);
    EXPECT_EQ(request.GetHeaders()[4].first, "FileID");
    EXPECT_EQ(request.GetHeader("Username"), "ann");
    // The request has gone out by now, but its answer waits for DeliverAll, so the list is still
    // empty.
    EXPECT_TRUE(Manager().GetVersionList().mVersions.empty()) << "filled only on completion";

    mNotifiers->DeliverAll();
    const std::vector<OVCorlanVersion> expected{{"3", "", "", ""}, {"2", "Second", "", ""}};
    EXPECT_EQ(Manager().GetVersionList().mVersions, expected);
    EXPECT_EQ(mRecorder->mSeen,
              (std::vector<std::string>{"Corlan Command Sent|Updating version list",
                                        "Corlan Command Complete|Version list updated"}));
}

TEST_F(OVCorlanUpdateVersionListTest, AnotherActionKeepsTheOldList)
{
    Manager().SetCredentials("ann", "pw");
    Manager().SetProjectList("F7\tPilot.ovx\t3");
    std::string wire = CorlanWire({{"Action", "update version list response"}}, "3\n2\n1");
    // The lambda holds wire by reference: assigning a new text to wire in the loop below changes
    // the next answer without setting mAnswer again.
    mSockets->mAnswer = [&wire](const OVCorlanData&) { return Answer{Answer::kResponse, wire}; };
    Manager().UpdateVersionList("Pilot.ovx");
    mNotifiers->DeliverAll();
    ASSERT_EQ(Manager().GetVersionList().mVersions.size(), 3u);

    // The body "9" would parse to a single version, so a size still at 3 shows that the body was
    // not taken over under these actions.
    for (const char* action : {"error", "login response", "cannot connect"}) {
        wire = CorlanWire({{"Action", action}}, "9");
        mRecorder->mSeen.clear();
        Manager().UpdateVersionList("Pilot.ovx");
        mNotifiers->DeliverAll();
        EXPECT_EQ(Manager().GetVersionList().mVersions.size(), 3u) << action;
        // Guards the call to back() below, which needs at least one entry.
        ASSERT_FALSE(mRecorder->mSeen.empty());
        EXPECT_NE(mRecorder->mSeen.back(), "Corlan Command Complete|Version list updated")
            << action;
    }
}
