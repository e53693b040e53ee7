/*
 * Tests documents that live in a host with a real window: what a save by the user does to the
 * file, the backup, the edited mark and the message boxes, and how windows and documents find each
 * other. Each test gets a host from the fixture and reaches the platform document through
 * Script(host), whose GetQuireDocument gives the document proper. A save can be started at two
 * levels, and they report differently: SaveToURL answers true or false and tells the user, while
 * SaveSafely returns an error number or throws. Closing a document destroys it, so references to
 * it end there.
 */
#include "DocumentTestSupport.h"
#include "FindScriptDocument.h"
#include "OMDisplayMgr.h"
#include "OMTitlePageWindow.h"
#include "OMView.h"
#include "OVDisplayMgr.h"
#include "OVElement.h"
#include "OVStringResource.h"
#include "PlatformDocumentTestSupport.h"
#include "QuireDocumentNotifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Spelled out here, so the recorder listens for the text of the name.
const std::string kSPDocumentDeactivated = "document window deactivated";

class OMSPDocumentTest : public DocumentWindowTest
{
protected:
    OMNSDocument& ScriptWithText()
    {
        OMNSDocument& host = NewScript();
        SetParagraphs(*Script(host).GetQuireDocument()->GetScript(),
                      {{OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT"},
                       {OVElement::kActionType, "Rain on the glass."}});
        // Marks the script edited explicitly, so that the tests start from a known state and a
        // cleared mark can only come from the save.
        Script(host).GetQuireDocument()->SetDirty(true);
        return host;
    }
    // Returns the live list by reference, so a call after the list was cleared sees the new
    // contents.
    const std::vector<OVFakeMessageBox>& MessageBoxes() const
    {
        return mDialogs.Factory().mMessageBoxes;
    }
};

TEST_F(OMSPDocumentTest, ANewScriptHasItsWindowWithTheScriptInItsFirstPane)
{
    OMNSDocument& host = NewScript();
    OMSPDocument& document = Script(host);
    ASSERT_NE(document.GetSPWindow(), nullptr);
    EXPECT_EQ(document.GetDocumentWindow(), document.GetSPWindow());
    EXPECT_EQ(document.GetSPWindow()->GetSPDocument(), document.GetQuireDocument());
    EXPECT_EQ(host.GetWindowWidget(), document.GetSPWindow()->GetNSWindow());
    ASSERT_NE(document.GetSPWindow()->GetPane(1), nullptr);
    EXPECT_EQ(document.GetSPWindow()->GetPane(1)->GetPanelType(), OVView::kScriptPanel);
    // A new script is not split, so the second pane does not exist and callers must expect null.
    EXPECT_EQ(document.GetSPWindow()->GetPane(2), nullptr);
    // The window gave the document its spell manager.
    EXPECT_NE(document.GetQuireDocument()->GetSpellMgr(), nullptr);
}

TEST_F(OMSPDocumentTest, TheUsersSaveWritesTheXMLBacksItUpAndLeavesTheScriptClean)
{
    OMNSDocument& host = ScriptWithText();
    SenderRecorder recorder({kDocumentIsBeingSavedNotification});
    const std::string target = mFolder / "My Script.ovx";

    // The document has no file yet, so this is a Save As. On success the target becomes its own
    // file, which is why the edited mark goes.
    ASSERT_TRUE(host.SaveToURL(target, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    EXPECT_FALSE(host.IsDocumentEdited());
    EXPECT_FALSE(recorder.mPosts.empty());
    const std::string saved = ParsedFile(target);
    EXPECT_NE(saved.find("Rain on the glass."), std::string::npos);
    EXPECT_EQ(ParsedFile(BackupFolder() + "/202503071405My Script.ovx"), saved);
    EXPECT_THAT(MessageBoxes(), IsEmpty());
    OMSPDocument reopened;
    ASSERT_TRUE(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(target))));
    Script(host).GetQuireDocument()->GetScript()->RebuildScenes();
    EXPECT_EQ(Dump(*reopened.GetQuireDocument()), Dump(*Script(host).GetQuireDocument()));
}

TEST_F(OMSPDocumentTest, OnlyACompleteSaveToItsOwnFileLeavesTheScriptClean)
{
    OMNSDocument& host = ScriptWithText();
    OMSPDocument& document = Script(host);
    const std::string own = mFolder / "Own.ovx";
    WriteWholeFile(own, "old");
    // Gives the document its own file; the saves below are judged against this path.
    host.SetFileURL(own);

    // The save succeeds with 0, but the changes are still missing from the document's own file, so
    // it stays edited.
    EXPECT_EQ(document.SaveSafely(OVFileSpec(mFolder / "Copy.ovx")), 0);
    EXPECT_TRUE(host.IsDocumentEdited());
    // The folder "gone" does not exist. The save returns -120 and does not throw, and having the
    // same file name as the document's own file does not clear the mark.
    EXPECT_EQ(document.SaveSafely(OVFileSpec(mFolder / "gone/Own.ovx")), -120);
    EXPECT_TRUE(host.IsDocumentEdited());
    {
        StXMLRoad failing;
        failing->mFailWriting = true;
        EXPECT_THROW(document.SaveSafely(OVFileSpec(own)), std::exception);
    }
    // The save that follows must succeed, so the real XML format is installed again once the
    // failing one has gone out of scope.
    OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
    EXPECT_TRUE(host.IsDocumentEdited());
    EXPECT_EQ(ReadWholeFile(own), "old");

    EXPECT_EQ(document.SaveSafely(OVFileSpec(own)), 0);
    EXPECT_FALSE(host.IsDocumentEdited());
    ParsedFile(own);
}

TEST_F(OMSPDocumentTest, AFailedUsersSaveTellsTheUserKeepsTheChangesAndStillBacksUp)
{
    // The ordinary user may write the backups, not the target's folder.
    ASSERT_FALSE(GetDefaultBackupFolder().GetPath().empty());
    // The ordinary user needs to pass through each folder on the way to the backups, so all of
    // them are opened before the locked folder is made.
    for (const std::string& folder :
         {mFolder.GetPath(), mFolder / "data", mFolder / "data/Orvane",
          mFolder / "data/Orvane/Orvane 9", BackupFolder(), mFolder / "config"})
        ::chmod(folder.c_str(), 0777);
    const std::string locked = mFolder / "locked";
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    WriteWholeFile(locked + "/My Script.ovx", "old contents");
    ::chmod(locked.c_str(), 0555);
    // The host is created with the test's own rights; only the save itself runs as the ordinary
    // user.
    OMNSDocument& host = ScriptWithText();

    // Starts as true, so the false checked below must have come from SaveToURL.
    bool saved = true;
    {
        StOrdinaryFileUser ordinary;
        saved = host.SaveToURL(locked + "/My Script.ovx", kNativeDocumentType,
                               OMNSDocument::SaveOperation::kSave);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(host.IsDocumentEdited());
    EXPECT_EQ(ReadWholeFile(locked + "/My Script.ovx"), "old contents");
    EXPECT_THAT(Entries(locked), ElementsAre("My Script.ovx"));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    // The message is the bare file name joined to the resource text, without the folder.
    EXPECT_EQ(MessageBoxes()[0].mMessage, "My Script.ovx" + OVStringResource(65060).GetString());
    EXPECT_NE(ParsedFile(BackupFolder() + "/202503071405My Script.ovx").find("Rain on the glass."),
              std::string::npos);
}

TEST_F(OMSPDocumentTest, AWriterThatFailsOrWritesNothingFailsTheUsersSave)
{
    OMNSDocument& host = ScriptWithText();
    const std::string target = mFolder / "My Script.ovx";
    WriteWholeFile(target, "old contents");
    StXMLRoad road;
    // The two rounds cover a writer that throws and one that gives no output; exactly one of the
    // flags is set in each.
    for (bool nothing : {false, true}) {
        road->mFailWriting = !nothing;
        road->mWriteNothing = nothing;
        mDialogs.Factory().mMessageBoxes.clear();
        // SaveSafely throws for these failures, but the user's save must turn them into a false
        // answer and a message.
        EXPECT_FALSE(
            host.SaveToURL(target, kNativeDocumentType, OMNSDocument::SaveOperation::kSave));
        EXPECT_TRUE(host.IsDocumentEdited());
        EXPECT_EQ(ReadWholeFile(target), "old contents");
        // Only the target is counted, because the folder also holds subfolders; the loop after the
        // rounds looks at the rest.
        EXPECT_EQ(Entries(mFolder.GetPath()).count("My Script.ovx"), 1u);
        // The backup's own failure, then the save's.
        ASSERT_EQ(MessageBoxes().size(), 2u) << nothing;
        EXPECT_EQ(MessageBoxes()[0].mMessage, OVStringResource(121).GetString());
        EXPECT_EQ(MessageBoxes()[1].mMessage,
                  "My Script.ovx" + OVStringResource(65060).GetString());
    }
    // Nothing but the target was left in the folder.
    for (const std::string& name : Entries(mFolder.GetPath()))
        EXPECT_TRUE(name == "My Script.ovx" || std::filesystem::is_directory(mFolder / name))
            << name;
}

TEST_F(OMSPDocumentTest, ClosingAndDestroyingPostTheDeactivationWithTheWindowAsSender)
{
    OMNSDocument& host = NewScript();
    OMSPDocument& document = Script(host);
    // Taken before closing, since the window is gone afterwards. The cast to OVSubject matters: a
    // base part may lie at another address than the whole window, and the sender is compared as a
    // plain address.
    const void* window = static_cast<const OVSubject*>(document.GetDocumentWindow());
    SenderRecorder recorder({kSPDocumentDeactivated});

    document.Close();
    // Once from the document as it closes, once as it goes, and once from
    // its window as that goes.
    ASSERT_GE(recorder.mPosts.size(), 2u);
    // The address is only compared, never followed, because the window may no longer exist.
    for (const auto& post : recorder.mPosts)
        EXPECT_EQ(post.second, window);
    // Closing also takes the document from the controller, so host and document must not be used
    // after this point.
    EXPECT_TRUE(OMDocumentController::Instance()->GetDocuments().empty());
}

TEST_F(OMSPDocumentTest, TheActiveWindowIsTheDisplayManagersFrontWindow)
{
    OMDisplayMgr::Install();
    // Without this the display manager would not hear the notifications sent through the center.
    OVDisplayMgr::Instance()->StartObserving(*OVNotificationCenter::Instance());
    // Removes the display manager on each way out, also when a failed ASSERT returns early.
    struct StRemove
    {
        ~StRemove() { OMDisplayMgr::Remove(); }
    } remove;
    OMNSDocument& first = NewScript(true);
    OMNSDocument* text = OMNSDocument::DocumentWithBlankTextDoc(true);
    ASSERT_NE(text, nullptr);

    ASSERT_TRUE(ShowActive(*first.GetWindowWidget()));
    EXPECT_EQ(OMDisplayMgr::GetFrontMacDocument(), &Script(first));
    EXPECT_EQ(OVDisplayMgr::Instance()->GetFrontDocument(), Script(first).GetQuireDocument());

    ASSERT_TRUE(ShowActive(*text->GetWindowWidget()));
    EXPECT_EQ(OMDisplayMgr::GetFrontMacDocument(), text->GetOMDocument());
    // The title page's window is a window of the script document.
    Script(first).OpenTitlePage();
    // The text document was in front just before, so the script can only be the answer because its
    // title page window became active.
    ASSERT_TRUE(ShowActive(*Script(first).GetTitlePageWindow()->GetNSWindow()));
    EXPECT_EQ(OMDisplayMgr::GetFrontMacDocument(), &Script(first));
}

TEST_F(OMSPDocumentTest, OpeningTheTitlePageTwiceShowsTheSameWindowAndClosingItForgetsIt)
{
    OMSPDocument& document = Script(NewScript());
    EXPECT_EQ(document.GetTitlePageWindow(), nullptr);
    document.OpenTitlePage();
    OMTitlePageWindow* first = document.GetTitlePageWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsVisible());
    // It shows the title page, not the script.
    EXPECT_EQ(first->GetMultiPageText(), document.GetQuireDocument()->GetTitlePage());

    first->Hide();
    document.OpenTitlePage();
    // Hiding keeps the window, so opening again has to show the existing one and not make a
    // second.
    EXPECT_EQ(document.GetTitlePageWindow(), first);
    EXPECT_TRUE(first->IsVisible());

    first->GetNSWindow()->close();
    // The effect of closing arrives through the event loop; without this the document might still
    // hold the window when it is asked.
    QApplication::processEvents();
    EXPECT_EQ(document.GetTitlePageWindow(), nullptr);
    document.OpenTitlePage();
    // Compared with null and not with the first pointer, since a new window may happen to get the
    // address of the old one.
    EXPECT_NE(document.GetTitlePageWindow(), nullptr);
    // Unlike closing the window, the reset forgets it at once, with no events to process.
    document.ResetTitlePage();
    EXPECT_EQ(document.GetTitlePageWindow(), nullptr);
}

TEST_F(OMSPDocumentTest, FindScriptDocumentFindsTheDocumentOfAScriptOnly)
{
    OMNSDocument& first = NewScript();
    // Stands between the two scripts, so the search has to pass over a document that has no
    // script.
    OMNSDocument::DocumentWithBlankTextDoc(false);
    OMNSDocument& second = NewScript();
    for (OMNSDocument* host : {&first, &second}) {
        OMSPDocument& document = Script(*host);
        EXPECT_EQ(FindScriptDocument(document.GetQuireDocument()->GetScript()->GetIdentity()),
                  &document);
    }
    OVScript stranger;
    EXPECT_EQ(FindScriptDocument(stranger.GetIdentity()), nullptr);
    EXPECT_EQ(FindScriptDocument(nullptr), nullptr);
    // A script of its own, outside the controller, is not one of the
    // application's documents.
    OMSPDocument alone;
    // The search covers the controller's documents; existing in memory is not enough.
    EXPECT_EQ(FindScriptDocument(alone.GetQuireDocument()->GetScript()->GetIdentity()), nullptr);
}

TEST_F(OMSPDocumentTest, ARichTextDocumentHasItsWindowAndAnswersAsARichText)
{
    OMNSDocument* host = OMNSDocument::DocumentWithBlankTextDoc(false);
    ASSERT_NE(host, nullptr);
    // The cast to a reference throws std::bad_cast if the host holds another kind of document,
    // which ends the test.
    auto& document = dynamic_cast<OMRTDocument&>(*host->GetOMDocument());
    ASSERT_NE(document.GetRTWindow(), nullptr);
    EXPECT_EQ(document.GetRTWindow()->GetRTDocument(), document.GetQuireDocument());
    EXPECT_EQ(document.GetFileTypeCode(), 5);
    // The qualified name calls the base class's accessor instead of the rich text's own, so the
    // cast starts from the general document type.
    EXPECT_EQ(dynamic_cast<OVSPDocument*>(document.OMQuireDocument::GetQuireDocument()), nullptr);
    EXPECT_EQ(FindScriptDocument(document.GetQuireDocument()), nullptr);
}

} // namespace
