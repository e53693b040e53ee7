/*
 * Takes documents through their life under the document controller: opening, importing, saving,
 * exporting, moving, reverting and closing. The fixture replaces the outer parts with scripted
 * ones, so answers for panels and message boxes must be queued before the call that asks for them.
 * Results are read from the files on disk, from mLog, which records what the document was told,
 * and from mRecorder, which holds the notifications. Some work is put off until RunDeferred, so
 * checks on its outcome come after that call. A last fixture reads the shipped texts in place of
 * scripted ones.
 */
#include "OMNSDocument.h"

#include "DocumentTestSupport.h"
#include "OMCBundle.h"
#include "OMDocumentTypes.h"
#include "OMStringResourceFactory.h"
#include "OMUndoManager.h"
#include "OMXMLStringMgr.h"
#include "OVAssert.h"
#include "OVCoreStrings.h"
#include "OVStringResource.h"
#include "OVStringResourceFactory.h"
#include "OVStringResourceMgr.h"
#include "OVXMLStringMgr.h"
#include "StFileSizeLimit.h"

#include <QPointer>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The place of each type in the export panel's list.
int ExportIndexOf(const std::string& type)
{
    const std::vector<std::string> types = GetWritableTypes();
    // The distance from the start is the index that a scripted panel picks by. A type that is not
    // in the list would give the list's size, one past the last format, so only writable types may
    // be passed.
    return static_cast<int>(std::find(types.begin(), types.end(), type) - types.begin());
}

} // namespace

// Adds short cuts to the shared controller fixture: a file that is made and opened in one step,
// the window's title, and the message boxes shown so far.
class OMNSDocumentTest : public DocumentControllerTest
{
protected:
    // Meant for files that do open, since the pointer is dereferenced whatever the check finds.
    // ASSERT_NE cannot be used here, as it needs a function that returns void. Tests of files that
    // fail to open call the controller directly.
    OMNSDocument& OpenFile(const std::string& name, const std::string& bytes)
    {
        OMNSDocument* document = Controller().OpenDocument(MakeFile(name, bytes));
        EXPECT_NE(document, nullptr) << name;
        return *document;
    }
    std::string WindowTitle(const OMNSDocument& document) const
    {
        return Desktop(document).GetTitle();
    }
    const std::vector<OVFakeMessageBox>& MessageBoxes() const
    {
        // The list grows through the whole test and is never emptied here, so the tests compare
        // total counts and index 0 is the first box shown.
        return mDialogs.Factory().mMessageBoxes;
    }
};

TEST_F(OMNSDocumentTest, OpeningANativeFileKeepsItsFileAndName)
{
    const std::string path = MakeFile("Pilot.ovx", "INT. HOUSE");
    OMNSDocument* document = Controller().OpenDocument(path);
    ASSERT_NE(document, nullptr);
    EXPECT_THAT(Controller().GetDocuments(), ElementsAre(document));
    EXPECT_EQ(document->GetFileURL(), path);
    EXPECT_EQ(document->GetFileType(), kNativeDocumentType);
    EXPECT_EQ(document->GetDisplayName(), "Pilot.ovx");
    EXPECT_EQ(WindowTitle(*document), "Pilot.ovx");
    EXPECT_EQ(Text(*document).mText, "INT. HOUSE");
    EXPECT_FALSE(document->IsDocumentEdited());
    EXPECT_TRUE(Desktop(*document).Widget().isVisible());
    // The document is created first and told of its file afterwards. Both calls appear once,
    // because this check comes before the second opening.
    EXPECT_THAT(mLog.mCalls, ElementsAre("CreateDocument ovx Pilot.ovx", "FileOpened " + path));
    EXPECT_THAT(mRecorder.mSeen, ElementsAre(kActiveDocumentChangedNotification));

    // A second opening shows the same document.
    EXPECT_EQ(Controller().OpenDocument(path), document);
    EXPECT_EQ(Controller().GetDocuments().size(), 1u);
}

// An import is titled with its file's name, without the file: saving must
// not write over the file in another format.
TEST_F(OMNSDocumentTest, ImportsOpenWithoutTheirFileTitledByIt)
{
    // The third opening uses the name of the first again. The first document does not count as
    // having that file open, so a new document is made, and as the name Notes is taken it becomes
    // Notes 2.
    OMNSDocument& first = OpenFile("Notes.txt", "some text");
    OMNSDocument& second = OpenFile("More Notes.TXT", "more text");
    OMNSDocument& again = OpenFile("Notes.txt", "the same file again");
    EXPECT_EQ(first.GetDisplayName(), "Notes");
    EXPECT_EQ(second.GetDisplayName(), "More Notes");
    EXPECT_EQ(WindowTitle(second), "More Notes");
    EXPECT_EQ(again.GetDisplayName(), "Notes 2");
    EXPECT_EQ(first.GetFileURL(), "");
    // Already counts as native although it was read from text, so a later save proposes the
    // program's own format.
    EXPECT_EQ(first.GetFileType(), kNativeDocumentType);
    EXPECT_THAT(mLog.mCalls, Contains("CreateDocument txt Notes.txt"));
    // The import's file is never the document's: nothing tells the
    // document where it came from.
    EXPECT_THAT(mLog.mCalls, Not(Contains(::testing::StartsWith("FileOpened"))));
}

TEST_F(OMNSDocumentTest, TemplatesAndLegacyFilesOpenWithoutTheirFile)
{
    // A template's name is its file name without the extension, put after Untitled, so that the
    // new document does not look like the template itself.
    OMNSDocument& pilot = OpenFile("Pilot.ovxt", "template");
    EXPECT_EQ(pilot.GetDisplayName(), "Untitled Pilot");
    EXPECT_EQ(pilot.GetFileURL(), "");

    OMNSDocument& old = OpenFile("Old.ovr", "legacy");
    EXPECT_EQ(old.GetDisplayName(), "Old");
    EXPECT_EQ(old.GetFileURL(), "");
    // A legacy document keeps its name, even when another document has it.
    OMNSDocument& again = OpenFile("Old.ovr.ovr", "legacy");
    // Only the last extension is removed, which is why Old.ovr.ovr is titled Old.ovr and not Old.
    EXPECT_EQ(again.GetDisplayName(), "Old.ovr");

    OMNSDocument& form = OpenFile("Form.ovt", "legacy template");
    EXPECT_EQ(form.GetDisplayName(), "Form");
    // A second folder allows another file with the same name. Its title would again be Untitled
    // Pilot, so it gets the number 2.
    std::filesystem::create_directory(mFolder / "Other");
    OMNSDocument& secondPilot = OpenFile("Other/Pilot.ovxt", "template");
    EXPECT_EQ(secondPilot.GetDisplayName(), "Untitled Pilot 2");
}

TEST_F(OMNSDocumentTest, UniqueNamesCountOnFromTwo)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(OMNSDocument::CreateUniqueName(Names{}, "A"), "A");
    // A numbered name does not block the plain one: A is free here although A 2 is taken.
    EXPECT_EQ(OMNSDocument::CreateUniqueName(Names{"B", "A 2"}, "A"), "A");
    EXPECT_EQ(OMNSDocument::CreateUniqueName(Names{"A"}, "A"), "A 2");
    EXPECT_EQ(OMNSDocument::CreateUniqueName(Names{"A", "A 2"}, "A"), "A 3");
    // The order of the list plays no part. A is taken, then 2 and 3 are tried and found further
    // along, so the result is A 4.
    EXPECT_EQ(OMNSDocument::CreateUniqueName(Names{"A 2", "A", "A 3"}, "A"), "A 4");
    // The lowest free number is used, not the highest plus one: with A and A 3 taken, the gap at 2
    // is filled.
    EXPECT_EQ(OMNSDocument::CreateUniqueName(Names{"A", "A 3"}, "A"), "A 2");
}

TEST_F(OMNSDocumentTest, BlankDocumentsAreUntitledAndNumbered)
{
    // The argument decides whether the window is shown, as the two visibility checks below
    // confirm. A hidden document still takes the name Untitled, so the next one is numbered.
    OMNSDocument* first = OMNSDocument::DocumentWithBlankScriptDoc(false);
    OMNSDocument* second = OMNSDocument::DocumentWithBlankTextDoc(true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetDisplayName(), "Untitled");
    EXPECT_EQ(second->GetDisplayName(), "Untitled 2");
    EXPECT_EQ(WindowTitle(*second), "Untitled 2");
    EXPECT_FALSE(Desktop(*first).Widget().isVisible());
    EXPECT_TRUE(Desktop(*second).Widget().isVisible());
    // Their histories serve their windows.
    EXPECT_EQ(OMUndoManager::ForObject(&Desktop(*first).Widget()), first->GetUndoManager());
    EXPECT_EQ(first->GetUndoManager()->GetUndoMgr(), &Text(*first));
}

TEST_F(OMNSDocumentTest, NewDocumentsStartFromTheStationery)
{
    // The stationery is a template, so the new document takes its text and name but stays without
    // a file. Saving it then cannot write over the stationery.
    mFactory->mStationery = MakeFile("Screenplay.ovxt", "FADE IN:");
    OMNSDocument* document = Controller().NewDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetDisplayName(), "Untitled Screenplay");
    EXPECT_EQ(document->GetFileURL(), "");
    EXPECT_EQ(Text(*document).mText, "FADE IN:");

    // Stationery that cannot be found gives no document and one notice, not a blank document in
    // its place.
    mFactory->mStationery = mFolder / "Missing.ovxt";
    EXPECT_EQ(Controller().NewDocument(), nullptr);
    EXPECT_EQ(MessageBoxes().size(), 1u);
}

TEST_F(OMNSDocumentTest, UnreadableFilesOpenNothing)
{
    // The factory refuses the bytes and says why; nothing more is shown.
    EXPECT_EQ(Controller().OpenDocument(MakeFile("Damaged.ovx", "BAD bytes")), nullptr);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].mMessage, "The file cannot be read.");

    // A kind of file the program does not open, and a file that is not
    // there, each give one notice.
    EXPECT_EQ(Controller().OpenDocument(MakeFile("Letter.doc", "text")), nullptr);
    EXPECT_EQ(Controller().OpenDocument(mFolder / "Gone.ovx"), nullptr);
    EXPECT_EQ(MessageBoxes().size(), 3u);
    EXPECT_THAT(Controller().GetDocuments(), IsEmpty());
}

TEST_F(OMNSDocumentTest, SaveAsGivesTheDocumentItsNewFile)
{
    OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(document, nullptr);
    Text(*document).Type("INT. HOUSE");
    const std::string path = mFolder / "a.ovx";
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(path));
    // Cleared after the typing, so the log checked below holds only what the save itself causes.
    mLog.mCalls.clear();

    document->SaveDocumentAs();
    EXPECT_THAT(mPanels.mTitles, ElementsAre("Save As"));
    EXPECT_THAT(mPanels.mProposedNames, ElementsAre("Untitled.ovx"));
    // Save As offers the native format alone. The other formats are reached through the export.
    EXPECT_THAT(mPanels.mFilters, ElementsAre(QStringList{"Orvane Document (*.ovx)"}));
    EXPECT_EQ(ReadWholeFile(path), "INT. HOUSE");
    EXPECT_EQ(document->GetFileURL(), path);
    EXPECT_EQ(document->GetDisplayName(), "a.ovx");
    EXPECT_EQ(WindowTitle(*document), "a.ovx");
    EXPECT_FALSE(document->IsDocumentEdited());
    // AfterNativeWrite comes when the contents have been produced, and FileSaved only once the
    // file is in place.
    EXPECT_THAT(mLog.mCalls, ElementsAre("AfterNativeWrite", "FileSaved a.ovx"));
    EXPECT_THAT(mRecorder.mSeen, ElementsAre(kUsageEventNotification + " Save As"));
}

TEST_F(OMNSDocumentTest, SaveWithoutAFileAsksWhere)
{
    OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(document, nullptr);
    // The panel below has no queued answer, which counts as a cancel.
    Text(*document).Type("x");
    // Cancelled: nothing is written and the changes stay.
    document->SaveDocument();
    EXPECT_THAT(mPanels.mTitles, ElementsAre("Save"));
    EXPECT_TRUE(document->IsDocumentEdited());
    EXPECT_EQ(document->GetFileURL(), "");

    // The second save asks again because the cancelled one left the document without a file. This
    // answer has no extension, so the result shows what the panel adds.
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / "Chosen"));
    document->SaveDocument();
    // The panel adds the format's extension.
    EXPECT_EQ(document->GetFileURL(), mFolder / "Chosen.ovx");
    EXPECT_EQ(ReadWholeFile(mFolder / "Chosen.ovx"), "x");
    EXPECT_FALSE(document->IsDocumentEdited());
}

TEST_F(OMNSDocumentTest, SaveWritesTheFileInPlace)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "one");
    Text(document).Type(" two");
    EXPECT_TRUE(document.IsDocumentEdited());
    // The window shows the edited state as well, so both the document and its window have to be
    // set and cleared together.
    EXPECT_TRUE(Desktop(document).Widget().isWindowModified());

    document.SaveDocument();
    EXPECT_THAT(mPanels.mTitles, IsEmpty());
    EXPECT_EQ(ReadWholeFile(document.GetFileURL()), "one two");
    EXPECT_FALSE(document.IsDocumentEdited());
    EXPECT_FALSE(Desktop(document).Widget().isWindowModified());
    EXPECT_THAT(mRecorder.mSeen, Contains(kUsageEventNotification + " Save"));
}

TEST_F(OMNSDocumentTest, ExportWritesACopyAndChangesNothingAboutTheDocument)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "scene");
    Text(document).Type(" one");
    const std::string path = mFolder / "b.txt";
    // The index selects the format in the panel's list, and the exporter is chosen by that type.
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(path, ExportIndexOf(kPlainTextType)));
    mLog.mCalls.clear();

    document.SaveDocumentTo();
    EXPECT_THAT(mPanels.mTitles, ElementsAre("Export"));
    EXPECT_EQ(mPanels.mProposedNames.front(), "Draft.ovx");
    // One entry for each writable type, so this number has to change together with
    // GetWritableTypes.
    EXPECT_EQ(mPanels.mFilters.front().size(), 12);
    // The test's exporter puts the type before the text, which proves that the plain text writer
    // was chosen and not the native one.
    EXPECT_EQ(ReadWholeFile(path), "public.plain-text:scene one");
    EXPECT_EQ(document.GetFileURL(), mFolder / "Draft.ovx");
    EXPECT_EQ(WindowTitle(document), "Draft.ovx");
    // An export is not a save: the typed words are still missing from Draft.ovx, so the document
    // must go on counting as edited.
    EXPECT_TRUE(document.IsDocumentEdited());
    // The exporter hears the target's name; the document hears of no new
    // file.
    EXPECT_THAT(mLog.mCalls, ElementsAre("WriteForType public.plain-text b.txt"));
    EXPECT_THAT(mRecorder.mSeen, ElementsAre(kActiveDocumentChangedNotification,
                                             kUsageEventNotification + " Export"));
}

TEST_F(OMNSDocumentTest, WritingATemplateSetsAndRestoresTheTemplateFlag)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "scene");
    const std::string path = mFolder / "Form.ovxt";
    // The flag is switched on only while the template is written. The suffix in the file shows
    // that it was on, and the check after it that it was switched off again.
    mPanels.mAnswers.push_back(
        StScriptedPanels::Choose(path, ExportIndexOf(kTemplateDocumentType)));
    document.SaveDocumentTo();
    EXPECT_EQ(ReadWholeFile(path), "scene (template)");
    EXPECT_FALSE(Text(document).IsSaveAsTemplate());

    // The flag is on beforehand this time. The writer has to put back the value it found; simply
    // clearing the flag would pass the first half of this test and fail here.
    Text(document).SetSaveAsTemplate(true);
    EXPECT_EQ(document.DataOfType(kTemplateDocumentType), "scene (template)");
    EXPECT_TRUE(Text(document).IsSaveAsTemplate());
    // The native writer leaves the flag alone and tells the document.
    Text(document).SetSaveAsTemplate(false);
    mLog.mCalls.clear();
    EXPECT_EQ(document.DataOfType(kNativeDocumentType), "scene");
    EXPECT_THAT(mLog.mCalls, ElementsAre("AfterNativeWrite"));
}

TEST_F(OMNSDocumentTest, AFailedSaveKeepsTheOldFileWhole)
{
    // The old text is exactly 8 bytes long, just within the limit set below, while the text with
    // the addition is far over it. A failure can then only come from the new contents.
    OMNSDocument& document = OpenFile("Draft.ovx", "old text");
    Text(document).Type(" and a good deal of new text");
    mLog.mCalls.clear();
    {
        // Files may not grow past 8 bytes: the new text cannot be written.
        StFileSizeLimit limit(8);
        // Run within the block so that the limit is lifted before the checks.
        document.SaveDocument();
    }
    EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "old text");
    EXPECT_TRUE(document.IsDocumentEdited());
    // The document hears of the failure (it backs itself up), not of a save.
    EXPECT_THAT(mLog.mCalls, ElementsAre("AfterNativeWrite", "SaveFailed Draft.ovx"));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    // The text is joined directly to the file name, so the string resource has to bring its own
    // space at the front.
    EXPECT_EQ(MessageBoxes()[0].mMessage, "Draft.ovx" + OVStringResource(65060).GetString());
    EXPECT_TRUE(MessageBoxes()[0].mType.IsSameAs(kStopDialogType));
    // Nothing but the file itself is left in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder.GetPath()))
        names.push_back(entry.path().filename().string());
    EXPECT_THAT(names, ElementsAre("Draft.ovx"));
}

TEST_F(OMNSDocumentTest, AFailedMoveKeepsTheOldFileAndTheDocumentOnIt)
{
    // The folder gets mode 0555 below and refuses new files, while the document's own folder stays
    // writable. The first case therefore fails at the target and not at the source.
    const std::string locked = mFolder / "Locked";
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    // An ordinary user may reach the document's folder but not write in
    // the locked one.
    ::chmod(mFolder.GetPath().c_str(), 0755);
    ::chmod(locked.c_str(), 0555);
    OMNSDocument& document = OpenFile("Draft.ovx", "old text");
    Text(document).Type(" and a good deal of new text");
    const std::string oldPath = mFolder / "Draft.ovx";

    // The two cases fail for different reasons, one because no file can be created in the folder
    // and one because the contents do not fit. The checks after the move are the same for both.
    struct Case
    {
        const char* mTitle;
        std::string mTarget;
        bool mReadOnlyFolder;
        bool mWriteFails;
    };
    const Case cases[] = {
        {"read-only folder", locked + "/Moved.ovx", true, false},
        // Files may not grow past 8 bytes: the new text cannot be written.
        {"write failure", mFolder / "Moved.ovx", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTitle);
        // Boxes from the earlier case stay in the list, so the count before the move is needed to
        // see that it adds exactly one.
        const std::size_t reported = MessageBoxes().size();
        // Made before the restrictions are set up, so that they apply to the move alone.
        OVFile target{OVFileSpec(c.mTarget)};
        {
            // An optional lets the restriction be set up inside the if and still last until the
            // end of the block. Both are gone by the time the checks read the files.
            std::optional<StOrdinaryFileUser> ordinary;
            if (c.mReadOnlyFolder)
                ordinary.emplace();
            std::optional<StFileSizeLimit> limit;
            if (c.mWriteFails)
                limit.emplace(8);
            Text(document).MoveToFile(target);
        }
        EXPECT_EQ(ReadWholeFile(oldPath), "old text");
        EXPECT_FALSE(PathExists(c.mTarget));
        // Both the controller's document and the core document must still point to the old file.
        // If only one had moved on, the next save would go to a place the other does not know.
        EXPECT_EQ(document.GetFileURL(), oldPath);
        EXPECT_EQ(Text(document).GetFileSpec(), OVFileSpec(oldPath));
        EXPECT_TRUE(document.IsDocumentEdited());
        ASSERT_EQ(MessageBoxes().size(), reported + 1);
        // No file of that name was there: nothing was written of it.
        EXPECT_EQ(MessageBoxes().back().mMessage,
                  "Moved.ovx could not be saved. Nothing was written.");
        EXPECT_TRUE(MessageBoxes().back().mType.IsSameAs(kStopDialogType));
    }
    std::vector<std::string> names;
    // Goes into Locked too, so a leftover in either folder would be found. Paths are taken
    // relative to the test's folder and sorted, because the order of the iteration is not fixed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mFolder.GetPath()))
        names.push_back(entry.path().lexically_relative(mFolder.GetPath()).string());
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("Draft.ovx", "Locked"));

    // With nothing in the way the same move goes through, and only then is
    // the old file deleted.
    OVFile target{OVFileSpec(mFolder / "Moved.ovx")};
    // The same document is used after both failures, which shows that they left it able to move.
    // The move also writes the typed text, so the document is no longer edited afterwards.
    Text(document).MoveToFile(target);
    EXPECT_EQ(ReadWholeFile(mFolder / "Moved.ovx"), "old text and a good deal of new text");
    EXPECT_FALSE(PathExists(oldPath));
    EXPECT_EQ(document.GetFileURL(), mFolder / "Moved.ovx");
    EXPECT_FALSE(document.IsDocumentEdited());
}

TEST_F(OMNSDocumentTest, WritingWithoutADocumentIsAnInternalError)
{
    // A controller document that was given no desktop document. The loop covers the native writer,
    // the template writer and an exporter, which must all stop with OVAssert.
    OMNSDocument empty;
    for (const std::string& type : {kNativeDocumentType, kTemplateDocumentType, kPlainTextType})
        EXPECT_THROW(empty.DataOfType(type), OVAssert) << type;
}

TEST_F(OMNSDocumentTest, AWriterThatFailsLeavesTheFileAlone)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "old text");
    Text(document).Type(" new");
    // The failure now comes while the contents are being produced, before any file is written. The
    // exception must not escape from SaveDocument: it ends in one message box.
    Desktop(document).mThrowOnWrite = true;
    document.SaveDocument();
    EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "old text");
    EXPECT_TRUE(document.IsDocumentEdited());
    EXPECT_EQ(MessageBoxes().size(), 1u);
    // The target is known only for the time of a write and has to be cleared after a failure too,
    // or it would linger into the next one.
    EXPECT_TRUE(document.GetWriteToURL().empty());
}

TEST_F(OMNSDocumentTest, AnExportTheFormatCannotWriteWritesNothing)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "scene");
    // The export has to stop before it creates the target, so there is no empty or partial b.html
    // afterwards.
    mFactory->mFailExport = true;
    const std::string path = mFolder / "b.html";
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(path, ExportIndexOf(kHTMLType)));
    mLog.mCalls.clear();
    document.SaveDocumentTo();
    EXPECT_FALSE(PathExists(path));
    EXPECT_EQ(MessageBoxes().size(), 1u);
    // A failed export is no failed save of the document.
    EXPECT_THAT(mLog.mCalls, ElementsAre("WriteForType public.html b.html"));
}

TEST_F(OMNSDocumentTest, APathWithAColonIsRefusedAndThePanelStaysOpen)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "scene");
    bool stayedOpen = false;
    // Tries two names in the same panel. The first contains a colon and must leave the panel
    // unaccepted, so the second can be entered without opening it again. The return value tells
    // the script whether the panel ended with OK.
    mPanels.mAnswers.push_back([&](QFileDialog& panel) {
        panel.selectFile(QString::fromStdString(mFolder / "Act 1: Draft.ovx"));
        AcceptPanel(panel);
        stayedOpen = panel.result() != QDialog::Accepted;
        panel.selectFile(QString::fromStdString(mFolder / "Act 1.ovx"));
        AcceptPanel(panel);
        return panel.result() == QDialog::Accepted;
    });
    document.SaveDocumentAs();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].mMessage, GetResourceString(kCoreColonInFileNameStr));
    EXPECT_EQ(MessageBoxes()[0].mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_TRUE(MessageBoxes()[0].mType.IsSameAs(kNoteDialogType));
    // The notice is shown without a parent window.
    EXPECT_EQ(MessageBoxes()[0].mParent, nullptr);
    EXPECT_FALSE(PathExists(mFolder / "Act 1: Draft.ovx"));
    // Only the second name is written. The one with the colon never reaches the disk.
    EXPECT_EQ(ReadWholeFile(mFolder / "Act 1.ovx"), "scene");
}

TEST_F(OMNSDocumentTest, RevertReloadsTheSavedTextAndExportKeepsTheTitle)
{
    ControllerTestApp app;
    OMNSDocument* blank = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(blank, nullptr);
    Text(*blank).Type("saved text");
    const std::string path = mFolder / "a.ovx";
    mPanels.mAnswers.push_back(StScriptedPanels::Choose(path));
    blank->SaveDocumentAs();
    ASSERT_EQ(ReadWholeFile(path), "saved text");

    Text(*blank).Type(" and an edit");
    ASSERT_TRUE(blank->IsDocumentEdited());
    // Set before the call, because the question is asked and answered while RevertDocumentToSaved
    // is running.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    blank->RevertDocumentToSaved();
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].mMessage,
              "Do you want to revert to the most recently saved revision of the document "
              "\"a.ovx\"?");
    EXPECT_EQ(MessageBoxes()[0].mFirstTitle, "Revert");
    // The reload is complete only after this. The document is then taken from the controller's
    // list and no longer through blank, because the revert reports a close and may leave another
    // object in its place.
    RunDeferred();

    ASSERT_EQ(Controller().GetDocuments().size(), 1u);
    OMNSDocument& reverted = *Controller().GetDocuments().front();
    EXPECT_EQ(Text(reverted).mText, "saved text");
    EXPECT_FALSE(reverted.IsDocumentEdited());
    EXPECT_EQ(reverted.GetFileURL(), path);

    // The title is compared with itself, so the check holds whatever the reverted window is
    // called: the export must not rename it.
    const std::string titleBefore = WindowTitle(reverted);
    mPanels.mAnswers.push_back(
        StScriptedPanels::Choose(mFolder / "b.txt", ExportIndexOf(kPlainTextType)));
    reverted.SaveDocumentTo();
    EXPECT_EQ(ReadWholeFile(mFolder / "b.txt"), "public.plain-text:saved text");
    EXPECT_EQ(WindowTitle(reverted), titleBefore);
    EXPECT_THAT(mRecorder.mSeen, Contains(kUsageEventNotification + " Revert"));
    EXPECT_THAT(mRecorder.mSeen, Contains(kUsageEventNotification + " Close"));
}

TEST_F(OMNSDocumentTest, RevertCancelledLeavesTheChanges)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "saved");
    Text(document).Type(" edit");
    // After a cancel the same document must still be in the list, with its typed text and its
    // edited state. Nothing is reloaded.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    document.RevertDocumentToSaved();
    EXPECT_EQ(MessageBoxes().size(), 1u);
    EXPECT_TRUE(document.IsDocumentEdited());
    EXPECT_EQ(Text(document).mText, "saved edit");
    EXPECT_THAT(Controller().GetDocuments(), ElementsAre(&document));
}

TEST_F(OMNSDocumentTest, CloseReportsAndLeavesTheList)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "scene");
    // Becomes null by itself when the widget is destroyed, so the test can ask whether the window
    // is gone without touching freed memory.
    QPointer<QWidget> window = &Desktop(document).Widget();
    ASSERT_TRUE(window->isVisible());
    bool hiddenBeforeRelease = false;
    // The signal is sent while the widget is being destroyed, the last moment at which its
    // visibility can be read. It must be hidden by then.
    QObject::connect(window.data(), &QObject::destroyed, [&](QObject* gone) {
        hiddenBeforeRelease = !static_cast<QWidget*>(gone)->isVisible();
    });
    document.Close();
    // The window closes before the desktop document (its owner here) goes.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(hiddenBeforeRelease);
    EXPECT_THAT(Controller().GetDocuments(), IsEmpty());
    // The document is still read after Close, so these checks stand before RunDeferred lets the
    // pending work run.
    EXPECT_EQ(document.GetOMDocument(), nullptr);
    EXPECT_THAT(mRecorder.mSeen, Contains(kUsageEventNotification + " Close"));
    RunDeferred();
}

TEST_F(OMNSDocumentTest, ClosingTheWindowAsksAboutUnsavedChanges)
{
    OMNSDocument& document = OpenFile("Draft.ovx", "scene");
    Text(document).Type(" more");
    QWidget& window = Desktop(document).Widget();

    // Cancel: the window stays.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    // The outcome of closing the window is checked only after RunDeferred, which carries out what
    // the close has put off.
    window.close();
    RunDeferred();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    // The file name goes between two string resources, so each of them has to bring its own spaces
    // and quotation marks.
    EXPECT_EQ(MessageBoxes()[0].mMessage, OVStringResource(65061).GetString() + "Draft.ovx" +
                                              OVStringResource(65062).GetString());
    EXPECT_EQ(MessageBoxes()[0].mButtonSet, OVDialogFactory::kYesNoCancelButtons);
    EXPECT_EQ(MessageBoxes()[0].mFirstTitle, "Save");
    EXPECT_THAT(Controller().GetDocuments(), ElementsAre(&document));

    // Save: written, then closed.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kYesAnswer;
    // The second close asks again, since the cancel kept the changes. The window reference is not
    // used after this, because the document closes once it has been saved.
    window.close();
    RunDeferred();
    EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "scene more");
    EXPECT_THAT(Controller().GetDocuments(), IsEmpty());
}

TEST_F(OMNSDocumentTest, ClosingWithoutSavingDropsTheChanges)
{
    OMNSDocument& unchanged = OpenFile("Clean.ovx", "scene");
    // Without changes there is nothing to ask about, so this closes with no message box and needs
    // no queued answer.
    unchanged.CloseAfterAsking();
    EXPECT_THAT(MessageBoxes(), IsEmpty());

    OMNSDocument& document = OpenFile("Draft.ovx", "scene");
    Text(document).Type(" more");
    // With No the document closes, the typed text is lost and the file keeps its old contents.
    // CloseAfterAsking answers true because the close went ahead.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    EXPECT_TRUE(document.CloseAfterAsking());
    EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "scene");
    EXPECT_THAT(Controller().GetDocuments(), IsEmpty());
    RunDeferred();
}

TEST_F(OMNSDocumentTest, DocumentsMayBeReadFromXMLText)
{
    // The text comes from memory and not from a file, so the document is named like a blank one
    // and has no file to save to.
    OMNSDocument* document = OMNSDocument::DocumentWithXmlString("<Orvane/>");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Text(*document).mText, "<Orvane/>");
    EXPECT_EQ(document->GetFileURL(), "");
    EXPECT_EQ(document->GetDisplayName(), "Untitled");
    // Text that cannot be read gives null and leaves no half-made document behind, so the count
    // below stays at one.
    EXPECT_EQ(OMNSDocument::DocumentWithXmlString("BAD"), nullptr);
    EXPECT_EQ(Controller().GetDocuments().size(), 1u);
}

TEST_F(OMNSDocumentTest, OpenPanelOpensEveryChosenFile)
{
    const std::string first = MakeFile("One.ovx", "1");
    const std::string second = MakeFile("Two.ovx", "2");
    mPanels.mAnswers.push_back([&](QFileDialog& panel) {
        panel.setDirectory(QString::fromStdString(mFolder.GetPath()));
        // The file dialog takes several files as quoted names separated by spaces. The folder is
        // set first because the names carry no path.
        panel.selectFile("\"One.ovx\" \"Two.ovx\"");
        AcceptPanel(panel);
        return panel.result() == QDialog::Accepted;
    });
    // One of the opened documents is returned, but both have to be in the list.
    OMNSDocument* last = Controller().OpenDocumentWithPanel();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Controller().GetDocuments().size(), 2u);
    // No answer is left for the second panel, so it is cancelled. The result is null and not a
    // document opened earlier.
    EXPECT_EQ(Controller().OpenDocumentWithPanel(), nullptr);
}

// The texts the controller asks for, as the program ships them.
class OMNSDocumentShippedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bundle path comes first so that the string managers made after it look in the
        // shipped resources. TearDown takes these steps back in reverse order and leaves no path
        // behind.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
    }
    void TearDown() override
    {
        OVStringResourceFactory::DeleteInstance();
        OVXMLStringMgr::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
    }
};

TEST_F(OMNSDocumentShippedTest, SaveFailureAndCloseQuestionTexts)
{
    const std::string failed = OVStringResource(65060).GetString();
    // Stops the test when the text is missing, because front must not be called on an empty
    // string.
    ASSERT_FALSE(failed.empty());
    // The controller puts this text straight after the file name, and without the leading space
    // the two would run together.
    EXPECT_EQ(failed.front(), ' ');
    // Joins the parts the way the close question does, so a missing space or quotation mark in
    // either resource shows up in the finished sentence.
    EXPECT_EQ(OVStringResource(65061).GetString() + "Draft" + OVStringResource(65062).GetString(),
              "Do you want to save the changes made to the document \"Draft\"?");
    EXPECT_FALSE(OVStringResource(65063).GetString().empty());
}
