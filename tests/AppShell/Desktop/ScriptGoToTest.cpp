/*
 * Opens real script windows on the launched application and runs their commands through the Script
 * menu and the toolbar's segments, then compares the resulting selection with ranges computed from
 * the script's paragraphs. Menu items and segments are both found by an integer id, and several
 * ids, such as 2300, 2302 and 2205, serve both. A test opens a script, places the caret, queues
 * the text for an input dialog if the command will ask for one, and only then chooses the command.
 * Beeps are counted in the fixture, so a command that finds nothing to go to shows up as a higher
 * count.
 */
#include "LaunchedProgramTestSupport.h"
#include "OMAppDelegate.h"
#include "OMBookmarkCtrlToolbarItem.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMDocumentWindow.h"
#include "OMMainMenuBar.h"
#include "OMOrvaneApp.h"
#include "OMQuireTextView.h"
#include "OMRevisionsCtrlToolbarItem.h"
#include "OMScriptToolbar.h"
#include "OMSegmentedControl.h"
#include "OMUserLiason.h"
#include "OVEditBookmarksDialog.h"
#include "OVEditBookmarksDialogFactory.h"
#include "OVMoreContinuedDialog.h"
#include "OVMoreContinuedDialogFactory.h"
#include "OVParagraphRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVUserLiason.h"
#include "ScriptPaneActions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Real script windows on the launched application, driven through the
// Script menu and the toolbar's bookmark and revision controls.
class ScriptGoToTest : public LaunchedProgramTest
{
protected:
    ScriptGoToTest()
    {
        // The callback captures this fixture, so the instance must not outlive it; the destructor
        // installs a plain one in its place.
        OVUserLiason::SetInstance(new OMUserLiason([this] { ++mBeeps; }));
    }
    // Without this replacement, a beep after the test would increment a counter in a destroyed
    // fixture.
    ~ScriptGoToTest() override { OVUserLiason::SetInstance(new OMUserLiason()); }

    // A new script in front, its text the paragraphs, the caret at the top
    // of its text view, which has the focus.
    OMNSDocument* OpenScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        // A null document is passed back to the caller, which is why the tests assert on the
        // result before using it.
        OMNSDocument* document = OMNSDocument::DocumentWithBlankScriptDoc(true);
        if (!document)
            return nullptr;
        // An empty list leaves the blank document's text as it was created, which is how the menu
        // test gets a script of length 0.
        if (!paragraphs.empty())
            SetParagraphs(*ScriptOf(document), paragraphs);
        QWidget* window = document->GetWindowWidget();
        window->show();
        QApplication::setActiveWindow(window);
        WindowOf(document)->PostActivated();
        Settle();
        // Focus is given only after the activation has settled, and the second Settle lets the
        // focus change finish before the caret is placed. Without a text view the focus step is
        // skipped, but the caret is still set through the display.
        if (OMQuireTextView* view = TextViewOf(document))
            view->setFocus();
        Settle();
        PutCaret(document, 0);
        return document;
    }

    static void PutCaret(OMNSDocument* document, std::int32_t offset)
    {
        // A range whose start and end are equal is a caret, so nothing is selected.
        DisplayOf(document).SetSelection(OVRangeSpec(offset, offset), false);
    }
    static OVGenericRange<int> SelectionOf(OMNSDocument* document)
    {
        return DisplayOf(document).GetSelection();
    }
    // Walks from offset 0, taking each paragraph's end as the next one's start, then returns the
    // range with its return character. In kGoToScript the first heading has 16 characters, so with
    // a one-character return paragraph 1 starts at 17. The index is zero-based and not checked
    // against the number of paragraphs.
    static OVGenericRange<int> ParagraphOf(OMNSDocument* document, int index)
    {
        OVSPText& text = *ScriptOf(document)->GetText();
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = text.GetParagraphRange(start).mEnd;
        return text.GetRange(
            OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(start, start)));
    }
    // Looks the bookmark up at the paragraph's start, wherever in the paragraph the caret stood
    // when it was added.
    static std::string BookmarkOf(OMNSDocument* document, int paragraph)
    {
        return ScriptOf(document)->GetText()->GetTextData().mSceneNumberMgr.GetNumberString(
            OVSceneNumberMgr::kBookmark, OVTextPosition(ParagraphOf(document, paragraph).mStart));
    }

    // Matches the title exactly and skips bar entries that have no menu; null when no such menu is
    // found.
    static QMenu* ScriptMenuOf(OMNSDocument* document)
    {
        QMenuBar* bar = OMMainMenuBar::FindIn(document->GetWindowWidget());
        for (QAction* top : bar->actions())
            if (top->menu() && top->text() == "Script")
                return top->menu();
        return nullptr;
    }
    // The Script menu's item of the id, validated as when the menu opens.
    static QAction* ScriptItem(OMNSDocument* document, int id)
    {
        QMenu* menu = ScriptMenuOf(document);
        if (!menu)
            return nullptr;
        // Emitting the signal runs the validation connected to the menu without showing it.
        // Without it, the item would still carry the state of an earlier validation.
        emit menu->aboutToShow();
        // Only the menu's own items are searched, not submenus. An item without data reads as 0
        // and so matches none of the ids used here.
        for (QAction* item : menu->actions())
            if (item->data().toInt() == id)
                return item;
        return nullptr;
    }
    // Chooses the item as a writer does; false when it was disabled.
    static bool Choose(OMNSDocument* document, int id)
    {
        QAction* item = ScriptItem(document, id);
        // A missing item and a disabled one both give false; a test that must tell them apart
        // calls ScriptItem itself.
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        Settle();
        return true;
    }
    // Appends a confirmed answer to the dialog factory's queue. It has to be called before the
    // command that opens the dialog, since Choose and ClickSegment run the command before they
    // return.
    void AnswerInput(const std::string& text)
    {
        OVInputDialogResult answer;
        answer.mStatus = OVInputDialogResult::kConfirmed;
        answer.mText = text;
        mDialogs.Factory().mInputAnswers.push_back(answer);
    }

    // Clicks the segment of the toolbar control that carries the id;
    // false when the control or the segment was disabled.
    static bool ClickSegment(OMSegmentedControl& control, int id)
    {
        // A negative index means that no segment carries the id, and GetSegment is then not
        // called. Unlike Choose, this method validates nothing, so a test calls the toolbar's
        // Validate first when the selection has changed what should be enabled.
        const int index = control.IndexOfTag(id);
        QToolButton* segment = index < 0 ? nullptr : control.GetSegment(index);
        if (!segment || !control.isEnabled() || !segment->isEnabled())
            return false;
        QTest::mouseClick(segment, Qt::LeftButton);
        Settle();
        return true;
    }
    static OMScriptToolbar& ToolbarOf(OMNSDocument* document)
    {
        return *OMScriptToolbar::FindIn(document->GetWindowWidget());
    }

    // Counts over the whole test and is not reset between steps, so expectations are running
    // totals.
    int mBeeps = 0;
};

namespace {

// Paragraphs are numbered 0 to 7, with scene headings at 0 and 4, so the second scene runs to the
// end of the text. The tests rely on the exact wording for offsets: "city" starts 22 characters
// into paragraph 5 and "DAWN" 12 into paragraph 4. Changing a line here means recounting them.
const std::vector<std::pair<int, std::string>> kGoToScript{
    {OVElement::kSceneHeadingType, "INT. LAB - NIGHT"},
    {OVElement::kActionType, "Rain on the windows."},
    {OVElement::kCharacterType, "MARA"},
    {OVElement::kDialogueType, "We start over."},
    {OVElement::kSceneHeadingType, "EXT. ROOF - DAWN"},
    {OVElement::kActionType, "She looks down at the city."},
    {OVElement::kActionType, "A siren far away."},
    {OVElement::kActionType, "Morning comes."},
};

} // namespace

// ---- The probe ----

class ScriptGoToProbe : public ScriptGoToTest
{
};

// Paragraphs 2, 4 and 6 bookmarked from the Script menu; from the top, Next
// Bookmark selects them in turn and the fourth beeps. A word marked revised
// from the toolbar is what Next Revision selects from the top.
TEST_F(ScriptGoToProbe, BookmarksFromTheScriptMenuAndTheNextRevision)
{
    OMNSDocument* document = OpenScript(kGoToScript);
    ASSERT_NE(document, nullptr);
    for (const int paragraph : {2, 4, 6}) {
        // One character past the start, so the check at the paragraph's start also shows that the
        // bookmark belongs to the paragraph and not to the caret's offset.
        PutCaret(document, ParagraphOf(document, paragraph).mStart + 1);
        AnswerInput("Mark " + std::to_string(paragraph));
        ASSERT_TRUE(Choose(document, 2300)) << paragraph;
    }
    EXPECT_EQ(BookmarkOf(document, 4), "Mark 4");

    PutCaret(document, 0);
    // Each step starts from the selection the previous one left, so the caret is not moved inside
    // the loop.
    for (const int paragraph : {2, 4, 6}) {
        ASSERT_TRUE(Choose(document, 2302));
        EXPECT_EQ(SelectionOf(document), ParagraphOf(document, paragraph)) << paragraph;
    }
    EXPECT_EQ(mBeeps, 0);
    // The item stays enabled with no bookmark ahead, so Choose still succeeds. The command beeps,
    // does not wrap round to paragraph 2, and leaves paragraph 6 selected.
    ASSERT_TRUE(Choose(document, 2302));
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(SelectionOf(document), ParagraphOf(document, 6));

    // "city" in paragraph 5, revised from the toolbar.
    const std::int32_t city = ParagraphOf(document, 5).mStart + 22;
    DisplayOf(document).SetSelection(OVRangeSpec(city, city + 4), false);
    // The selection has just changed from a paragraph to a word, and ClickSegment refuses a
    // segment still disabled from before.
    ToolbarOf(document).Validate();
    ASSERT_TRUE(ClickSegment(*ToolbarOf(document).GetRevisionsItem()->GetSegmentedControl(), 2200));
    PutCaret(document, 0);
    ASSERT_TRUE(Choose(document, 2205));
    EXPECT_EQ(SelectionOf(document), OVGenericRange<int>(city, city + 4));
}

// ---- The Script menu ----

namespace {

// Factories of the two dialogs the Script menu opens; their dialogs are never
// run here.
class StubEditBookmarksFactory : public OVEditBookmarksDialogFactory
{
public:
    // An empty pointer is enough, because the test only needs a factory to be installed when the
    // menu is validated.
    std::unique_ptr<OVEditBookmarksDialog> CreateDialog(OVTextDisplay*) override { return {}; }
};

class StubMoreContinuedFactory : public OVMoreContinuedDialogFactory
{
public:
    std::unique_ptr<OVMoreContinuedDialog> CreateDialog(OVScript&) override { return {}; }
};

// The two factories installed for a scope.
struct StDialogFactoriesInstalled
{
    StDialogFactoriesInstalled()
    {
        OVEditBookmarksDialogFactory::SetInstance(new StubEditBookmarksFactory);
        OVMoreContinuedDialogFactory::SetInstance(new StubMoreContinuedFactory);
    }
    // Leaves both instances null again, which ItemsWhoseDialogIsNotInstalledAreDisabled asserts
    // before it begins.
    ~StDialogFactoriesInstalled()
    {
        OVEditBookmarksDialogFactory::DeleteInstance();
        OVMoreContinuedDialogFactory::DeleteInstance();
    }
};

} // namespace

TEST_F(ScriptGoToTest, TheScriptMenuIsValidatedByTheScriptPane)
{
    // Must be in place before the first validation and last through the final one; without the
    // factories 1206 and 2301 are disabled in any script.
    const StDialogFactoriesInstalled dialogs;
    const std::vector<int> ids{1101, 1206, 2300, 2301, 2302, 2303, 2205, 2206};
    const auto enabled = [&](OMNSDocument* document) {
        std::map<int, bool> states;
        for (const int id : ids) {
            QAction* item = ScriptItem(document, id);
            // A missing item counts as disabled. The first pass over the full script expects all
            // ids enabled, so it also proves that the items exist there.
            states[id] = item && item->isEnabled();
        }
        return states;
    };
    OMNSDocument* full = OpenScript(kGoToScript);
    ASSERT_NE(full, nullptr);
    for (const auto& [id, on] : enabled(full))
        EXPECT_TRUE(on) << id;

    OMNSDocument* empty = OpenScript({});
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(ScriptOf(empty)->GetText()->GetTextLength(), 0);
    std::map<int, bool> states = enabled(empty);
    EXPECT_FALSE(states[1101]) << "Select Scene in an empty script";
    EXPECT_TRUE(states[1206]);

    ScriptOf(full)->GetText()->SetReadOnly(true);
    // The empty script was opened last and is in front, so the full one has to be activated again
    // before its menu is validated.
    QApplication::setActiveWindow(full->GetWindowWidget());
    WindowOf(full)->PostActivated();
    Settle();
    states = enabled(full);
    EXPECT_FALSE(states[1101]) << "Select Scene in a secure script";
    EXPECT_FALSE(states[1206]) << "MORE and CONT'D in a secure script";
    // Going to bookmarks and revisions, and the bookmark items 2300 and 2301, remain available in
    // a read-only text.
    for (const int id : {2300, 2301, 2302, 2303, 2205, 2206})
        EXPECT_TRUE(states[id]) << id;
    ScriptOf(full)->GetText()->SetReadOnly(false);
}

TEST_F(ScriptGoToTest, ItemsWhoseDialogIsNotInstalledAreDisabled)
{
    // Without the dialogs the items would do nothing.
    OMNSDocument* document = OpenScript(kGoToScript);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(OVEditBookmarksDialogFactory::Instance(), nullptr);
    ASSERT_EQ(OVMoreContinuedDialogFactory::Instance(), nullptr);
    for (const int id : {1206, 2301}) {
        QAction* item = ScriptItem(document, id);
        // Asserted separately, so that a missing item is not mistaken for a disabled one.
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->isEnabled()) << id;
    }
    // A control case: an item that needs no dialog is enabled, so the two above are not off merely
    // because the whole menu is.
    QAction* next = ScriptItem(document, 2302);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(ScriptGoToTest, SelectSceneAndPreviousBookmarkFromTheMenu)
{
    OMNSDocument* document = OpenScript(kGoToScript);
    ASSERT_NE(document, nullptr);
    // The caret is inside the second scene, whose heading is paragraph 4. No heading follows, so
    // the scene's range must end at the text's length.
    PutCaret(document, ParagraphOf(document, 5).mStart + 3);
    ASSERT_TRUE(Choose(document, 1101));
    EXPECT_EQ(SelectionOf(document),
              OVGenericRange<int>(ParagraphOf(document, 4).mStart,
                                  ScriptOf(document)->GetText()->GetTextLength()));

    // Set directly in the manager, so no dialog answer has to be queued.
    ScriptOf(document)->GetText()->GetTextData().mSceneNumberMgr.SetNumberString(
        OVSceneNumberMgr::kBookmark, "Top", OVTextPosition(0));
    PutCaret(document, ParagraphOf(document, 3).mStart);
    ASSERT_TRUE(Choose(document, 2303));
    EXPECT_EQ(SelectionOf(document), ParagraphOf(document, 0));
    // The selection now starts at offset 0, so the search has nowhere to go; the command still
    // runs and beeps.
    ASSERT_TRUE(Choose(document, 2303));
    EXPECT_EQ(mBeeps, 1) << "the first paragraph's bookmark has none before it";
}

// ---- The toolbar ----

TEST_F(ScriptGoToTest, TheBookmarkSegmentsAddGoBackAndGoOn)
{
    OMNSDocument* document = OpenScript(kGoToScript);
    ASSERT_NE(document, nullptr);
    OMSegmentedControl& control = *ToolbarOf(document).GetBookmarkCtrlItem()->GetSegmentedControl();
    for (const int paragraph : {1, 3}) {
        PutCaret(document, ParagraphOf(document, paragraph).mStart);
        AnswerInput("Segment " + std::to_string(paragraph));
        ToolbarOf(document).Validate();
        ASSERT_TRUE(ClickSegment(control, 2300)) << paragraph;
    }
    EXPECT_EQ(BookmarkOf(document, 1), "Segment 1");
    EXPECT_EQ(BookmarkOf(document, 3), "Segment 3");
    PutCaret(document, 0);
    ToolbarOf(document).Validate();
    ASSERT_TRUE(ClickSegment(control, 2302));
    EXPECT_EQ(SelectionOf(document), ParagraphOf(document, 1));
    ASSERT_TRUE(ClickSegment(control, 2302));
    EXPECT_EQ(SelectionOf(document), ParagraphOf(document, 3));
    // From paragraph 3 the step back reaches paragraph 1: the bookmark of the selected paragraph
    // itself does not count as the previous one.
    ASSERT_TRUE(ClickSegment(control, 2303));
    EXPECT_EQ(SelectionOf(document), ParagraphOf(document, 1));

    // 2301 has no meaning for the segments: nothing happens.
    QAction editBookmarks;
    editBookmarks.setData(2301);
    SetMenuItemAction(editBookmarks, kBookmarkSegmentAction);
    // The action is built by hand to send the segment command an id directly. The call reports
    // true although the selection, the dialogs and the beeps stay as they were.
    EXPECT_TRUE(PerformMenuItem(editBookmarks, document->GetWindowWidget()));
    EXPECT_EQ(SelectionOf(document), ParagraphOf(document, 1));
    // The two dialogs are those of the two bookmarks added at the start, so 2301 opened none.
    EXPECT_EQ(mDialogs.Factory().mInputDialogs.size(), 2u);
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(ScriptGoToTest, TheRevisionSegmentsMarkClearAndStep)
{
    OMNSDocument* document = OpenScript(kGoToScript);
    ASSERT_NE(document, nullptr);
    OVSPText& text = *ScriptOf(document)->GetText();
    // Text marked as revised carries the active revision's id as its custom style, and 0 once the
    // mark is cleared; the style checks below compare with these.
    const std::int32_t active = text.GetTextData().mRevisionMgr.GetActiveRevision().GetID();
    OMSegmentedControl& control = *ToolbarOf(document).GetRevisionsItem()->GetSegmentedControl();
    // The ranges cover "Rain", characters 0 to 4 of paragraph 1, and "DAWN", characters 12 to 16
    // of paragraph 4. The ends are exclusive.
    const OVGenericRange<int> rain = {ParagraphOf(document, 1).mStart,
                                      ParagraphOf(document, 1).mStart + 4};
    const OVGenericRange<int> dawn = {ParagraphOf(document, 4).mStart + 12,
                                      ParagraphOf(document, 4).mStart + 16};
    for (const OVGenericRange<int>& word : {rain, dawn}) {
        DisplayOf(document).SetSelection(OVRangeSpec(word), false);
        ToolbarOf(document).Validate();
        ASSERT_TRUE(ClickSegment(control, 2200));
    }
    bool valid = false;
    EXPECT_EQ(text.GetExamine().GetCustomStyle(OVRangeSpec(rain), valid), active);

    PutCaret(document, 0);
    ASSERT_TRUE(ClickSegment(control, 2205));
    EXPECT_EQ(SelectionOf(document), rain);
    ASSERT_TRUE(ClickSegment(control, 2205));
    EXPECT_EQ(SelectionOf(document), dawn);
    // Besides testing the step back, this leaves the first word selected, and that selection is
    // what 2201 then clears.
    ASSERT_TRUE(ClickSegment(control, 2206));
    EXPECT_EQ(SelectionOf(document), rain);

    // Clearing the first word leaves only the second to step to.
    ASSERT_TRUE(ClickSegment(control, 2201));
    EXPECT_EQ(text.GetExamine().GetCustomStyle(OVRangeSpec(rain), valid), 0);
    // Starting again from the top, the step passes over the cleared word and lands on the second.
    PutCaret(document, 0);
    ASSERT_TRUE(ClickSegment(control, 2205));
    EXPECT_EQ(SelectionOf(document), dawn);
    // Each step had a revision to reach, so none of them beeped.
    EXPECT_EQ(mBeeps, 0);
}
