/*
 * Drives the sheet that adds a script to an online project by typing and clicking, and follows the
 * request to the test server and back. A test sets the credentials and the server's answer first,
 * opens the sheet on a script, fills it and clicks Add. SettleRequests then lets the answer arrive
 * before the file, title, stored record, project list, message boxes and last notification are
 * compared. The helpers at the top build answers and pick the raw request text apart. Several
 * tests run their cases in one fixture, so state left by one round is reset at the start of the
 * next.
 */
#include "OMCorlanAddDialog.h"
#include "CorlanAddDocumentSend.h"
#include "CorlanAddTestSupport.h"
#include "ModalDialogTestSupport.h"
#include "OMCorlanSignInDialog.h"
#include "OMEmptyCommandUIObject.h"
#include "OVCommand.h"
#include "OVCommandUIObject.h"
#include "OVCorlanAddCommand.h"
#include "OVCorlanAddDialog.h"
#include "OVCorlanSignInToAddCommand.h"
#include "OVCorlanStatus.h"
#include "OVDocumentInfo.h"
#include "OVPreference.h"
#include "OVQuireDocument.h"
#include "OVXMLDocumentRoad.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kInvalidInformative =
    "Title cannot be empty or contain any of the characters:\n * : . \" < ? > \\ | /";
const std::string kAddLoginYes =
    CorlanWire({{"Action", "login response"}, {"ProjectList", "F1\tPilot Two.ovx\t3"}}, "yes");

// Headers passed in replace the three defaults instead of adding to them, which is how a case
// leaves out FileID or FileVersion. The default list has two entries with a line break between
// them, each an ID, a file name and a version parted by tabs: F9, Act 1.ovx, 1 for the added
// script.
std::string AddedResponse(const std::vector<std::pair<std::string, std::string>>& extra = {
                              {"FileID", "F9"},
                              {"FileVersion", "1"},
                              {"ProjectList", "F1\tPilot Two.ovx\t3\r\nF9\tAct 1.ovx\t1"}})
{
    std::vector<std::pair<std::string, std::string>> headers{{"Action", "add document response"}};
    headers.insert(headers.end(), extra.begin(), extra.end());
    return CorlanWire(headers, "yes");
}

// The value of the request's header, or "(none)".
std::string AddRequestHeader(const std::string& request, const std::string& name)
{
    // The line break in front and the tab behind make the whole name match: "File" does not find
    // "Filename". The first line of the request has no break before it and is not looked at.
    const std::string key = "\r\n" + name + "\t";
    std::size_t at = request.find(key);
    if (at == std::string::npos)
        return "(none)";
    at += key.size();
    // The value ends at a CR LF pair, so a lone line feed stays part of it: a comment of "Line
    // one\nLine two" comes back whole. If no pair follows, the length is huge and substr stops at
    // the end of the text.
    return request.substr(at, request.find("\r\n", at) - at);
}

std::vector<std::string> AddRequestHeaderNames(const std::string& request)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = request.find("\r\n", start);
        // An empty line ends the headers: in "A\tb\r\n\r\n" the first break is at 3, the next
        // search starts at 5 and finds a break right there, so the result is just "A". Text
        // without a further break ends the loop too.
        if (end == std::string::npos || end == start)
            break;
        names.push_back(request.substr(start, request.find('\t', start) - start));
        start = end + 2;
    }
    return names;
}

std::string AddRequestBody(const std::string& request)
{
    // The first blank line parts headers from body, and its four characters are skipped. A request
    // without one has an empty body here.
    const std::size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
}

// "Active Document Changed", counted.
class ActiveDocumentChanges : public OVObserver
{
public:
    ActiveDocumentChanges()
    {
        // Registers with the centre of the moment, so the object has to be made after the fixture
        // has installed its own.
        OVNotificationCenter::Instance()->AddObserver(this, "Active Document Changed");
    }
    ~ActiveDocumentChanges() override
    {
        // FindInstance may give null, in which case there is no centre left to unregister from.
        if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
            center->RemoveObserver(this, std::string());
    }
    void Notify(const OVNotification& /*notification*/) override
    {
        // The condition is evaluated during the post, so it sees the state at that moment and not
        // the one at the end of the test. Without a condition nothing is counted.
        if (mWhen && mWhen())
            ++mCount;
    }
    // Counts the posts made while this holds.
    std::function<bool()> mWhen;
    int mCount = 0;
};

// Asks the command the way a menu would: the UI object is given the address of the local flag, and
// UpdateUI reports into it. The flag starts as false, so a command that reports nothing counts as
// disabled.
bool AddItemEnabled(OVQuireDocument& document)
{
    const OVCommand command = document.GetCommand(OVQuireDocument::kAddToOnlineProjectCommandId);
    bool enabled = false;
    OVCommandUIObject item(new OMEmptyCommandUIObject(&enabled));
    EXPECT_TRUE(command.IsValid());
    command.UpdateUI(item);
    return enabled;
}

} // namespace

using OMCorlanAddDialogTest = CorlanAddTest;

TEST_F(OMCorlanAddDialogTest, ProposesTheFileNameCutBeforeItsLastDotWithTheFocusInTheTitle)
{
    struct Case
    {
        const char* file; // "" for an untitled script
        const char* proposed;
    };
    // The last dot decides: "Act.One.ovx" loses ".ovx" and keeps its first dot. The untitled
    // script is named "Treatment.draft" further down and is cut to "Treatment" by the same rule.
    const Case cases[] = {
        {"Pilot.ovx", "Pilot"},
        {"Act.One.ovx", "Act.One"},
        {"", "Treatment"},
    };
    for (const Case& c : cases) {
        // An empty file name selects the untitled script, which has no file to take a title from
        // and is given one before the sheet opens.
        OMNSDocument& host = *c.file ? OpenSavedScript(c.file) : NewScript(true);
        QWidget* window = host.GetWindowWidget();
        ASSERT_TRUE(ShowActive(*window)) << c.file;
        if (!*c.file)
            Quire(host).SetTitle("Treatment.draft");
        OVCorlanAddDialogFactory::Instance()->ShowAddDialog(Quire(host));
        QDialog* sheet = Sheet();
        ASSERT_NE(sheet, nullptr) << c.file;
        EXPECT_EQ(sheet->parentWidget(), window) << "a sheet of the script's window";
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(SheetChild<QLineEdit>("projectTitleField")->text().toStdString(), c.proposed)
            << c.file;
        EXPECT_TRUE(SheetChild<QLineEdit>("draftNameField")->text().isEmpty());
        // The sheet becomes active through events, so the focus is looked at after that wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sheet->isActiveWindow(); }, 2000));
        EXPECT_EQ(sheet->focusWidget(), SheetChild<QWidget>("projectTitleField")) << c.file;
        for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
                 {"projectTitleLabel", "Project Title:"},
                 {"draftNameLabel", "Draft Name:"},
                 {"commentLabel", "Comment:"}})
            EXPECT_EQ(sheet->findChild<QLabel*>(name)->text().toStdString(), text);
        EXPECT_EQ(SheetChild<QPushButton>("addButton")->text(), "Add");
        EXPECT_TRUE(SheetChild<QPushButton>("addButton")->isDefault());
        Click("cancelButton");
        // Waits for the sheet to be gone before the script closes; otherwise the next round's
        // Sheet() could still find this one.
        EXPECT_TRUE(QTest::qWaitFor([] { return Sheet() == nullptr; }, 2000)) << c.file;
        host.Close();
    }
    EXPECT_TRUE(mServer.Requests().empty()) << "Cancel sends nothing";
}

TEST_F(OMCorlanAddDialogTest, RefusesEmptyTitlesAndTitlesWithAForbiddenCharacter)
{
    OVCorlanMgr::Get().SetCredentials("ann", "pw");
    OMNSDocument& host = OpenSavedScript("Pilot.ovx");
    ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
    OVCorlanAddDialogFactory::Instance()->ShowAddDialog(Quire(host));
    // Besides the empty title, the entries hold one forbidden character apiece, so a character
    // dropped from the check shows up as its own failure. The lone dot shows that a title is
    // refused even when nothing else is in it.
    const std::vector<std::string> refused = {"",      "Act.1",  "a/b",   "Act*1",
                                              "Act:1", "Act\"1", "Act<1", "Act?1",
                                              "Act>1", "Act\\1", "Act|1", "."};
    for (const std::string& title : refused) {
        // Cleared for each title, so that a size of one means this click brought exactly one box.
        Dialogs().mMessageBoxes.clear();
        Fill(title, "First", "");
        // The focus is elsewhere when Add is clicked: it comes back.
        SheetChild<QLineEdit>("draftNameField")->setFocus();
        Click("addButton");
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u) << title;
        const OVFakeMessageBox& box = Dialogs().mMessageBoxes[0];
        EXPECT_EQ(box.mMessage, "Invalid Project Title") << title;
        EXPECT_EQ(box.mInformative, kInvalidInformative) << title;
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons) << title;
        EXPECT_EQ(box.mType, kStopDialogType) << title;
        ASSERT_NE(Sheet(), nullptr) << title << ": the sheet stays open";
        EXPECT_EQ(Sheet()->focusWidget(), SheetChild<QWidget>("projectTitleField")) << title;
    }
    // The rule is also asked directly, without the sheet; a space inside a title is allowed.
    EXPECT_TRUE(OVCorlanAddDialog::IsTitleInvalid(""));
    EXPECT_FALSE(OVCorlanAddDialog::IsTitleInvalid("Act 1"));
    // Gives anything the clicks may have queued a chance to run before the absence of requests is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(mServer.Requests().empty());
    EXPECT_FALSE(OVCorlanSendCommand::IsBusy());
}

TEST_F(OMCorlanAddDialogTest, AddSendsTheScriptAndMovesItIntoTheCorlanFolderUnderItsDraft)
{
    OVCorlanMgr::Get().SetCredentials("ann", "pw");
    // The default answer carries F9, version 1 and a list of two projects, the values checked
    // again at the end.
    mServer.SetAnswer("add document request", AddedResponse());
    ActiveDocumentChanges changes;
    OMNSDocument& host = OpenSavedScript("Pilot.ovx");
    OVQuireDocument& document = Quire(host);
    ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
    // Written out before the sheet opens, because the move later changes the document's title and
    // file. The request's body has to equal the script as it was at this point.
    const std::string expectedXML = OVXMLDocumentRoad::Get()->WriteToString(document);
    // Told once the script is the project's copy, before the request completes.
    changes.mWhen = [&] {
        // The document is asked first, so posts made before the move stop there. Afterwards the
        // recorder's newest entry must still be the "Sent" one; once "Complete" has been recorded,
        // a post no longer counts.
        return document.IsCorlanDocument() &&
               mRecorder->mSeen.back() == "Corlan Command Sent|Adding project";
    };

    OVCorlanAddDialogFactory::Instance()->ShowAddDialog(document);
    Fill("Act 1", "First", "Line one\nLine two");
    Click("addButton");
    // The sheet closes on its own after Add; it is not waiting here for a click on Cancel.
    EXPECT_TRUE(QTest::qWaitFor([] { return Sheet() == nullptr; }, 2000));
    ASSERT_TRUE(SettleRequests());

    const std::vector<std::string> requests = mServer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The vectors are compared element by element, so the order of the headers matters as well as
    // their names.
    EXPECT_EQ(AddRequestHeaderNames(requests[0]),
              (std::vector<std::string>{"Username", "Password", "Content-Length", "Action",
                                        "Filename", "DraftName", "VersionComment"}));
    EXPECT_EQ(AddRequestHeader(requests[0], "Action"), "add document request");
    EXPECT_EQ(AddRequestHeader(requests[0], "Filename"), "Act 1.ovx");
    EXPECT_EQ(AddRequestHeader(requests[0], "DraftName"), "First");
    EXPECT_EQ(AddRequestHeader(requests[0], "VersionComment"), "Line one\nLine two");
    EXPECT_EQ(AddRequestBody(requests[0]), expectedXML);

    const std::string moved = CorlanFolder() + "/Act 1.ovx";
    EXPECT_TRUE(std::filesystem::exists(moved));
    EXPECT_FALSE(std::filesystem::exists(mFolder / "Pilot.ovx")) << "the earlier file goes";
    EXPECT_EQ(host.GetFileURL(), moved);
    EXPECT_TRUE(document.IsCorlanDocument());
    EXPECT_EQ(document.GetTitle(), "Act 1.ovx (First)");
    // The record is looked up by the new file name. ID and version come from the server's answer,
    // the draft name from the sheet.
    const OVDocumentInfo record("Act 1.ovx");
    EXPECT_EQ(record.GetFileID(), "F9");
    EXPECT_EQ(record.GetVersion(), 1u);
    EXPECT_EQ(record.GetDraftName(), "First");
    // At least one post has to meet the condition; further ones are allowed.
    EXPECT_GE(changes.mCount, 1);
    EXPECT_EQ(mRecorder->mSeen.back(), "Corlan Command Complete|Project added successfully");
    // Both entries come from the answer's ProjectList, so the count shows that the manager has
    // taken the list over.
    ASSERT_EQ(OVCorlanMgr::Get().GetProjects().size(), 2u);
    EXPECT_TRUE(OVCorlanMgr::Get().HasProject("Act 1.ovx"));
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = Dialogs().mMessageBoxes[0];
    EXPECT_EQ(box.mMessage, "\"Act 1\" Added Successfully");
    EXPECT_EQ(box.mInformative,
              "You can now access \"Act 1\" through the Orvane Connect Project window.");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_EQ(box.mType, kNoteDialogType);
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_FALSE(AddItemEnabled(document)) << "a project's copy is not added again";
}

TEST_F(OMCorlanAddDialogTest, RefusalsAndFailuresLeaveTheScriptWhereItWas)
{
    struct Case
    {
        const char* label;
        std::string answer; // "" for no server
        const char* completion;
        bool fileExistsAndSheetAgain;
    };
    // The order matters: the last case stops the server, and nothing in this test starts it again.
    // The flag is true where the name counts as taken, either by the server's "no" or by the list,
    // and the writer gets another try.
    const Case cases[] = {
        {"refused", CorlanWire({{"Action", "add document response"}}, "no"), "Error adding project",
         true},
        {"listed already", AddedResponse(), "Error adding project", true},
        {"another action", CorlanWire({{"Action", "error"}}, "yes"),
         "Connection error. Please try again.", false},
        {"no server", "", "Could not connect", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OVCorlanMgr::Get().SetCredentials("ann", "pw");
        // An empty list leaves "Act 1.ovx" free when Add is clicked, so the request goes out and
        // the failure comes with the answer.
        OVCorlanMgr::Get().SetProjectList(std::string());
        if (c.answer.empty())
            mServer.Stop();
        else
            mServer.SetAnswer("add document request", c.answer);
        OMNSDocument& host = OpenSavedScript("Pilot.ovx");
        OVQuireDocument& document = Quire(host);
        ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
        Dialogs().mMessageBoxes.clear();
        OVCorlanAddDialogFactory::Instance()->ShowAddDialog(document);
        Fill("Act 1", "First", "Notes\nmore");
        // In the "listed already" case the list changes right after this click. The check before
        // sending has passed by then, and the one made on the answer finds the name, although the
        // server said yes.
        Click("addButton");
        // The server lists the name by the time it answers.
        if (std::string(c.label) == "listed already")
            OVCorlanMgr::Get().SetProjectList("F9\tAct 1.ovx\t1");
        ASSERT_TRUE(SettleRequests());

        EXPECT_EQ(mRecorder->mSeen.back(), std::string("Corlan Command Complete|") + c.completion);
        EXPECT_TRUE(std::filesystem::exists(mFolder / "Pilot.ovx"));
        EXPECT_FALSE(std::filesystem::exists(CorlanFolder() + "/Act 1.ovx"));
        EXPECT_EQ(host.GetFileURL(), mFolder / "Pilot.ovx");
        // "0" is the ID read for a file name without a stored record.
        EXPECT_EQ(OVDocumentInfo("Act 1.ovx").GetFileID(), "0");
        if (c.fileExistsAndSheetAgain) {
            ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
            EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, "File already exists");
            EXPECT_EQ(Dialogs().mMessageBoxes[0].mInformative,
                      "Save the file with a different name in order to add it to Orvane "
                      "Connect.");
            EXPECT_EQ(Dialogs().mMessageBoxes[0].mType, kStopDialogType);
            ASSERT_NE(Sheet(), nullptr) << "the sheet comes back";
            EXPECT_EQ(Sheet()->parentWidget(), host.GetWindowWidget());
            // The title is proposed anew from the file name, so the typed "Act 1" is gone, while
            // the draft name and the comment return as they were entered.
            EXPECT_EQ(SheetChild<QLineEdit>("projectTitleField")->text(), "Pilot");
            EXPECT_EQ(SheetChild<QLineEdit>("draftNameField")->text(), "First");
            EXPECT_EQ(SheetChild<QPlainTextEdit>("commentField")->toPlainText(), "Notes\nmore");
            Click("cancelButton");
            EXPECT_TRUE(QTest::qWaitFor([] { return Sheet() == nullptr; }, 2000));
        } else {
            EXPECT_TRUE(Dialogs().mMessageBoxes.empty());
            EXPECT_EQ(Sheet(), nullptr);
        }
        // Closed and its events handled before the next round opens a script of the same name.
        host.Close();
        QApplication::processEvents();
    }
}

TEST_F(OMCorlanAddDialogTest, ANameTakenAlreadyIsRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        const char* label;
        bool listed;
        bool localFile;
    };
    // Either place is enough to refuse the name: the first case has it in the list with no file,
    // the second has the file with an empty list.
    const Case cases[] = {
        {"listed by the server", true, false},
        {"a file of the Corlan folder", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OVCorlanMgr::Get().SetCredentials("ann", "pw");
        OVCorlanMgr::Get().SetProjectList(c.listed ? "F9\tAct 1.ovx\t1" : "");
        const std::string local = CorlanFolder() + "/Act 1.ovx";
        // Starts the round without a local copy, so that a case not asking for one has the list as
        // its sole reason. Removing a file that is not there does no harm.
        std::filesystem::remove(local);
        if (c.localFile)
            WriteWholeFile(local, "another project's copy");
        OMNSDocument& host = OpenSavedScript("Pilot.ovx");
        ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
        Dialogs().mMessageBoxes.clear();
        OVCorlanAddDialogFactory::Instance()->ShowAddDialog(Quire(host));
        Fill("Act 1", "First", "");
        Click("addButton");
        // Checked straight after the click, with no wait for a request: the refusal comes from
        // what the client knows already.
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, "File already exists");
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mType, kStopDialogType);
        ASSERT_NE(Sheet(), nullptr) << "the writer picks another title";
        EXPECT_EQ(Sheet()->focusWidget(), SheetChild<QWidget>("projectTitleField"));
        EXPECT_FALSE(OVCorlanSendCommand::IsBusy());
        Click("cancelButton");
        // Lets queued work run first, so that a request sent by mistake would have a chance to
        // show.
        QApplication::processEvents();
        EXPECT_TRUE(mServer.Requests().empty());
        // The file in the way belongs to another project and must keep its content.
        if (c.localFile) {
            EXPECT_EQ(ReadWholeFile(local), "another project's copy");
        }
        host.Close();
    }
}

// The 296 letters and the four characters of ".ovx" make up the 300. The letters hold nothing the
// title check forbids, so the request goes out and gets its yes; the failure comes when the script
// is written to the Corlan folder.
TEST_F(OMCorlanAddDialogTest, AFileThatCannotBeWrittenKeepsTheEarlierFileAndSaysWhy)
{
    // 300 characters: no file system takes the name.
    const std::string title(296, 'A');
    OVCorlanMgr::Get().SetCredentials("ann", "pw");
    mServer.SetAnswer("add document request", AddedResponse());
    OMNSDocument& host = OpenSavedScript("Pilot.ovx");
    OVQuireDocument& document = Quire(host);
    ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
    OVCorlanAddDialogFactory::Instance()->ShowAddDialog(document);
    Fill(title, "First", "");
    Click("addButton");
    ASSERT_TRUE(SettleRequests());
    ASSERT_EQ(mServer.Requests().size(), 1u);
    EXPECT_EQ(AddRequestHeader(mServer.Requests()[0], "Filename"), title + ".ovx");

    // Ends with the same completion text as a refusal, but the box tells of the failed save and
    // the sheet does not return.
    EXPECT_EQ(mRecorder->mSeen.back(), "Corlan Command Complete|Error adding project");
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u) << "no \"File already exists\"";
    EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage,
              title + ".ovx could not be saved. The file on disk has not been changed.");
    EXPECT_EQ(Sheet(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(mFolder / "Pilot.ovx"));
    EXPECT_EQ(host.GetFileURL(), mFolder / "Pilot.ovx");
    EXPECT_NE(document.GetTitle().find("Pilot"), std::string::npos) << document.GetTitle();
    // The answer does list "Act 1.ovx", so its absence from the manager shows that a failed save
    // leaves the project list alone.
    EXPECT_FALSE(OVCorlanMgr::Get().HasProject("Act 1.ovx")) << "the list is not taken";
}

TEST_F(OMCorlanAddDialogTest, AYesWithoutIdOrVersionMovesTheFileAndStoresNoRecord)
{
    struct Case
    {
        const char* label;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // In each case one of the two values is missing or unusable while the other is good. The
    // server's yes still stands, so the script moves; what fails is the storing of the pair. None
    // of these answers carries a ProjectList either.
    const Case cases[] = {
        {"no FileID", {{"FileVersion", "1"}}},
        {"no FileVersion", {{"FileID", "F9"}}},
        {"a version that is no number", {{"FileID", "F9"}, {"FileVersion", "one"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        OVCorlanMgr::Get().SetCredentials("ann", "pw");
        // The previous round moved its script to this very name. Without an empty list and a free
        // file name, Add could be refused before anything is sent.
        OVCorlanMgr::Get().SetProjectList(std::string());
        std::filesystem::remove(CorlanFolder() + "/Act 1.ovx");
        mServer.SetAnswer("add document request", AddedResponse(c.headers));
        OMNSDocument& host = OpenSavedScript("Pilot.ovx");
        ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
        OVCorlanAddDialogFactory::Instance()->ShowAddDialog(Quire(host));
        Fill("Act 1", "First", "");
        Click("addButton");
        ASSERT_TRUE(SettleRequests());
        EXPECT_EQ(mRecorder->mSeen.back(), "Corlan Command Complete|Project added successfully");
        EXPECT_TRUE(std::filesystem::exists(CorlanFolder() + "/Act 1.ovx"));
        EXPECT_FALSE(std::filesystem::exists(mFolder / "Pilot.ovx"));
        EXPECT_EQ(Quire(host).GetTitle(), "Act 1.ovx (First)");
        // Looks at the preferences themselves: a half-filled record under the file name would be
        // found here, even if reading it gave default values.
        EXPECT_FALSE(OVPreference().HasKey("Act 1.ovx"));
        host.Close();
        QApplication::processEvents();
    }
}

TEST_F(OMCorlanAddDialogTest, AnUntitledScriptIsSavedIntoTheCorlanFolderWithoutADraft)
{
    OVCorlanMgr::Get().SetCredentials("ann", "pw");
    mServer.SetAnswer("add document request", AddedResponse());
    OMNSDocument& host = NewScript(true);
    ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
    OVCorlanAddDialogFactory::Instance()->ShowAddDialog(Quire(host));
    Fill("Act 1", "", "");
    Click("addButton");
    ASSERT_TRUE(SettleRequests());
    EXPECT_TRUE(std::filesystem::exists(CorlanFolder() + "/Act 1.ovx"));
    EXPECT_EQ(Quire(host).GetTitle(), "Act 1.ovx") << "no draft, no parentheses";
    // The script had no file before, so the copy in the Corlan folder is the one expected result.
    // A stray save beside it would show up as a name with ".ovx".
    for (const std::string& name : Entries(mFolder.GetPath()))
        EXPECT_EQ(name.find(".ovx"), std::string::npos) << name << ": nothing else was written";
    EXPECT_EQ(OVDocumentInfo("Act 1.ovx").GetDraftName(), "");
}

TEST_F(OMCorlanAddDialogTest, WhileTheRequestRunsTheItemIsDisabledAndTheScriptStaysOpen)
{
    OVCorlanMgr::Get().SetCredentials("ann", "pw");
    // The answer is a refusal, so that the sheet has a reason to come back once the server is
    // allowed to reply.
    mServer.SetAnswer("add document request",
                      CorlanWire({{"Action", "add document response"}}, "no"));
    // Held answers keep the request under way for as long as the test needs, instead of racing a
    // quick reply.
    mServer.HoldAnswers(true);
    OMNSDocument& host = OpenSavedScript("Pilot.ovx");
    OVQuireDocument& document = Quire(host);
    QWidget* window = host.GetWindowWidget();
    ASSERT_TRUE(ShowActive(*window));
    // Taken before Add as the starting point, so the later false can be put down to the running
    // request.
    EXPECT_TRUE(AddItemEnabled(document));
    OVCorlanAddDialogFactory::Instance()->ShowAddDialog(document);
    Fill("Act 1", "First", "kept");
    Click("addButton");
    // Waits until the server has the request in hand, so the checks below run while it is truly
    // pending.
    ASSERT_TRUE(mServer.WaitForRequests(1, std::chrono::seconds(5)));
    EXPECT_TRUE(OVCorlanSendCommand::IsBusy());
    EXPECT_FALSE(AddItemEnabled(document));

    // The writer closes the window: it stays, and so does the script.
    window->close();
    // A close or a deletion may be carried out later through events. The pause lets that happen
    // before the script and window are found still there.
    QTest::qWait(100);
    EXPECT_FALSE(host.IsClosed());
    EXPECT_TRUE(window->isVisible());
    // The direct way of closing is turned down as well, not just the window's own close.
    EXPECT_FALSE(host.CloseAfterAsking());

    // The refusal comes: the sheet is back on the window that stayed.
    mServer.HoldAnswers(false);
    ASSERT_TRUE(SettleRequests());
    EXPECT_EQ(mRecorder->mSeen.back(), "Corlan Command Complete|Error adding project");
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_EQ(Sheet()->parentWidget(), window);
    EXPECT_EQ(SheetChild<QPlainTextEdit>("commentField")->toPlainText(), "kept");
    Click("cancelButton");
    QApplication::processEvents();
    EXPECT_TRUE(AddItemEnabled(document));
    EXPECT_EQ(host.GetFileURL(), mFolder / "Pilot.ovx");
    // The same call gave false during the request, so the request was what held the script open.
    EXPECT_TRUE(host.CloseAfterAsking()) << "with the request done it closes";
}

TEST_F(OMCorlanAddDialogTest, SignedOutTheSignInDialogComesFirstAndTheSheetOnlyWhenSignedIn)
{
    struct Case
    {
        const char* label;
        bool signIn;
    };
    // The signing-in case has to be last: the check after the loop relies on the client still
    // being signed in.
    const Case cases[] = {{"work offline", false}, {"signed in", true}};
    mServer.SetAnswer("login request", kAddLoginYes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Puts each round in the signed-out state, whatever went before.
        OVCorlanMgr::Get().SignOutIfSignedIn();
        OMNSDocument& host = OpenSavedScript("Pilot.ovx");
        OVQuireDocument& document = Quire(host);
        ASSERT_TRUE(ShowActive(*host.GetWindowWidget()));
        const OVCommand command =
            document.GetCommand(OVQuireDocument::kAddToOnlineProjectCommandId);
        ASSERT_TRUE(command.IsValid());
        EXPECT_TRUE(AddItemEnabled(document)) << "signed out the item is offered too";
        std::string message;
        // Set up ahead of Execute, because the dialog appears and is answered inside that call.
        // The lambda plays the writer and keeps the dialog's message for the check afterwards.
        WhenModalShown([&](QWidget* shown) {
            if (auto* label = shown->findChild<QLabel*>("messageLabel"))
                message = label->text().toStdString();
            if (!c.signIn) {
                QTest::mouseClick(shown->findChild<QPushButton*>("workOfflineButton"),
                                  Qt::LeftButton);
                return;
            }
            QTest::keyClicks(shown->findChild<QLineEdit*>("userField"), "ann");
            QTest::keyClicks(shown->findChild<QLineEdit*>("passField"), "pw");
            QTest::mouseClick(shown->findChild<QPushButton*>("signInButton"), Qt::LeftButton);
            // Signing in asks the server, so the dialog stays up until the login answer arrives.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }, 5000));
        });
        EXPECT_TRUE(command.Execute()) << "handled either way";
        EXPECT_EQ(message, "Sign in to add this script to Orvane Connect.");
        EXPECT_EQ(OVCorlanMgr::Get().IsSignedIn(), c.signIn);
        // One comparison covers both cases: working offline must leave no sheet, signing in must
        // open it.
        EXPECT_EQ(Sheet() != nullptr, c.signIn);
        if (Sheet()) {
            EXPECT_EQ(SheetChild<QLineEdit>("projectTitleField")->text(), "Pilot");
            Click("cancelButton");
            QApplication::processEvents();
        }
        EXPECT_EQ(host.GetFileURL(), mFolder / "Pilot.ovx") << "the script is untouched";
        EXPECT_FALSE(host.IsDocumentEdited());
        host.Close();
        QApplication::processEvents();
    }
    // Signed in, item 6003 is the add command itself.
    OMNSDocument& host = OpenSavedScript("Pilot.ovx");
    // The function returns a raw pointer, which is owned here. The casts look at the object's real
    // type: the same item is served by another command class when signed out.
    const std::unique_ptr<OVCommandImp> made(MakeCorlanAddCommand(Quire(host)));
    EXPECT_NE(dynamic_cast<OVCorlanAddCommand*>(made.get()), nullptr);
    EXPECT_EQ(dynamic_cast<OVCorlanSignInToAddCommand*>(made.get()), nullptr);
}

TEST(CorlanAddDocumentSendTest, TheProjectIsNamedByItsFileNameUpToTheLastDot)
{
    // The edge cases are a name without a dot, which stays whole, and ".ovx", whose last dot is
    // its first character and leaves an empty name. "a.b.ovx" shows that an earlier dot is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Act 1.ovx", "Act 1"}, {"Pilot", "Pilot"}, {"a.b.ovx", "a.b"}, {".ovx", ""}};
    for (const auto& [file, name] : cases)
        EXPECT_EQ(CorlanAddDocumentSend::ProjectName(file), name) << file;
}
