/*
 * Checks the manager's own state: its defaults, the environment settings, signing in and out, one
 * yes-or-no question to the server, and the table of status texts. The fixture supplies Manager(),
 * a fake socket factory whose mAnswer scripts each reply and whose mSent keeps the requests, and a
 * recorder that lists notifications in mSeen. FileIDExists returns its result directly, so these
 * tests never have to deliver waiting posts.
 */
#include "OVCorlanMgr.h"
#include "CorlanTestFixture.h"
#include "OVCorlanStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using OVCorlanMgrTest = CorlanClientTest;

TEST_F(OVCorlanMgrTest, NewManagerIsSignedOutAndOffersSignIn)
{
    // Values set in the shell that runs the tests would otherwise replace the defaults checked
    // below.
    unsetenv(OVCorlanMgr::kHostVariable);
    unsetenv(OVCorlanMgr::kPortVariable);
    const OVCorlanMgr manager;
    EXPECT_FALSE(manager.IsSignedIn());
    EXPECT_TRUE(manager.GetOfferSignIn());
    EXPECT_EQ(manager.GetHost(), "localhost");
    EXPECT_EQ(manager.GetPort(), "59781");
    EXPECT_EQ(manager.GetUserName(), "");
    EXPECT_EQ(manager.GetPassword(), "");
    EXPECT_TRUE(manager.GetProjects().empty());
    EXPECT_TRUE(manager.GetVersionList().mVersions.empty());
}

TEST_F(OVCorlanMgrTest, EnvironmentReplacesHostAndPort)
{
    setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
    setenv(OVCorlanMgr::kPortVariable, "40123", 1);
    // The variables are removed again before the getters are asked, so the values must have been
    // taken in the constructor. Removing them here also keeps them from reaching later tests in
    // the same process.
    const OVCorlanMgr manager;
    unsetenv(OVCorlanMgr::kHostVariable);
    unsetenv(OVCorlanMgr::kPortVariable);
    EXPECT_EQ(manager.GetHost(), "127.0.0.1");
    EXPECT_EQ(manager.GetPort(), "40123");
}

TEST_F(OVCorlanMgrTest, SignOutAlwaysSaysSoAndSignOutIfSignedInOnlyWhenSignedIn)
{
    const std::string signedOut = CorlanStatusText(kCorlanSignedOutNotification);
    // Signed out already, so this call has to stay silent.
    Manager().SignOutIfSignedIn();
    EXPECT_TRUE(mRecorder->mSeen.empty());
    // SignOut announces itself even with nobody signed in, and it also withdraws the offer to sign
    // in.
    Manager().SignOut();
    EXPECT_EQ(mRecorder->mSeen, std::vector<std::string>{signedOut});
    EXPECT_FALSE(Manager().GetOfferSignIn());

    // Setting credentials is enough to count as signed in, and it brings the offer back.
    Manager().SetCredentials("ann", "pw");
    EXPECT_TRUE(Manager().IsSignedIn());
    EXPECT_TRUE(Manager().GetOfferSignIn());
    // Now there is someone to sign out, so a second notification joins the first and the password
    // is cleared.
    Manager().SignOutIfSignedIn();
    EXPECT_EQ(mRecorder->mSeen, (std::vector<std::string>{signedOut, signedOut}));
    EXPECT_FALSE(Manager().IsSignedIn());
    EXPECT_EQ(Manager().GetPassword(), "");
}

TEST_F(OVCorlanMgrTest, FileIDExistsOnlyForAYesToItsOwnQuestion)
{
    using Answer = CorlanFakeSocketFactory::Answer;
    struct Case
    {
        const char* label;
        Answer answer;
        bool exists;
    };
    // Both the action and the body have to fit: a "yes" under another action counts as no. A
    // failed connection gives the same false, so a caller can't tell it from a file ID the server
    // doesn't know.
    const Case cases[] = {
        {"yes",
         {Answer::kResponse, CorlanWire({{"Action", "file id exists response"}}, "yes")},
         true},
        {"no",
         {Answer::kResponse, CorlanWire({{"Action", "file id exists response"}}, "no")},
         false},
        {"another action",
         {Answer::kResponse, CorlanWire({{"Action", "login response"}}, "yes")},
         false},
        {"no server", {Answer::kCannotConnect, ""}, false},
        {"no socket", {Answer::kNoSocket, ""}, false},
    };
    Manager().SetCredentials("ann", "pw");
    for (const Case& c : cases) {
        mSockets->mAnswer = [&c](const OVCorlanData&) { return c.answer; };
        EXPECT_EQ(Manager().FileIDExists("F1"), c.exists) << c.label;
    }
    // The two failed connections are recorded as well, so five cases make five requests.
    ASSERT_EQ(mSockets->mSent.size(), 5u);
    // The question carries the current credentials, and FileID follows the four standard headers.
    const OVCorlanData& asked = mSockets->mSent.front().mRequest;
    EXPECT_EQ(asked.Serialize(), "Username\tann\r\nPassword\tpw\r\nContent-Length\t0\r\n"
                                 "Action\tfile id exists request\r\nFileID\tF1\r\n\r\n");
}

TEST_F(OVCorlanMgrTest, StatusTextsAreOneTableInOrder)
{
    // Texts are compared by position, so inserting or moving a row shifts the ones after it and
    // fails here. Add a new text at the same place in both lists.
    const char* expected[] = {"Corlan Command Sent",
                              "Corlan Command Complete",
                              "Could not connect",
                              "Connection error. Please try again.",
                              "Adding project",
                              "Project added successfully",
                              "Error adding project",
                              "Deleting project",
                              "Project deleted successfully",
                              "Error deleting project on server",
                              "Could not delete local file",
                              "Downloading project",
                              "Project downloaded",
                              "Error downloading project",
                              "Saving project",
                              "Project saved successfully",
                              "Could not save project on server",
                              "Project saved locally",
                              "Updating version list",
                              "Version list updated",
                              "Signing in",
                              "Signed in successfully",
                              "Invalid username or password",
                              "Signed out successfully",
                              "Opening version",
                              "Version opened successfully",
                              "Error opening version",
                              "Setting draft as current version",
                              "Draft successfully set as current version",
                              "Error setting draft as current version",
                              "Corlan project version out of date",
                              "Corlan project version not out of date",
                              "Modifying draft name and comment",
                              "Draft name and comment modified",
                              "Failed to modify draft name and comment",
                              "Project list updated",
                              "Forced or manual sign out of corlan"};
    // This has to stop the test when the sizes differ, because the loop uses one index for both
    // arrays and would run past the end of a shorter table.
    ASSERT_EQ(std::size(expected), kCorlanStatusTexts.size());
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_STREQ(kCorlanStatusTexts[i], expected[i]) << "row " << i + 1;
}
