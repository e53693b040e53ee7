/*
 * Checks the window in which an omitted scene is edited, from opening it at the scene's marker to
 * writing its text and frame back. The script's text holds a two-character marker with a stored
 * object behind it; the window works on a copy of that object's text, and the script's note
 * manager keeps one such window at a time. Saving the script, closing the window or opening
 * another scene's window commits the copy to the stored object. The fixture's OpenScript must run
 * first, since it omits the first scene and finds the marker that the tests use. Stored objects
 * are read afresh from the text after a change, so the checks see what was really written.
 */
#include "OMCommandRouting.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMSavePanel.h"
#include "OMScriptNoteViewController.h"
#include "OMScriptNoteWindow.h"
#include "OMScriptNoteWindowController.h"
#include "OMScriptNoteWindowFactory.h"
#include "OMTextView.h"
#include "OVApp.h"
#include "OVDialogFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVFontDesc.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteWindow.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "PlatformDocumentTestSupport.h"
#include "QuireEmbedRecord.h"
#include "QuireMemory.h"
#include "SenderRecorder.h"
#include "StFakeDialogFactory.h"
#include "TextViewTestSupport.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A script in its real window with its first scene omitted, and the
// omitted scene's window made as the program makes it.
class OmittedSceneWindowTest : public DocumentWindowTest
{
protected:
    // The note manager gets its windows from the installed factory, so this has to come before a
    // test opens one.
    OmittedSceneWindowTest() { OMScriptNoteWindowFactory::Install(); }
    ~OmittedSceneWindowTest() override
    {
        // A test's frame source may refer to that test's own variables, so it is removed when the
        // test ends, along with the factory.
        OVScriptNoteWindow::SetNavigatorFrameSource(nullptr);
        OMScriptNoteWindowFactory::Remove();
    }

    // Two scenes, the first omitted; the marker stands at mMarker.
    void OpenScript(const std::string& firstAction = "Rain falls.")
    {
        OMNSDocument& host = NewScript(true);
        mDocument = Script(host).GetQuireDocument();
        mScript = mDocument->GetScript();
        mText = mScript->GetText();
        mNotes = mText->GetScriptNoteMgr();
        OMSPWindow& window = Window(host);
        ASSERT_TRUE(ShowActive(*window.GetNSWindow()));
        mView =
            dynamic_cast<OMTextView&>(*window.GetPane(1)).GetTextController()->GetQuireTextView();
        // The heading takes offsets 0 to 15 and its return 16, so the action starts at 17. The
        // second heading follows the action and its return, at 18 plus the action's length: 29 for
        // "Rain falls.".
        std::string bytes = "INT. HOUSE - DAY\r" + firstAction + "\rEXT. YARD - NIGHT\rMud.\r";
        mText->ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
        mScript->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), true);
        mScript->SetElementType(OVElement::kActionType, OVRangeSpec(17, 17), true);
        const auto yard = static_cast<std::int32_t>(18 + firstAction.size());
        mScript->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(yard, yard), true);
        // Scenes follow from the element types, so they are rebuilt after the types are set and
        // before the first scene is omitted.
        mScript->RebuildScenes();
        OVScene(mText, 0).Omit();
        mMarker = MarkerAt(0);
        // A failed check leaves only this function, not the test that called it.
        ASSERT_GE(mMarker, 0);
    }

    // The offset of the first omitted-scene marker at or after the offset.
    std::int32_t MarkerAt(std::int32_t from) const
    {
        // The offset goes in as the start of the search and comes back as the place found; callers
        // take a negative value to mean no marker.
        std::int32_t at = from;
        mText->FindEmbeddedRefOfType(false, at, OVEmbeddedRef::kOmittedScene);
        return at;
    }

    static std::string TextOf(const OVQuireText& text)
    {
        return text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    }

    // The object stored at the marker, read back from the text.
    static OVEmbeddedOmittedScene StoredAt(const OVSPText& text, std::int32_t marker)
    {
        // The object is built from the handle in the text on each call, so a caller that needs the
        // newest state calls again after a change.
        return OVEmbeddedOmittedScene(text.GetEmbeddedRefAt(OVTextPosition(marker)).GetHandle());
    }

    // Puts a frame into the stored object, as a closed window leaves it.
    void StoreFrame(std::int32_t marker, const OVGenericRect<int>& frame)
    {
        OVEmbeddedOmittedScene stored = StoredAt(*mText, marker);
        stored.SetRect(frame);
        // Writes the changed frame into the object's own handle, which is where the next opening
        // reads it from.
        stored.SaveToHandle(stored);
    }

    OMScriptNoteWindow* OpenWindow() const
    {
        // Null when no window is open, so the tests also use it to check that.
        return dynamic_cast<OMScriptNoteWindow*>(mNotes->GetOmittedSceneWindow());
    }
    static OMQuireTextView* ViewOf(OMScriptNoteWindow& window)
    {
        return window.GetController()->GetQuireViewController()->GetQuireTextView();
    }

    // The frame a window of the size takes: centred on its screen.
    static OVGenericRect<int> Centred(int width, int height)
    {
        // Halves are rounded by whole-number division. On a screen area of 1000 by 800 at 0, 0, a
        // window of 300 by 200 starts at 350, 300.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        return {screen.x() + (screen.width() - width) / 2,
                screen.y() + (screen.height() - height) / 2, width, height};
    }

    // Return on the selected marker, answered "Open".
    void ReturnOnMarker()
    {
        // The answer is set before the key is pressed, because the question is asked while the key
        // is being handled. The fake factory lives to the end of this function, long enough for
        // the count below.
        StFakeDialogFactory dialogs;
        dialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
        // The marker is two characters long, and both must be selected for Return to act on it
        // rather than break the paragraph.
        mText->SetSelection(OVRangeSpec(mMarker, mMarker + 2), false);
        // Passes the selection set in the text on to the view before the view gets the key.
        mView->GetDisplayPane().SyncSelection();
        mView->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(mView, Qt::Key_Return);
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1U);
    }

    OVSPDocument* mDocument = nullptr;
    OVScript* mScript = nullptr;
    OVSPText* mText = nullptr;
    OVScriptNoteMgr* mNotes = nullptr;
    OMQuireTextView* mView = nullptr;
    std::int32_t mMarker = -1;
};

// Follows one window through its life: opened from the keyboard, typed in, resized and closed. The
// stored object must be unchanged until the close and hold both the new text and the new frame
// after it.
TEST_F(OmittedSceneWindowTest, OpenShowsACopyOfTheSceneAndClosingWritesTextAndFrameBack)
{
    OpenScript();
    // Taken before the window opens, as the reference for the copy and for the untouched stored
    // object.
    const std::string scene = TextOf(*StoredAt(*mText, mMarker).GetQuireText());
    ASSERT_EQ(scene, "INT. HOUSE - DAY\rRain falls.\r");
    // Created after the script is set up, so the changes made by OpenScript are not counted.
    SenderRecorder posts({kTextChangedNotification});

    ReturnOnMarker();

    OMScriptNoteWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    OMScriptNoteWindowController& controller = *window->GetController();
    EXPECT_GE(posts.Count(kTextChangedNotification), 1);
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(controller.windowTitle(), "Script Note");
    // The scene has no stored frame yet, so the window takes its default size of 300 by 200.
    EXPECT_EQ(window->GetFrame(), Centred(300, 200));
    EXPECT_EQ(controller.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Different text objects with the same content: the window edits a copy, not the stored text
    // itself.
    EXPECT_NE(window->GetText().get(), StoredAt(*mText, mMarker).GetQuireText());
    EXPECT_EQ(TextOf(*window->GetText()), scene);
    // Misspellings of the window's text are looked for as it is typed.
    EXPECT_EQ(ViewOf(*window)->GetDisplayPane().GetAutoSpellChecker(), window->GetSpellChecker());
    ASSERT_NE(window->GetSpellChecker(), nullptr);

    ASSERT_TRUE(QTest::qWaitForWindowActive(&controller));
    ViewOf(*window)->setFocus(Qt::OtherFocusReason);
    TypeKeys(ViewOf(*window), "Wet. ");
    // The script's object keeps its text while the window is open.
    EXPECT_EQ(TextOf(*StoredAt(*mText, mMarker).GetQuireText()), scene);
    controller.resize(420, 260);
    // Read before closing, since the window is gone afterwards and the stored frame has to be
    // compared with its last one.
    const OVGenericRect<int> frame = window->GetFrame();

    controller.close();

    EXPECT_EQ(mNotes->GetOmittedSceneWindow(), nullptr);
    const OVEmbeddedOmittedScene stored = StoredAt(*mText, mMarker);
    // The typed words stand in front because the caret of a newly opened window is at the start of
    // the text.
    EXPECT_EQ(TextOf(*stored.GetQuireText()), "Wet. " + scene);
    EXPECT_EQ(stored.GetRect(), frame);
}

TEST_F(OmittedSceneWindowTest, SavingTheScriptWritesTheOpenWindowAndReopeningKeepsIt)
{
    OpenScript();
    // Opens the window directly, without the question that Return on the marker asks.
    mNotes->EditOmittedSceneAt(OVTextPosition(mMarker));
    OMScriptNoteWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    window->GetText()->ReplaceText("Dry. ", OVRangeSpec(0, 0), false, false);

    // Saving has to collect the open window's text first; otherwise the file would hold the scene
    // without "Dry. ".
    Save(*mDocument, "omitted.ovx");

    // The same window must remain, so saving commits the text without closing or replacing it.
    EXPECT_EQ(OpenWindow(), window);
    EXPECT_TRUE(window->GetController()->isVisible());
    std::unique_ptr<OVSPDocument> reopened = Reopen("omitted.ovx");
    ASSERT_NE(reopened, nullptr);
    OVSPText& text = *reopened->GetSPText();
    std::int32_t marker = 0;
    text.FindEmbeddedRefOfType(false, marker, OVEmbeddedRef::kOmittedScene);
    ASSERT_GE(marker, 0);
    // Read from the reopened document, so the words checked have been through the file and not
    // just through memory.
    const OVEmbeddedOmittedScene stored = StoredAt(text, marker);
    // The XML element keeps the scene's paragraphs only, not the frame.
    EXPECT_EQ(TextOf(*stored.GetQuireText()), "Dry. INT. HOUSE - DAY\rRain falls.\r");
}

// Where the window opens: at the stored frame's size unless the stored
// frame is empty or lies over the visible navigator.
TEST_F(OmittedSceneWindowTest, AStoredFrameIsUsedUnlessEmptyOrOverTheNavigator)
{
    struct Case
    {
        OVGenericRect<int> stored;
        // No value stands for a hidden navigator, which cannot be covered.
        std::optional<OVGenericRect<int>> navigator;
        OVGenericRect<int> expected;
    };
    // Covers 100 to 500 across and 100 to 350 down. The navigator at 450, 300 with size 50 by 50
    // lies inside its lower right corner, while those at 500, 100 and 100, 350 only touch its
    // right and lower edges.
    const OVGenericRect<int> kStored(100, 100, 400, 250);
    // A stored frame counts as empty when one side is 0, even with a height of 250. When a stored
    // frame is used, its size is kept but its position is not: the window is centred.
    const std::vector<Case> cases{
        {{0, 0, 0, 0}, std::nullopt, Centred(300, 200)},
        {{100, 100, 0, 250}, std::nullopt, Centred(300, 200)},
        {kStored, std::nullopt, Centred(400, 250)},
        {kStored, OVGenericRect<int>(450, 300, 50, 50), Centred(300, 200)},
        // Touching edges do not count; a hidden navigator does not count.
        {kStored, OVGenericRect<int>(500, 100, 50, 50), Centred(400, 250)},
        {kStored, OVGenericRect<int>(100, 350, 50, 50), Centred(400, 250)},
    };
    OpenScript();
    for (const Case& test : cases) {
        // The frame and the navigator's source must be in place before the window opens, because
        // the window takes its frame while opening.
        StoreFrame(mMarker, test.stored);
        OVScriptNoteWindow::SetNavigatorFrameSource([&test] { return test.navigator; });
        mNotes->OpenOmittedSceneWindow(mMarker);
        ASSERT_NE(OpenWindow(), nullptr);
        EXPECT_EQ(OpenWindow()->GetFrame(), test.expected)
            << test.stored.mX << "," << test.stored.mWidth;
        // Taking the window down stores the frame it had: start again.
        mNotes->CloseOmittedSceneWindow();
    }
}

TEST_F(OmittedSceneWindowTest, ASecondScenesWindowReplacesTheFirstAndCommitsIt)
{
    OpenScript();
    // The second scene omitted too.
    const std::int32_t second = mText->GetParagraphRange(mMarker).mEnd + 1;
    // The first omission has changed the text, so the scenes are rebuilt before the second one is
    // omitted.
    mScript->RebuildScenes();
    OVScene(mText, second).Omit();
    // The search starts at the second scene, past the first marker, which would otherwise be found
    // again.
    const std::int32_t secondMarker = MarkerAt(second);
    ASSERT_GT(secondMarker, mMarker);

    mNotes->EditOmittedSceneAt(OVTextPosition(mMarker));
    OMScriptNoteWindow* first = OpenWindow();
    ASSERT_NE(first, nullptr);
    first->GetText()->ReplaceText("One. ", OVRangeSpec(0, 0), false, false);
    // Becomes null by itself if replacing the window deletes its controller, so the last check can
    // accept a deleted window as well as a hidden one.
    QPointer<OMScriptNoteWindowController> firstController = first->GetController();

    mNotes->EditOmittedSceneAt(OVTextPosition(secondMarker));

    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_NE(OpenWindow(), first);
    // A reverse search limited to position 0 finds the heading only if the text starts with it.
    EXPECT_EQ(TextOf(*OpenWindow()->GetText()).rfind("EXT. YARD - NIGHT\r", 0), 0U);
    // The first window's edit has to reach its own marker's object although the window was never
    // closed by hand.
    EXPECT_EQ(TextOf(*StoredAt(*mText, mMarker).GetQuireText()).substr(0, 5), "One. ");
    EXPECT_TRUE(firstController.isNull() || !firstController->isVisible());
}

// Covers two edges of a window's life: a scene without any text to take a font from, and a marker
// removed while its window is open, which leaves the edit no place to go.
TEST_F(OmittedSceneWindowTest, AnEmptySceneTakesTheDefaultFontAndAGoneObjectTakesNothing)
{
    OpenScript();
    OVEmbeddedOmittedScene stored = StoredAt(*mText, mMarker);
    stored.GetQuireText()->RemoveText(OVDocumentRangeSpec());
    // The emptied text has to be saved into the handle, since opening the window reads the object
    // from the text again.
    stored.SaveToHandle(stored);

    mNotes->OpenOmittedSceneWindow(mMarker);

    ASSERT_NE(OpenWindow(), nullptr);
    // The application's default font (the program's is "Courier Orvane").
    ASSERT_NE(OVApp::GetApp(), nullptr);
    EXPECT_EQ(OpenWindow()->GetText()->GetFontDesc(OVRangeSpec(0, 0)).GetFont(),
              OVApp::GetApp()->GetDefaultFontName());

    // The marker leaves the text while its window is open: closing the
    // window changes nothing in the text.
    const std::string before = mText->GetText(OVDocumentRangeSpec(), false, false);
    // Gives the window an edit to commit, so that closing it has something that could be written
    // to the wrong place.
    OpenWindow()->GetText()->ReplaceText("Lost.", OVRangeSpec(0, 0), false, false);
    // Calls the base class's version by name, so the marker's two characters go without whatever
    // the script text's own removal would do.
    mText->OVQuireText::RemoveText(OVRangeSpec(mMarker, mMarker + 2));
    // The text without the marker is what must survive the close, not the text from before the
    // removal.
    const std::string without = mText->GetText(OVDocumentRangeSpec(), false, false);
    mNotes->CloseOmittedSceneWindow();
    EXPECT_EQ(mNotes->GetOmittedSceneWindow(), nullptr);
    EXPECT_EQ(mText->GetText(OVDocumentRangeSpec(), false, false), without);
    // Shows that the removal took place; without it, the comparison above could pass with the
    // marker still there.
    EXPECT_NE(without, before);
}

// The stored data is read before the open window is given up: if reading fails, the earlier window
// stays as it is.
TEST_F(OmittedSceneWindowTest, DataThatDoesNotReadOpensNothingAndKeepsTheOpenWindow)
{
    OpenScript();
    mNotes->OpenOmittedSceneWindow(mMarker);
    OMScriptNoteWindow* open = OpenWindow();
    ASSERT_NE(open, nullptr);
    // A second marker whose data block holds a length larger than itself.
    OVEmbeddedOmittedScene broken;
    const std::int32_t end = mText->GetTextLength();
    mText->InsertEmbeddedRef(broken, OVTextPosition(end), false);
    // Read back from the text because the bytes to change are those of the inserted object, not of
    // the local one.
    const OVEmbeddedRef inserted = mText->GetEmbeddedRefAt(OVTextPosition(end));
    ASSERT_EQ(inserted.GetType(), OVEmbeddedRef::kOmittedScene);
    {
        // The record holds a reference to a separate data block, so the record is locked first to
        // reach that reference, then the block itself.
        auto* record = static_cast<quire_embed_record*>(quire_lock_memory(inserted.GetHandle()));
        auto* bytes = static_cast<unsigned char*>(
            quire_lock_memory(reinterpret_cast<quire_memory_ref>(record->data)));
        // Everything after the type (at 20, after the stream's head and the
        // object's frame) made 0x7F: the framed text claims more bytes
        // than there are.
        const auto size = static_cast<std::int32_t>(record->data_size);
        // There must be data after the first 24 bytes, or the loop would change nothing and the
        // object would still read.
        ASSERT_GT(size, 24);
        // The first 24 bytes stay, so the object is still recognised as an omitted scene and fails
        // only at its text. Four bytes of 0x7F read as a length of 2139062143 in either byte
        // order.
        for (std::int32_t at = 24; at < size; ++at)
            bytes[at] = 0x7F;
        // Both locks are released, the block before the record that refers to it, so the note
        // manager finds the memory as it would in use.
        quire_unlock_memory(reinterpret_cast<quire_memory_ref>(record->data));
        quire_unlock_memory(inserted.GetHandle());
    }

    mNotes->OpenOmittedSceneWindow(end);

    EXPECT_EQ(OpenWindow(), open);
    // A place without an omitted scene opens nothing either.
    mNotes->OpenOmittedSceneWindow(0);
    // The pointer is the same as before, so neither call closed the window or put another in its
    // place.
    EXPECT_EQ(OpenWindow(), open);
}

// A command that the window does not handle could pass on to the script's document. The document's
// file commands have to stop at the window instead, both when the menu is checked and when an item
// is carried out.
TEST_F(OmittedSceneWindowTest, TheDocumentsFileCommandsStopDisabledInTheWindow)
{
    OpenScript();
    mNotes->OpenOmittedSceneWindow(mMarker);
    ASSERT_NE(OpenWindow(), nullptr);
    OMScriptNoteWindowController& controller = *OpenWindow()->GetController();
    // Makes the document dirty so that a save or a revert would show: either would be expected to
    // clear the flag.
    mDocument->SetDirty(true);
    int panels = 0;
    // Stands in for the file dialog, which would wait for a user; it counts the requests and
    // answers false, as for a cancelled panel.
    OMSavePanel::SetRunnerForTests([&panels](QFileDialog&) {
        ++panels;
        return false;
    });
    const std::vector<std::pair<int, const char*>> items{
        {5, "saveDocument:"},          {6, "saveDocumentAs:"},       {0, "backup:"},
        {7, "revertDocumentToSaved:"}, {0, "saveDocumentTo:"},       {0, "saveAsPDF:"},
        {9, "printDocument:"},         {0, "printPreviewDialogue:"}, {0, "registerScript:"}};
    for (const auto& [id, action] : items) {
        QAction item;
        item.setData(id);
        SetMenuItemAction(item, action);
        // The item is carried out even though it is disabled, to show that the command does
        // nothing when it arrives by a way that skips the menu check.
        EXPECT_FALSE(ValidateMenuItem(item, &controller)) << action;
        PerformMenuItem(item, &controller);
    }
    // Nothing was saved, reverted or printed.
    OMSavePanel::SetRunnerForTests(nullptr);
    // Asked after the whole list has run, so one panel opened by a single command is enough to
    // fail.
    EXPECT_EQ(panels, 0);
    EXPECT_TRUE(mDocument->IsDirty());
    EXPECT_NE(OpenWindow(), nullptr);
}
