/*
 * Exercises the commands that work on single versions of a project: opening one, making it
 * current, changing its draft name, showing the history and comparing two. A test scripts the
 * server through mSockets->mAnswer, starts a command and calls DeliverAll to run the completions.
 * It then checks the requests sent, the notifications seen and the manager's lists. The document
 * road and the application's opener are global hooks that helper objects install for their own
 * lifetime, so a test declares them before it starts a download.
 */
#include "CorlanTestFixture.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVCorlanCompareVersions.h"
#include "OVCorlanHandoffs.h"
#include "OVCorlanOpenVersionCommand.h"
#include "OVCorlanSetAsCurrentCommand.h"
#include "OVCorlanSetDraftNameAndCommentCommand.h"
#include "OVCorlanShowVersionHistoryCommand.h"
#include "OVCorlanStatus.h"
#include "OVNullPlatformDocument.h"
#include "OVSaveAsFormat.h"
#include "OVXMLDocumentRoad.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Answer = CorlanFakeSocketFactory::Answer;

// A road that takes any text starting "<Orvane" for one of the program's
// documents and nothing else; it reads nothing into a document.
class StTextCheckingRoad
{
public:
    // The road is installed for the whole program, so a test holds this object as a local. The
    // destructor then removes the road even when an ASSERT leaves the test early.
    StTextCheckingRoad() { OVXMLDocumentRoad::Install(std::make_unique<Road>()); }
    ~StTextCheckingRoad() { OVXMLDocumentRoad::Install(nullptr); }

private:
    class Document : public OVXMLDocumentRoad::XMLDocument
    {
    public:
        int GetVersion() override { return 2; }
        int GetWrittenVersion() const override { return 2; }
        bool IsTemplate() const override { return false; }
        void ReadDocument(OVQuireDocument*, const std::string&) override {}
    };
    class Road : public OVXMLDocumentRoad
    {
    public:
        std::unique_ptr<XMLDocument> OpenFile(const OVFile&) override { return nullptr; }
        std::unique_ptr<XMLDocument> OpenString(const std::string& text) override
        {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test. "<Orvane/>" passes, while "not XML at all" gives null, the sign
            // that the text is no document.
            return text.rfind("<Orvane", 0) == 0 ? std::make_unique<Document>() : nullptr;
        }
        std::string WriteToString(OVQuireDocument&) override { return std::string(); }
        OVSaveAsFormat CreateFormat() const override { return OVSaveAsFormat(nullptr); }
    };
};

// A window's platform half that keeps its title.
class TitledPlatformDocument : public OVNullPlatformDocument
{
public:
    std::string GetTitle() const override { return mTitle; }
    void SetTitle(const std::string& title) override { mTitle = title; }

private:
    std::string mTitle;
};

// The application's opener, keeping what it was given and what it opened.
class StRecordingOpener
{
public:
    StRecordingOpener()
    {
        // The hook holds a pointer to this object, so the object must stay where it is, and the
        // destructor has to clear the hook before the pointer goes stale.
        OVCorlanHandoffs::Get().mOpenDocumentFromXML = [this](const std::string& xml) {
            mOpened.push_back(xml);
            mDocuments.push_back(std::make_unique<TitledPlatformDocument>());
            // The caller gets a plain pointer and the window stays owned by mDocuments, so its
            // title can still be read after the command has gone.
            return mDocuments.back().get();
        };
    }
    ~StRecordingOpener() { OVCorlanHandoffs::Get().mOpenDocumentFromXML = nullptr; }

    std::vector<std::string> mOpened;
    std::vector<std::unique_ptr<TitledPlatformDocument>> mDocuments;
};

// A comparison that keeps its two texts instead of comparing them.
class RecordingComparison : public OVCorlanCompareVersions
{
public:
    using OVCorlanCompareVersions::OVCorlanCompareVersions;
    // Runs when the base class has both texts. They are copied here, so a test sees what the
    // comparison had at that moment, and the counter would reveal a second start.
    bool Compare() override
    {
        ++mCompared;
        mFirst = GetFirstText();
        mSecond = GetSecondText();
        return true;
    }
    int mCompared = 0;
    std::string mFirst;
    std::string mSecond;
};

// A menu item that passes its enabled state to a bool of the test and ignores the other settings.
// The bool has to outlive the item.
class RecordingItem : public OVCommandUIObjectImp
{
public:
    explicit RecordingItem(bool& enabled) : mEnabled(enabled) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return std::string(); }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    // Answers with the id of the show history command, the one command these tests update the item
    // for.
    int GetTag() const override { return OVCorlanShowVersionHistoryCommand::kCommandId; }

private:
    bool& mEnabled;
};

// The first two fields make up the window title, as in "v.#2 Second".
const OVCorlanVersion kVersion2{"2", "Second", "Two", "Mar 02, 2024 10:00 AM"};

} // namespace

using OVCorlanVersionCommandsTest = CorlanClientTest;

TEST_F(OVCorlanVersionCommandsTest, ViewingAVersionOpensItTitledAfterTheVersion)
{
    // The downloaded text is checked against the road before anything opens, so without a road
    // that accepts "<Orvane/>" this test couldn't succeed.
    const StTextCheckingRoad road;
    const StRecordingOpener opener;
    // A version with a draft name shows it after the number. With an empty name the title goes
    // straight on to "(Read Only)", with a single space between.
    const struct
    {
        OVCorlanVersion version;
        const char* title;
    } cases[] = {
        {kVersion2, "Pilot.ovx v.#2 Second (Read Only)"},
        {{"3", "", "C", ""}, "Pilot.ovx v.#3 (Read Only)"},
    };
    Manager().SetCredentials("ann", "pw");
    mSockets->mAnswer = [](const OVCorlanData&) {
        return Answer{Answer::kResponse,
                      CorlanWire({{"Action", "download file at version response"}}, "<Orvane/>")};
    };
    for (const auto& c : cases) {
        mRecorder->mSeen.clear();
        OVCorlanOpenVersionCommand::Start("Pilot.ovx", c.version);
        // The request goes out within Start, so it can be checked before anything is delivered.
        // The document opens only at DeliverAll.
        const OVCorlanData& request = mSockets->mSent.back().mRequest;
        EXPECT_EQ(request.GetAction(), "download file at version request");
        EXPECT_EQ(request.GetHeader("Filename"), "Pilot.ovx");
        EXPECT_EQ(request.GetHeader("FileVersion"), c.version.mVersion);
        mNotifiers->DeliverAll();
        ASSERT_FALSE(opener.mDocuments.empty());
        EXPECT_EQ(opener.mOpened.back(), "<Orvane/>");
        EXPECT_EQ(opener.mDocuments.back()->GetTitle(), c.title);
        EXPECT_EQ(mRecorder->mSeen, (std::vector<std::string>{
                                        "Corlan Command Sent|Opening version",
                                        "Corlan Command Complete|Version opened successfully"}));
    }
}

TEST_F(OVCorlanVersionCommandsTest, AVersionThatIsNoDocumentOpensNothing)
{
    const StTextCheckingRoad road;
    const StRecordingOpener opener;
    // "no" and an empty body are the server's refusals and end without a message box, while text
    // that is no document also gets a box. A wrong action is reported as a connection error even
    // though its body would open.
    const struct
    {
        std::string action;
        std::string body;
        const char* completion;
        std::size_t messageBoxes;
    } cases[] = {
        {"download file at version response", "no", "Error opening version", 0},
        {"download file at version response", "", "Error opening version", 0},
        {"download file at version response", "not XML at all", "Error opening version", 1},
        {"login response", "<Orvane/>", "Connection error. Please try again.", 0},
    };
    for (const auto& c : cases) {
        // A new dialog factory for each case starts the count of message boxes from zero.
        const StFakeDialogFactory dialogs;
        mSockets->mAnswer = [&c](const OVCorlanData&) {
            return Answer{Answer::kResponse, CorlanWire({{"Action", c.action}}, c.body)};
        };
        mRecorder->mSeen.clear();
        OVCorlanOpenVersionCommand::Start("Pilot.ovx", kVersion2);
        mNotifiers->DeliverAll();
        EXPECT_TRUE(opener.mOpened.empty()) << c.body;
        EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(), c.messageBoxes)
            << "only a body that is no document is told: \"" << c.body << "\"";
        ASSERT_FALSE(mRecorder->mSeen.empty());
        EXPECT_EQ(mRecorder->mSeen.back(), std::string("Corlan Command Complete|") + c.completion)
            << c.body;
    }
}

TEST_F(OVCorlanVersionCommandsTest, SetAsCurrentSendsTheTypedTextsAndRefreshesOnSuccess)
{
    Manager().SetCredentials("ann", "pw");
    // Starts with one project, so the two in the server's answer show whether the list was
    // replaced.
    Manager().SetProjectList("F7\tPilot.ovx\t3");
    // Success sets off a second request for the version list, so the reply has to depend on the
    // action asked for.
    mSockets->mAnswer = [](const OVCorlanData& request) {
        if (request.GetAction() == "set version as current request")
            return Answer{Answer::kResponse,
                          CorlanWire({{"Action", "set version as current response"},
                                      {"ProjectList", "F7\tPilot.ovx\t4\r\nF8\tOther.ovx\t1"}},
                                     "yes")};
        // One version to a line, so this answer gives the two versions counted below.
        return Answer{Answer::kResponse,
                      CorlanWire({{"Action", "update version list response"}}, "4\n3")};
    };
    mRecorder->mSeen.clear();
    OVCorlanSetAsCurrentCommand::Start("Pilot.ovx", kVersion2, "Back", "Line one\nLine two");
    mNotifiers->DeliverAll();

    // Stops the test unless both requests exist, because the lines below index them directly.
    ASSERT_GE(mSockets->mSent.size(), 2u);
    const OVCorlanData& request = mSockets->mSent[0].mRequest;
    EXPECT_EQ(request.GetAction(), "set version as current request");
    // The names are compared in order, which fixes where each header stands in the request and not
    // just that it is there.
    const std::vector<std::string> names{"Username", "Password",    "Content-Length", "Action",
                                         "Filename", "FileVersion", "VersionComment", "DraftName"};
    std::vector<std::string> sentNames;
    for (const auto& [name, value] : request.GetHeaders())
        sentNames.push_back(name);
    EXPECT_EQ(sentNames, names);
    EXPECT_EQ(request.GetHeader("FileVersion"), "2");
    // The line feed in the typed comment is kept as it is in the request.
    EXPECT_EQ(request.GetHeader("VersionComment"), "Line one\nLine two");
    EXPECT_EQ(request.GetHeader("DraftName"), "Back");
    EXPECT_EQ(mSockets->mSent[1].mRequest.GetAction(), "update version list request");
    EXPECT_EQ(Manager().GetProjects().size(), 2u) << "the answer's project list replaced ours";
    EXPECT_EQ(Manager().GetVersionList().mVersions.size(), 2u);
    const std::vector<std::string>& seen = mRecorder->mSeen;
    // Searched for rather than expected last, since the refresh of the version list comes on top
    // of this command and the completion need not be the final entry.
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "Corlan Command Complete|Draft successfully set as current version"),
              seen.end());
}

TEST_F(OVCorlanVersionCommandsTest, SetAsCurrentRefusedChangesNothing)
{
    Manager().SetCredentials("ann", "pw");
    Manager().SetProjectList("F7\tPilot.ovx\t3");
    // An empty body is a refusal here just like "no".
    for (const char* body : {"no", ""}) {
        mSockets->mAnswer = [body](const OVCorlanData&) {
            return Answer{Answer::kResponse,
                          CorlanWire({{"Action", "set version as current response"},
                                      {"ProjectList", "F9\tElse.ovx\t1"}},
                                     body)};
        };
        mSockets->mSent.clear();
        mRecorder->mSeen.clear();
        OVCorlanSetAsCurrentCommand::Start("Pilot.ovx", kVersion2, "", "");
        mNotifiers->DeliverAll();
        // The version list is asked for again only after a success, so a refusal leaves a single
        // request.
        EXPECT_EQ(mSockets->mSent.size(), 1u) << "no list asked for after \"" << body << "\"";
        EXPECT_EQ(Manager().GetProjects().front().GetFileID(), "F7");
        EXPECT_EQ(mRecorder->mSeen.back(),
                  "Corlan Command Complete|Error setting draft as current version");
    }
}

TEST_F(OVCorlanVersionCommandsTest, DraftNameChangeTakesAnyAnswerButNo)
{
    Manager().SetCredentials("ann", "pw");
    Manager().SetProjectList("F7\tPilot.ovx\t3");
    // This command treats just "no" as failure. An empty body counts as success, unlike in setting
    // the current version, where it is a refusal.
    const struct
    {
        const char* body;
        bool success;
    } cases[] = {{"yes", true}, {"", true}, {"no", false}};
    for (const auto& c : cases) {
        // A success is followed by a request for the version list, so the two actions need
        // different replies.
        mSockets->mAnswer = [&c](const OVCorlanData& request) {
            if (request.GetAction() == "update version list request")
                return Answer{Answer::kResponse,
                              CorlanWire({{"Action", "update version list response"}}, "3")};
            return Answer{Answer::kResponse,
                          CorlanWire({{"Action", "set draft name and comment response"},
                                      {"ProjectList", "F7\tPilot.ovx\t3\nF8\tNew.ovx\t1"}},
                                     c.body)};
        };
        // A successful round leaves two projects behind. Without this reset the "no" case would
        // find two and fail although the command had changed nothing.
        Manager().SetProjectList("F7\tPilot.ovx\t3");
        mSockets->mSent.clear();
        mRecorder->mSeen.clear();
        (new OVCorlanSetDraftNameAndCommentCommand("Pilot.ovx", kVersion2, "Renamed", "Note"))
            ->Execute();
        mNotifiers->DeliverAll();
        const OVCorlanData& request = mSockets->mSent.front().mRequest;
        EXPECT_EQ(request.GetAction(), "set draft name and comment request");
        EXPECT_EQ(request.GetHeader("VersionComment"), "Note");
        EXPECT_EQ(request.GetHeader("DraftName"), "Renamed");
        // A success sends the change and then the list request, which makes two, and takes over
        // the two projects of the answer. A refusal stops after the first request and keeps the
        // one project. The projects are separated here by a lone line feed, which has to be read
        // as well as the CRLF used elsewhere.
        EXPECT_EQ(mSockets->mSent.size(), c.success ? 2u : 1u) << c.body;
        EXPECT_EQ(Manager().GetProjects().size(), c.success ? 2u : 1u) << c.body;
        const std::vector<std::string>& seen = mRecorder->mSeen;
        EXPECT_NE(std::find(seen.begin(), seen.end(),
                            std::string("Corlan Command Complete|") +
                                (c.success ? "Draft name and comment modified"
                                           : "Failed to modify draft name and comment")),
                  seen.end())
            << c.body;
    }
}

// Decides whether changing a version's draft name also changes the name the project goes by. It
// does when the edited version is the current one, or when no newer version in the list carries a
// draft name. An empty list gives no.
TEST(OVCorlanRetitleRuleTest, TheEditedDraftNamesTheProjectWhenNoNewerDraftHidesIt)
{
    // The second field is the draft name, and an empty one means the version has none.
    const OVCorlanVersion five{"5", "", "", ""};
    const OVCorlanVersion four{"4", "", "", ""};
    const OVCorlanVersion fourNamed{"4", "Four", "", ""};
    const OVCorlanVersion three{"3", "Third", "", ""};
    const OVCorlanVersion fiveNamed{"5", "Five", "", ""};
    // For an edit of version 3 under 5 and 4, the answer is yes while both are unnamed and turns
    // to no once 4 is called "Four". If 4 is missing from the list it counts as unnamed. In the
    // wide gap, version 7 hides version 3, and stepping down from 2000000000 one number at a time
    // would take almost two billion steps to find that out.
    const struct
    {
        const char* name;
        std::vector<OVCorlanVersion> list;
        OVCorlanVersion edited;
        bool retitles;
    } cases[] = {
        {"3 under 5 and 4 without drafts", {five, four, three}, three, true},
        {"4 carries a draft", {five, fourNamed, three}, three, false},
        {"the current version itself", {five, fourNamed, three}, five, true},
        {"the named current version itself", {fiveNamed, four, three}, fiveNamed, true},
        {"a named current version hides older drafts", {fiveNamed, four, three}, three, false},
        {"numbers missing between count as undrafted", {five, three}, three, true},
        {"an empty list", {}, three, false},
        {"a number that does not read", {five, four}, {"x", "", "", ""}, true},
        {"a wide gap", {{"2000000000", "", "", ""}, {"7", "Seven", "", ""}}, three, false},
    };
    for (const auto& c : cases) {
        OVCorlanVersionList list;
        list.mVersions = c.list;
        EXPECT_EQ(OVCorlanSetDraftNameAndCommentCommand::NamesCurrentDraft(list, c.edited),
                  c.retitles)
            << c.name;
    }
}

TEST_F(OVCorlanVersionCommandsTest, ShowHistoryIsEnabledForAProjectWhileSignedInAndIdle)
{
    bool enabled = false;
    // One item serves both commands in this test, so each UpdateUI has to overwrite the state left
    // by the one before.
    OVCommandUIObject item(new RecordingItem(enabled));
    OVCorlanShowVersionHistoryCommand command("Pilot.ovx");
    command.UpdateUI(item);
    EXPECT_FALSE(enabled) << "signed out";
    Manager().SetCredentials("ann", "pw");
    command.UpdateUI(item);
    EXPECT_TRUE(enabled);
    // Braces are needed here: with round brackets the line would declare a function instead of a
    // command. An empty name stands for a document that is no project.
    OVCorlanShowVersionHistoryCommand none{std::string()};
    none.UpdateUI(item);
    EXPECT_FALSE(enabled) << "no project";

    // The content of the answer doesn't matter, since the test only needs a request under way.
    mSockets->mAnswer = [](const OVCorlanData&) {
        return Answer{Answer::kResponse, CorlanWire({{"Action", "x"}})};
    };
    // The request is sent but its completion still waits, so commands count as busy until
    // DeliverAll.
    Manager().UpdateVersionList("Pilot.ovx");
    command.UpdateUI(item);
    EXPECT_FALSE(enabled) << "a request under way";
    mNotifiers->DeliverAll();
    // The item comes back although the answer had an unknown action, so a failed list request
    // neither signs the user out nor leaves the busy state on.
    command.UpdateUI(item);
    EXPECT_TRUE(enabled);
}

TEST_F(OVCorlanVersionCommandsTest, ComparisonStartsBothDownloadsAtOnce)
{
    const StTextCheckingRoad road;
    Manager().SetCredentials("ann", "pw");
    // The answer repeats the version asked for, so each text can be traced to its own download.
    mSockets->mAnswer = [](const OVCorlanData& request) {
        return Answer{Answer::kResponse,
                      CorlanWire({{"Action", "download file at version response"}},
                                 "<Orvane v=\"" + request.GetHeader("FileVersion") + "\"/>")};
    };
    auto comparison = std::make_shared<RecordingComparison>(
        "Pilot.ovx", OVCorlanVersion{"1", "", "", ""}, OVCorlanVersion{"3", "", "", ""}, nullptr);
    comparison->StartDownloads();
    // Both requests are out before anything is delivered. If the second download waited for the
    // first, there would be one request here.
    ASSERT_EQ(mSockets->mSent.size(), 2u);
    EXPECT_EQ(mNotifiers->Waiting(), 2u) << "both downloads in flight together";
    for (const auto& sent : mSockets->mSent) {
        EXPECT_EQ(sent.mRequest.GetAction(), "download file at version request");
        EXPECT_EQ(sent.mRequest.GetHeader("Filename"), "Pilot.ovx");
    }
    EXPECT_EQ(mSockets->mSent[0].mRequest.GetHeader("FileVersion"), "1");
    EXPECT_EQ(mSockets->mSent[1].mRequest.GetHeader("FileVersion"), "3");
    mNotifiers->DeliverAll();
    // The comparison runs once for the pair, not once for each text that arrives.
    EXPECT_EQ(comparison->mCompared, 1);
    EXPECT_EQ(comparison->mFirst, "<Orvane v=\"1\"/>");
    EXPECT_EQ(comparison->mSecond, "<Orvane v=\"3\"/>");
}

// Sets the texts directly, without a server, to try both orders of arrival. The first text alone
// must not start anything, and each text keeps the side it was set for, because going by arrival
// would swap the two versions whenever the second download finished first.
TEST(OVCorlanCompareVersionsTest, TheSecondTextToArriveStartsTheComparisonWhicheverItIs)
{
    for (bool secondFirst : {false, true}) {
        auto comparison =
            std::make_shared<RecordingComparison>("Pilot.ovx", OVCorlanVersion{"1", "", "", ""},
                                                  OVCorlanVersion{"3", "", "", ""}, nullptr);
        if (secondFirst)
            comparison->SetSecondText("second");
        else
            comparison->SetFirstText("first");
        EXPECT_EQ(comparison->mCompared, 0) << "one text is not enough";
        if (secondFirst)
            comparison->SetFirstText("first");
        else
            comparison->SetSecondText("second");
        EXPECT_EQ(comparison->mCompared, 1);
        EXPECT_EQ(comparison->mFirst, "first") << "the first version stays the first script";
        EXPECT_EQ(comparison->mSecond, "second");
        EXPECT_EQ(comparison->GetResultTitle(), "Pilot.ovx version comparison");
    }
}

TEST_F(OVCorlanVersionCommandsTest, OneFailedDownloadFreesTheComparisonAndDropsTheOtherText)
{
    const StTextCheckingRoad road;
    const StRecordingOpener opener;
    Manager().SetCredentials("ann", "pw");
    // Three ways for a download to fail: a refusal, an empty answer and a body that is no
    // document.
    for (const char* failure : {"no", "", "not XML"}) {
        const StFakeDialogFactory dialogs;
        mSockets->mAnswer = [failure](const OVCorlanData& request) {
            // Version 1 fails and version 3 succeeds. The failure is delivered first, so the good
            // text arrives when the comparison has already been given up and must not start it.
            const bool first = request.GetHeader("FileVersion") == "1";
            return Answer{Answer::kResponse,
                          CorlanWire({{"Action", "download file at version response"}},
                                     first ? std::string(failure) : "<Orvane/>")};
        };
        mRecorder->mSeen.clear();
        OVCorlanCompareVersions::Start("Pilot.ovx", {"1", "", "", ""}, {"3", "", "", ""});
        // Start keeps the comparison in a waiting list while its downloads run. One that was never
        // removed would add up from round to round and break this count.
        EXPECT_EQ(OVCorlanCompareVersions::CountWaiting(), 1u);
        mNotifiers->DeliverAll();
        EXPECT_EQ(OVCorlanCompareVersions::CountWaiting(), 0u)
            << "freed after \"" << failure << "\"";
        EXPECT_TRUE(opener.mOpened.empty()) << "no comparison window";
        EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(),
                  std::string(failure) == "not XML" ? 1u : 0u)
            << "only a body that is no document is told";
        // The second download still completes as a success of its own, since its text did arrive.
        // The failure shows just in the completion of the first.
        EXPECT_EQ(mRecorder->mSeen,
                  (std::vector<std::string>{"Corlan Command Sent|Downloading project",
                                            "Corlan Command Sent|Downloading project",
                                            "Corlan Command Complete|Error downloading project",
                                            "Corlan Command Complete|Project downloaded"}))
            << failure;
    }
}

TEST_F(OVCorlanVersionCommandsTest, ASignOutWhileADownloadRunsStillEndsItCleanly)
{
    const StTextCheckingRoad road;
    const StRecordingOpener opener;
    Manager().SetCredentials("ann", "pw");
    mSockets->mAnswer = [](const OVCorlanData&) {
        return Answer{Answer::kResponse,
                      CorlanWire({{"Action", "download file at version response"}}, "<Orvane/>")};
    };
    // Opens one version and starts a comparison, so three downloads are under way when the
    // sign-out comes.
    OVCorlanOpenVersionCommand::Start("Pilot.ovx", kVersion2);
    OVCorlanCompareVersions::Start("Pilot.ovx", {"1", "", "", ""}, {"3", "", "", ""});
    Manager().SignOut();
    // The answers arrive after the credentials are gone. The completions still have to run to
    // their end, or the busy state and the waiting comparison would remain.
    mNotifiers->DeliverAll();
    EXPECT_FALSE(OVCorlanSendCommand::IsBusy());
    EXPECT_EQ(OVCorlanCompareVersions::CountWaiting(), 0u);
    // The request carried the credentials of its sending.
    EXPECT_EQ(mSockets->mSent.front().mRequest.GetHeader("Username"), "ann");
    // The one document opened is the version asked for; the comparison adds nothing to the opener.
    EXPECT_EQ(opener.mOpened.size(), 1u) << "the version asked for still opens";
}
