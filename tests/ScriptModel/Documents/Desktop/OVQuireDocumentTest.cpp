/*
 * Tests the shared document behaviour through a rich text document: opening and saving XML, the
 * dirty mark, the dated copy, commands, printing, page numbers, spelling and closing. A test road
 * stands in for the XML format; it logs its calls, can be told to fail, and writes a version line
 * followed by the plain text, which makes saved files easy to compare. The platform half of the
 * pair holds the path, the dirty mark and the online state, so tests set these there and read the
 * result through the document. Commands, printing and page drawing come from functions that are
 * installed first, so tests check the answer before and after installing.
 */
#include "OVQuireDocument.h"

#include "DocumentTestSupport.h"
#include "OVCommandImp.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVDialogFactory.h"
#include "OVException.h"
#include "OVFakeSpelling.h"
#include "OVFileException.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVPrintMgr.h"
#include "OVSpellCheckEngineImp.h"
#include "OVTextEvent.h"
#include "OVTextNotifications.h"
#include "QuireDocumentNotifications.h"
#include "QuireDocuments.h"
#include "QuireImageSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The names stand in the order in which a successful opening posts them; the recorders are
// compared with it position by position.
const std::vector<std::string> kOpeningNames{kDocumentIsBeingOpenedNotification, "Stop Progress",
                                             kDocumentHasFinishedOpeningNotification};

// The files of the folder, "." names included.
std::vector<std::string> FilesIn(const std::string& folder)
{
    // Hidden names are kept so that a temporary file left behind would be seen. The iterator
    // itself leaves out the "." and ".." entries.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator promises no order, while the callers compare by position.
    std::sort(names.begin(), names.end());
    return names;
}

class OVQuireDocumentTest : public DocumentTest
{
protected:
    // The qualified call is needed because this method hides the inherited one of the same name.
    std::string Text() const { return QuireTextTest::Text(mPair.Text()); }

    // Makes the file the document's own.
    void Own(const std::string& path) { mPair.mPlatform->mPath = path; }

    // Members are built in this order and destroyed in reverse, so the XML road is there before
    // the document pair and outlasts it.
    StXMLRoad mRoad;
    RTDocumentPair mPair{mLog};
    // Refers into mPair, so it must be declared after it, and it is no longer valid once the
    // platform half has been reset.
    OVRTDocument& mDocument = *mPair.mDocument;
};

// ---- Opening from XML ----

TEST_F(OVQuireDocumentTest, AnXMLFileIsReadBetweenTheOpeningNotificationsAndTheTextIsWatched)
{
    WriteWholeFile(mFolder / "Draft.ovx", TestXMLRoad::FileWith(2, "Hello\rWorld"));
    NotificationRecorder recorder(kOpeningNames, nullptr);

    ASSERT_TRUE(mDocument.OpenXMLFile(OVFile(OVFileSpec(mFolder / "Draft.ovx"))));
    EXPECT_EQ(Text(), "Hello\rWorld");
    // Opening the file and reading the document are two steps, and the road is given the bare file
    // name as the title, not the path.
    EXPECT_THAT(mRoad->mCalls, ElementsAre("OpenFile Draft.ovx", "ReadDocument Draft.ovx"));
    EXPECT_EQ(recorder.mNames, kOpeningNames);
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());

    // "Text Changed" from its own text now marks the document dirty; the
    // same name from another sender does not.
    mPair.mPlatform->mDirty = false;
    OVNotificationCenter::Instance()->Post(kTextChangedNotification, &recorder);
    EXPECT_FALSE(mDocument.IsDirty());
    mPair.Text().PostNotification(kTextChangedNotification);
    EXPECT_TRUE(mDocument.IsDirty());
}

TEST_F(OVQuireDocumentTest, OnlyAFileOfANewerVersionOpensAfterOneWarning)
{
    // Version 2 is the one the saves write. Versions 1 and 2 open silently; 3 is newer and brings
    // the warning.
    for (const int version : {1, 2, 3}) {
        SCOPED_TRACE(version);
        mDialogs.Factory().mMessageBoxes.clear();
        auto xml = mRoad->OpenString(TestXMLRoad::FileWith(version, "Text"));
        mDocument.ReadXML(*xml, "Draft");
        // Checked for each version, since the warning informs the user but does not stop the
        // reading.
        EXPECT_EQ(Text(), "Text");
        const auto& boxes = mDialogs.Factory().mMessageBoxes;
        if (version < 3) {
            EXPECT_THAT(boxes, IsEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].mMessage,
                  "The file you are opening is of a newer version than the current version of "
                  "Orvane supports. Some information contained in the file may not be available.");
        EXPECT_EQ(boxes[0].mInformative, "");
        EXPECT_EQ(boxes[0].mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_TRUE(boxes[0].mType.IsSameAs(kCautionDialogType));
        EXPECT_EQ(boxes[0].mParent, nullptr);
    }
}

TEST_F(OVQuireDocumentTest, TheWarningComesAfterTheOpeningPostAndBeforeAnySectionIsRead)
{
    std::vector<std::string> order;
    class Recorder : public OVObserver
    {
    public:
        explicit Recorder(std::vector<std::string>& order) : mOrder(order) {}
        void Notify(const OVNotification& notification) override
        {
            mOrder.push_back(notification.GetName());
        }
        std::vector<std::string>& mOrder;
    } recorder(order);
    // One observer is registered for all the names, so their posts land in a single list in the
    // order they were made.
    for (const std::string& name : kOpeningNames)
        OVNotificationCenter::Instance()->AddObserver(&recorder, name);
    auto xml = mRoad->OpenString(TestXMLRoad::FileWith(3, "Text"));
    mDocument.ReadXML(*xml, "Draft");
    // The recorder is a local object, so it has to leave the center before the test ends.
    OVNotificationCenter::Instance()->RemoveObserver(&recorder, "");
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    // A newer version goes through the same three posts as any other; the warning neither adds one
    // nor drops one.
    EXPECT_EQ(order, kOpeningNames);
}

TEST_F(OVQuireDocumentTest, AFileThatDoesNotOpenAsXMLChangesNothing)
{
    // Gives the document something to lose, so that an opening that cleared the text before it
    // failed would show.
    SetText(mPair.Text(), "Kept");
    WriteWholeFile(mFolder / "Broken.ovx", "<Orvane");
    NotificationRecorder recorder(kOpeningNames, nullptr);

    EXPECT_FALSE(mDocument.OpenXMLFile(OVFile(OVFileSpec(mFolder / "Broken.ovx"))));
    EXPECT_FALSE(mDocument.OpenXMLFile(OVFile(OVFileSpec(mFolder / "Missing.ovx"))));
    EXPECT_EQ(Text(), "Kept");
    // The opening is announced only once the file has proved to be XML, so observers never see a
    // start without an end.
    EXPECT_THAT(recorder.mNames, IsEmpty());

    // Without the XML format nothing opens either.
    WriteWholeFile(mFolder / "Draft.ovx", TestXMLRoad::FileWith(2, "New"));
    OVXMLDocumentRoad::Install(nullptr);
    // This file is sound and opens with the road installed; only the missing format makes it fail.
    EXPECT_FALSE(mDocument.OpenXMLFile(OVFile(OVFileSpec(mFolder / "Draft.ovx"))));
    EXPECT_EQ(Text(), "Kept");
    EXPECT_THAT(recorder.mNames, IsEmpty());
}

TEST_F(OVQuireDocumentTest, AReadThatFailsStillEndsTheOpening)
{
    mRoad->mFailReading = true;
    NotificationRecorder recorder(kOpeningNames, nullptr);
    auto xml = mRoad->OpenString(TestXMLRoad::FileWith(2, "Text"));
    // The reader's exception passes through to the caller and is not turned into an answer.
    EXPECT_THROW(mDocument.ReadXML(*xml, "Draft"), std::runtime_error);
    // "Stop Progress" is missing because the reading never got that far, but the finishing post
    // still comes, so whoever reacted to the opening also hears its end.
    EXPECT_THAT(recorder.mNames, ElementsAre(kDocumentIsBeingOpenedNotification,
                                             kDocumentHasFinishedOpeningNotification));
}

// ---- The dirty state ----

TEST_F(OVQuireDocumentTest, OnlyATextEventThatChangedTheTextMakesTheDocumentDirty)
{
    struct Case
    {
        std::int32_t mFlags;
        bool mDirty;
    };
    // The flags are bits that can be combined. The kTextChanged bit alone decides, so the last
    // case is dirty although a selection change comes with it.
    const Case cases[] = {
        {OVTextEvent::kSelectionChanged, false},
        {OVTextEvent::kSelectionMovedByArrow, false},
        {OVTextEvent::kAppearanceChanged, false},
        {OVTextEvent::kScrolled, false},
        {OVTextEvent::kTextChanged, true},
        {OVTextEvent::kTextChanged | OVTextEvent::kSelectionChanged, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or the mark left by an earlier one would hide a wrong answer.
        mPair.mPlatform->mDirty = false;
        mDocument.HandleTextEvent(OVTextEvent(c.mFlags));
        EXPECT_EQ(mDocument.IsDirty(), c.mDirty) << c.mFlags;
    }
}

TEST_F(OVQuireDocumentTest, ANewDocumentIsCleanAndTypingMakesItDirty)
{
    EXPECT_FALSE(mDocument.IsDirty());
    OVKeyEvent typed(OVKey('a', 0));
    mPair.Text().KeyDown(typed);
    // The flags passed are 0, so this call names no change itself; the dirty mark has to come from
    // the key typed before it.
    mPair.Text().PostTextEvent(0, 1);
    EXPECT_TRUE(mDocument.IsDirty());
}

// ---- Saving as XML ----

TEST_F(OVQuireDocumentTest, OnlyASaveToTheDocumentsOwnFileMakesItClean)
{
    const std::string own = mFolder / "Draft.ovx";
    const std::string copy = mFolder / "Copy.ovx";
    WriteWholeFile(own, "old");
    // SaveToFile has no target kind in the plain calls below, so this path is what it goes by.
    Own(own);
    SetText(mPair.Text(), "Saved text");

    mPair.mPlatform->mDirty = true;
    mDocument.SaveToFile(OVFile(OVFileSpec(copy)));
    // The test road writes the version line and then the text, so the whole file can be compared.
    EXPECT_EQ(ReadWholeFile(copy), "VERSION 2\nSaved text");
    EXPECT_TRUE(mDocument.IsDirty());

    // A copy asked for as such, also the dated one.
    mDocument.SaveToFile(OVFile(OVFileSpec(copy)), OVQuireDocument::SaveTarget::kCopy);
    // The copy stays a copy, and the changes still belong to the document's own file.
    EXPECT_TRUE(mDocument.IsDirty());

    mDocument.SaveToFile(OVFile(OVFileSpec(own)));
    EXPECT_EQ(ReadWholeFile(own), "VERSION 2\nSaved text");
    EXPECT_FALSE(mDocument.IsDirty());

    // Save As: the file becomes the document's own.
    mPair.mPlatform->mDirty = true;
    // The platform's path is still Draft.ovx here, so the path alone would make this a copy; the
    // explicit kOwnFile is what clears the mark.
    mDocument.SaveToFile(OVFile(OVFileSpec(mFolder / "New.ovx")),
                         OVQuireDocument::SaveTarget::kOwnFile);
    EXPECT_FALSE(mDocument.IsDirty());
    // An exact list, so a temporary file left by any of the four saves would fail it.
    EXPECT_THAT(FilesIn(mFolder.GetPath()), ElementsAre("Copy.ovx", "Draft.ovx", "New.ovx"));
}

TEST_F(OVQuireDocumentTest, AFailedSaveLeavesTheFileAndTheDirtyMarkAsTheyWere)
{
    const std::string own = mFolder / "Draft.ovx";
    WriteWholeFile(own, "the last good save");
    Own(own);
    SetText(mPair.Text(), "Unsaved");
    // Braces are needed: with parentheses the line would declare a function and not a file.
    const OVFile file{OVFileSpec(own)};

    // Pairs a name for the failure output with the step that breaks the save.
    struct Case
    {
        const char* mName;
        std::function<void()> mBreak;
    };
    // The case without a format stands last because it takes away the road on which the others set
    // their flags.
    const Case cases[] = {
        {"a section writer throws", [&] { mRoad->mFailWriting = true; }},
        {"serialising gives nothing", [&] { mRoad->mWriteNothing = true; }},
        {"no XML format", [&] { OVXMLDocumentRoad::Install(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mPair.mPlatform->mDirty = true;
        c.mBreak();
        EXPECT_ANY_THROW(mDocument.SaveToFile(file));
        // The text has to be complete before the target is touched, so a failure while it is being
        // made costs nothing of the old file.
        EXPECT_EQ(ReadWholeFile(own), "the last good save");
        EXPECT_TRUE(mDocument.IsDirty());
    }
    EXPECT_THAT(FilesIn(mFolder.GetPath()), ElementsAre("Draft.ovx"));
}

TEST_F(OVQuireDocumentTest, WithoutTheXMLFormatTheSaveSaysWhy)
{
    OVXMLDocumentRoad::Install(nullptr);
    try {
        mDocument.SaveToFile(OVFile(OVFileSpec(mFolder / "Draft.ovx")));
        // Reached only if the save did not throw, which would otherwise pass unnoticed.
        FAIL() << "saved without the XML format";
    } catch (const OVException& error) {
        EXPECT_EQ(error.GetMessage(),
                  "The document cannot be saved: the XML document format is not available.");
    }
    // The refusal comes before any file is created.
    EXPECT_FALSE(PathExists(mFolder / "Draft.ovx"));
}

TEST_F(OVQuireDocumentTest, AWriteTheDiskRefusesThrowsAndKeepsTheOldFile)
{
    const std::string target = mFolder / "Draft.ovx";
    WriteWholeFile(target, "the last good save");
    Own(target);
    mPair.mPlatform->mDirty = true;
    {
        // A folder that takes no new file.
        StOrdinaryFileUser ordinaryUser;
        ::chmod(mFolder.GetPath().c_str(), 0555);
        // The new text is first written to a file beside the target and then renamed over it. A
        // folder with mode 0555 stops the first of these steps, so the target is never touched.
        // The mode is put back inside the same scope for the steps that follow.
        EXPECT_THROW(mDocument.SaveToFile(OVFile(OVFileSpec(target))), OVFileException);
        ::chmod(mFolder.GetPath().c_str(), 0755);
    }
    EXPECT_EQ(ReadWholeFile(target), "the last good save");
    EXPECT_TRUE(mDocument.IsDirty());
    EXPECT_THAT(FilesIn(mFolder.GetPath()), ElementsAre("Draft.ovx"));

    // The rename fails when the target is a folder: the written file goes.
    std::filesystem::create_directory(mFolder / "Folder.ovx");
    // A plain file cannot be renamed over a folder, so here the writing succeeds and the last step
    // fails, which is the case where a finished temporary file has to be removed.
    EXPECT_THROW(OVQuireDocument::WriteTextToFile(OVFile(OVFileSpec(mFolder / "Folder.ovx")), "x"),
                 OVFileException);
    EXPECT_THAT(FilesIn(mFolder.GetPath()), ElementsAre("Draft.ovx", "Folder.ovx"));
}

TEST_F(OVQuireDocumentTest, WritingTextReplacesTheFileAndKeepsItsPermissions)
{
    const std::string target = mFolder / "Draft.ovx";
    // Far longer than the new text: writing "short" over it in place would leave 4995 old bytes
    // behind.
    WriteWholeFile(target, std::string(5000, 'o'));
    ::chmod(target.c_str(), 0640);
    OVQuireDocument::WriteTextToFile(OVFile(OVFileSpec(target)), "short");
    EXPECT_EQ(ReadWholeFile(target), "short");
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type that st_mode also carries. Since the target is replaced by a
    // new file, its mode has to be carried over, or the user's choice of 0640 would be lost.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A file that is not there yet is made.
    OVQuireDocument::WriteTextToFile(OVFile(OVFileSpec(mFolder / "New.ovx")), "new");
    EXPECT_EQ(ReadWholeFile(mFolder / "New.ovx"), "new");
    EXPECT_THAT(FilesIn(mFolder.GetPath()), ElementsAre("Draft.ovx", "New.ovx"));
}

// ---- The dated copy ----

TEST_F(OVQuireDocumentTest, ADatedCopyIsNamedAfterTheTitleWithoutItsExtension)
{
    std::tm date{};
    // tm_year counts from 1900, so 2025 is stored as 125, and tm_mon counts from 0, so the 2 below
    // is March and appears as 03.
    date.tm_year = 2025 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 7;
    EXPECT_EQ(OVQuireDocument::MakeDatedCopyName("My Script.ovx", date), "My Script 03-07-2025");
    EXPECT_EQ(OVQuireDocument::MakeDatedCopyName("My Script", date), "My Script 03-07-2025");
    // Only the last extension is cut: the dot in "v1.2" stays, and just ".ovx" goes.
    EXPECT_EQ(OVQuireDocument::MakeDatedCopyName("v1.2 draft.ovx", date), "v1.2 draft 03-07-2025");
}

// Records the Save As dialog it would have run.
class DatedCopyDocument : public OVRTDocument
{
public:
    using OVRTDocument::OVRTDocument;
    // Stands in for the dialog: it keeps the arguments for the test and answers true, as if the
    // user had accepted.
    bool RunSaveAsDialog(const std::vector<OVSaveAsFormat>& formats, const std::string& name,
                         const std::string& title, bool flag) override
    {
        mFormats = formats;
        mName = name;
        mTitle = title;
        mFlag = flag;
        return true;
    }
    std::vector<OVSaveAsFormat> mFormats;
    std::string mName;
    std::string mTitle;
    // Starts as false, so the true found later must have been passed in by SaveDatedCopy.
    bool mFlag = false;
};

TEST_F(OVQuireDocumentTest, ADatedCopyOffersTheXMLFormatUnderTodaysDateAsACopy)
{
    TestPlatformDocument platform(mLog);
    platform.mTitle = "My Script.ovx";
    // The platform half has to exist first, since the document is built with its address.
    // SetDocument then takes the pointer, and the test never deletes it.
    auto* document = new DatedCopyDocument(&platform);
    platform.SetDocument(document);

    EXPECT_TRUE(document->SaveDatedCopy());
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    // The name uses the local date, so the expected one is made from local time as well.
    localtime_r(&now, &today);
    EXPECT_EQ(document->mName, OVQuireDocument::MakeDatedCopyName("My Script.ovx", today));
    ASSERT_EQ(document->mFormats.size(), 1u);
    EXPECT_EQ(document->mFormats[0].GetExtension(), "ovx");
    EXPECT_EQ(document->mTitle, "");
    EXPECT_TRUE(document->mFlag);

    // Saving the copy through its format leaves the document dirty.
    platform.mPath = mFolder / "My Script.ovx";
    platform.mDirty = true;
    // The copy is written under the very name the dialog was given, with no extension added, and
    // its path differs from the document's own.
    document->mFormats[0].Save(document, OVFileSpec(mFolder / document->mName), true);
    EXPECT_TRUE(PathExists(mFolder / document->mName));
    EXPECT_TRUE(document->IsDirty());

    OVXMLDocumentRoad::Install(nullptr);
    // With no format to offer, the call throws and does not run a dialog with an empty list.
    EXPECT_THROW(document->SaveDatedCopy(), OVException);
}

// ---- Commands ----

// A command that says which maker made it.
class NamedCommand : public OVCommandImp
{
public:
    // The log is held by reference, so it must outlive each command made with it.
    NamedCommand(std::vector<std::string>& log, std::string name)
        : mLog(log), mName(std::move(name))
    {}
    bool Execute() override
    {
        mLog.push_back(mName);
        return true;
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

TEST_F(OVQuireDocumentTest, DocumentCommandsComeFromTheCoreOrFromTheSubsystemsThatInstalledThem)
{
    using Scope = OVQuireDocumentHandoffs::Scope;
    std::vector<std::string> ran;
    // Returns a maker that keeps its own copy of the name, because the parameter is gone by the
    // time the maker is called. The log is captured by reference, so all commands write to the
    // same list.
    const auto maker = [&](const std::string& name) {
        return [&ran, name](OVQuireDocument&) { return new NamedCommand(ran, name); };
    };

    // Nothing installed: the core's Save and Save As, nothing else.
    EXPECT_TRUE(mDocument.ExecuteCommand(OVDocument::kSaveCommandId));
    EXPECT_TRUE(mDocument.ExecuteCommand(OVDocument::kSaveAsCommandId));
    // The core's commands end in the platform half, whose log shows which of its methods was
    // called.
    EXPECT_THAT(mLog.mCalls, ElementsAre("Save", "SaveAsWithPanel"));
    for (const int id : {1313, 6001, 6003, 1205, 42})
        EXPECT_FALSE(mDocument.GetCommand(id).IsValid()) << id;
    mPair.mPlatform->mOnline = true;
    // An online project does not fall back on the core's Save: until a subsystem installs its own,
    // there is no valid command at all.
    EXPECT_FALSE(mDocument.GetCommand(OVDocument::kSaveCommandId).IsValid());
    EXPECT_FALSE(mDocument.GetCommand(OVDocument::kSaveAsCommandId).IsValid());

    // 5 is the core's Save id, as the last step of the test shows. Installed for online projects,
    // the maker takes that id over only while the document is online.
    OVQuireDocumentHandoffs::InstallCommand(5, Scope::kOnlineProject, maker("online save"));
    OVQuireDocumentHandoffs::InstallCommand(6, Scope::kOnlineProject, maker("online save as"));
    OVQuireDocumentHandoffs::InstallCommand(1313, Scope::kAnyDocument, maker("watermark"));
    OVQuireDocumentHandoffs::InstallCommand(6001, Scope::kAnyDocument, maker("history"));
    OVQuireDocumentHandoffs::InstallCommand(6003, Scope::kAnyDocument, maker("add"));
    // This one is installed without an id and for rich text documents only; it answers to 1205,
    // which gave no command before.
    OVRTDocumentHandoffs::InstallPageLayoutCommand(
        [&](OVRTDocument&) { return new NamedCommand(ran, "page layout"); });
    // The ids run in the order in which the names are expected below, so a maker under the wrong
    // id would show.
    for (const int id : {5, 6, 1313, 6001, 6003, 1205})
        EXPECT_TRUE(mDocument.ExecuteCommand(id)) << id;
    EXPECT_THAT(ran, ElementsAre("online save", "online save as", "watermark", "history", "add",
                                 "page layout"));

    // A local document keeps the core's Save and Save As.
    mPair.mPlatform->mOnline = false;
    // Cleared so that the Save found below is the one run after going offline; the online makers
    // are still installed then.
    mLog.mCalls.clear();
    EXPECT_TRUE(mDocument.ExecuteCommand(5));
    EXPECT_THAT(mLog.mCalls, ElementsAre("Save"));
}

// A menu item with a tag that keeps what was set.
class TaggedItem : public OVCommandUIObjectImp
{
public:
    // Writes to the test's own variable, so the result can be read after the item was handed to
    // its UI object.
    TaggedItem(int tag, bool& enabled) : mTag(tag), mEnabled(enabled) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return mTag; }

private:
    int mTag;
    bool& mEnabled;
};

TEST_F(OVQuireDocumentTest, ItemsAreUpdatedByTheirCommandAndUndoByTheUndoHandler)
{
    // Starts as true, so the first check proves that the update switched it off.
    bool enabled = true;
    OVCommandUIObject save(new TaggedItem(OVDocument::kSaveCommandId, enabled));
    mPair.mPlatform->mDirty = false;
    mPair.mPlatform->mPath = mFolder / "Draft.ovx";
    WriteWholeFile(mFolder / "Draft.ovx", "saved");
    EXPECT_TRUE(mDocument.UpdateCommand(save));
    // With its own file and no changes there is nothing to save; the dirty mark alone switches the
    // same item on below.
    EXPECT_FALSE(enabled);
    mPair.mPlatform->mDirty = true;
    EXPECT_TRUE(mDocument.UpdateCommand(save));
    EXPECT_TRUE(enabled);

    OVCommandUIObject undo(new TaggedItem(OVUndoCmdHandler::kUndoCommandId, enabled));
    EXPECT_TRUE(mDocument.UpdateCommand(undo));
    // The variable was true after the Save item, so the undo handler must have set it, as there is
    // nothing to undo yet.
    EXPECT_FALSE(enabled);
    OVCommandUIObject unknown(new TaggedItem(4242, enabled));
    // A false answer means that no command belongs to the tag, which leaves the item to others.
    EXPECT_FALSE(mDocument.UpdateCommand(unknown));
}

// ---- Pages, printing and the preview ----

class RecordingPrintMgr : public OVPrintMgr
{
public:
    RecordingPrintMgr(OVDocument* document, OVFakePrintLog& printLog, OVMultiPageText& text,
                      std::vector<std::string>& log)
        : OVPrintMgr(OVPrintSpec(new OVFakePrintSpecImp(printLog)), document), mText(text),
          mLog(log)
    {}
    bool DoPrintDialog() override
    {
        // Notes the view as it is when the dialog would open, which is the moment the pages have
        // to be laid out already.
        mLog.push_back(std::string("dialog, page view ") + (mText.IsPageView() ? "on" : "off"));
        return true;
    }
    bool DoPrint() override
    {
        mLog.push_back("print");
        return true;
    }

private:
    OVMultiPageText& mText;
    std::vector<std::string>& mLog;
};

TEST_F(OVQuireDocumentTest, PrintingLaysAContinuousTextOutOnPagesAndBackAfterwards)
{
    // With no print manager installed, printing answers false.
    EXPECT_FALSE(mDocument.Print());

    std::vector<std::string> log;
    OVRTDocumentHandoffs::InstallPrintMgr([&](OVRTDocument& document) {
        return std::make_unique<RecordingPrintMgr>(&document, mPrinting->mLog,
                                                   *document.GetRTText(), log);
    });
    OVRTText& text = mPair.Text();
    // Starts in the continuous view, so Print has to switch to pages before the dialog and back
    // after the print.
    text.SetContinuousView();
    CountingDisplay display;
    text.SetDisplay(&display);
    EXPECT_TRUE(mDocument.Print());
    EXPECT_THAT(log, ElementsAre("dialog, page view on", "print"));
    EXPECT_FALSE(text.IsPageView());
    // The view on screen changed twice, so it has to be drawn again; the exact number of redraws
    // is left open.
    EXPECT_GT(display.mPrepared, 0);

    // A text on pages stays as it is, without a redraw.
    text.SetPageView();
    // Set back to 0, so that any redraw counted below would come from this second print.
    display.mPrepared = 0;
    EXPECT_TRUE(mDocument.Print());
    EXPECT_TRUE(text.IsPageView());
    EXPECT_EQ(display.mPrepared, 0);
    // The display is local and the text outlives it, so it has to be taken off before the test
    // ends.
    text.SetDisplay(nullptr);
}

TEST_F(OVQuireDocumentTest, PreviewPagesAreClampedAndOnlyPagesThatExistAreDrawn)
{
    FillPages(mPair.Text(), 5);
    ASSERT_EQ(mDocument.GetPageCount(), 5);

    // The upper bound is the page count and not the last index: with 5 pages, -3 becomes 0, 9
    // becomes 5, and 5 stays 5.
    const std::pair<int, int> clamps[] = {{-3, 0}, {0, 0}, {2, 2}, {5, 5}, {9, 5}};
    for (const auto& [page, clamped] : clamps)
        EXPECT_EQ(mDocument.ClampPageNumber(page), clamped) << page;

    std::vector<int> drawn;
    // The drawer is given the position in the text where the page starts, not the page number.
    OVQuireDocumentHandoffs::InstallPageDrawer([&](OVQuireText& text, OVPrintContext&, int start) {
        EXPECT_EQ(&text, &mPair.Text());
        drawn.push_back(start);
        return true;
    });
    OVFakePrintLog printLog;
    OVPrintContext context(new OVFakePrintContextImp(printLog));
    // Pages are counted from 0, so 4 is the last one. Page 5 passes the clamp above but does not
    // exist, and the drawer must not be called for it.
    EXPECT_FALSE(mDocument.DrawPagePicture(context, 5));
    EXPECT_THAT(drawn, IsEmpty());
    EXPECT_TRUE(mDocument.DrawPagePicture(context, 2));
    EXPECT_THAT(drawn, ElementsAre(mPair.Text().GetPageRange(2).mStart));
    // Guards the comparison above, which would also hold if both starts were 0.
    EXPECT_GT(drawn[0], 0);
}

TEST_F(OVQuireDocumentTest, PageLabelsCountFromTheTextsFirstPageNumber)
{
    EXPECT_EQ(mDocument.GetPageLabelForIndex(0), "1");
    // The label is the index plus the first page number plus one: index 0 gives 0 + 4 + 1 = 5 and
    // index 2 gives 7. With the default, index 0 gives 1.
    mPair.Text().GetHeaderMgr().SetFirstPageNumber(4);
    EXPECT_EQ(mDocument.GetPageLabelForIndex(0), "5");
    EXPECT_EQ(mDocument.GetPageLabelForIndex(2), "7");
    EXPECT_EQ(mDocument.GetPageFromLabel("5"), 0);
    // The way back subtracts the same amounts: 7 - 4 - 1 = 2.
    EXPECT_EQ(mDocument.GetPageFromLabel("7"), 2);
}

TEST_F(OVQuireDocumentTest, TheVisiblePageIsThePageAtTheTopOfTheView)
{
    FillPages(mPair.Text(), 4);
    OVRTText& text = mPair.Text();
    QuireImageSurface* surface = nullptr;
    // The surface is 500 high and so shorter than a page, which keeps the top of the view a clear
    // measure of the page.
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 700, 500}, &surface);
    text.SetPaintSurface(handle, 0);
    EXPECT_EQ(mDocument.GetVisiblePage(), 0);
    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    // The distance from the top of one page to the top of the next is the page height plus the
    // engine's gap, so the gap is read from the engine and not assumed.
    const int step = 792 + info.f10;
    // Two steps down is the top of the third page, and 100 more lies well inside it, so the answer
    // is index 2.
    text.ScrollTo({0, 2 * step + 100});
    EXPECT_EQ(mDocument.GetVisiblePage(), 2);
    EXPECT_EQ(mDocument.ClampPageNumber(mDocument.GetVisiblePage()), 2);
    // The text lives on in the fixture, so it has to let go of the surface made in this test.
    text.DetachPaintSurface();
}

// ---- Page display, spelling, destruction ----

TEST_F(OVQuireDocumentTest, ThePageDisplayHasAGapOfFourteenPointsAndThePageAreaAtItsTop)
{
    OVRTText& text = mPair.Text();
    // The position 50, 60 differs from the expected one, so the checks below show that it was
    // moved, while the size has to stay.
    text.SetWrapRect({50, 60, 400, 500});
    // Switched off first, so that finding it on proves that InitPageDisplay set it.
    text.GetQuireData().mCenterWrapInVisRect = false;
    mDocument.InitPageDisplay();
    EXPECT_EQ(text.GetDocumentInfoValue(), 14);
    // The engine leaves the gap between one page and the next.
    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    EXPECT_EQ(info.f10, 14);
    EXPECT_TRUE(text.GetQuireData().mCenterWrapInVisRect);
    const OVGenericRect<int> wrap = text.GetWrapRect();
    // The page area starts at 7, half of the 14-point gap.
    EXPECT_EQ(wrap.mY, 7);
    EXPECT_EQ(wrap.mWidth, 400);
    EXPECT_EQ(wrap.mHeight, 500);
    // Without a view to centre in, the page area stands at the left.
    EXPECT_EQ(wrap.mX, 0);
}

TEST_F(OVQuireDocumentTest, TheTextsIgnoredWordsReachTheSpellingEngine)
{
    auto* engine = new OVFakeSpellCheckEngine;
    // The engine is shared by the whole program, so the last line of the test has to take it away
    // again.
    OVSpellCheckEngineImp::SetInstance(engine);
    mPair.Text().GetSpellCheckData()->GetIgnoreWords() = {"Orvane", "Zed"};
    auto manager = std::make_shared<OVTextSpellCheck>(&mPair.Text(), nullptr);
    // A separate and empty list, so any words found in it later must have been brought over from
    // the text.
    OVSpellCheckDocData managerData;
    manager->SetSpellCheckData(&managerData);
    mDocument.SetSpellMgr(manager);

    EXPECT_EQ(mDocument.GetSpellIgnoreWords(), (std::set<std::string>{"Orvane", "Zed"}));
    // Carries the words to two places: the spelling manager's data and the engine, both checked
    // below.
    mDocument.UpdateSpellIgnoreList();
    EXPECT_EQ(managerData.GetIgnoreWords(), (std::set<std::string>{"Orvane", "Zed"}));
    EXPECT_THAT(engine->mAddedIgnoredWords, ElementsAre("Orvane", "Zed"));

    mDocument.ResetSpellMgr();
    EXPECT_EQ(mDocument.GetSpellMgr(), nullptr);
    OVSpellCheckEngineImp::SetInstance(nullptr);
}

TEST_F(OVQuireDocumentTest, ADocumentSaysItIsClosedAndHearsNothingAfterwards)
{
    auto xml = mRoad->OpenString(TestXMLRoad::FileWith(2, "Text"));
    // Reading the file makes the document watch its text, which is the link that destruction has
    // to undo.
    mDocument.ReadXML(*xml, "Draft");
    // Taken while the document is alive; later it serves only as the address to match the sender
    // against.
    const OVSubject* subject = &mDocument;
    NotificationRecorder closed({kDocumentClosedNotification}, subject);
    // Hears the name from any sender, so a second closing post sent under another sender would
    // show here.
    NotificationRecorder fromAnyone({kDocumentClosedNotification}, nullptr);

    // The text outlives the document in a view.
    std::shared_ptr<OVRTText> text = mDocument.GetRTTextShared();
    // Destroys the platform half and the document with it, so mDocument must not be used from here
    // on.
    mPair.mPlatform.reset();
    EXPECT_THAT(closed.mNames, ElementsAre(kDocumentClosedNotification));
    EXPECT_THAT(fromAnyone.mNames, ElementsAre(kDocumentClosedNotification));
    // The text held plain pointers to its listener and its undo manager; both must be cleared, or
    // the calls below would reach destroyed objects.
    EXPECT_EQ(text->GetTextListener(), nullptr);
    EXPECT_EQ(text->GetUndoMgr(), nullptr);
    // Its edits and posts reach no document.
    text->PostNotification(kTextChangedNotification);
    // An edit, besides the notification before it and the text event after it: the three ways in
    // which a change could have reached the document.
    text->ReplaceText("More", OVRangeSpec(0, 0), false, false);
    text->PostTextEvent(OVTextEvent::kTextChanged, 1);
}

} // namespace
