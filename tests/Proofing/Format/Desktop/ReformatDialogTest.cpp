/*
 * Drives the reformat dialog's logic over a script's text with no dialog window, through a small
 * subclass that supplies the display to work on. StartAt builds the script, puts the caret into a
 * paragraph and starts a fresh dialog there. The tests then step, apply elements or delete, and
 * read the outcome back from the display's selection, the text's element types and the undo count.
 * Start has to come before any stepping, since the caret it is given decides the current
 * paragraph, and the selection then shows which one that is.
 */
#include "FormatAssistantTestSupport.h"
#include "OVElementList.h"
#include "OVReformatDialog.h"
#include "OVUsageEvent.h"

#include <gtest/gtest.h>

// The walk over the test window's pane.
class ReformatOverPane : public OVReformatDialog
{
public:
    explicit ReformatOverPane(OVTextDisplay* display) : mDisplay(display) {}
    // No window stands behind this dialog, so the frame is just a value-initialised rectangle.
    OVGenericRect<int> GetFrame() override { return {}; }
    OVTextDisplay* GetTextDisplay() override { return mDisplay; }

    // Borrowed, not owned: the display has to outlive the dialog.
    OVTextDisplay* mDisplay;
};

class ReformatDialogTest : public FormatAssistantScriptTest
{
protected:
    // Four paragraphs, the caret so far into the paragraph given.
    ReformatOverPane& StartAt(std::size_t paragraph, int into = 0)
    {
        // The empty third paragraph is there for the case where only a return can be selected.
        BuildScript({{kFAAction, "JOHN"},
                     {kFAAction, "Hello there."},
                     {kFAAction, ""},
                     {kFAAction, "He goes."}});
        const int caret = Start(paragraph) + into;
        Select(caret, caret);
        // Each call replaces the previous dialog, so no current paragraph carries over from an
        // earlier start.
        mReformat = std::make_unique<ReformatOverPane>(&Display());
        mReformat->Start(caret);
        return *mReformat;
    }
    OVGenericRange<int> Shown(std::size_t paragraph) const { return Paragraph(paragraph, false); }
    int TypeOf(std::size_t paragraph) const
    {
        return Text().GetElementTypeAt(OVTextPosition(Start(paragraph)));
    }
    // The live list, not a copy, so it grows as a test goes on.
    std::vector<std::string>& Messages() { return mDialogs.Factory().mMessages; }

    std::unique_ptr<ReformatOverPane> mReformat;
};

TEST_F(ReformatDialogTest, StartSelectsTheCaretsParagraphWithoutItsReturn)
{
    // The recorder has to exist before StartAt, because the one event expected is sent while the
    // dialog starts.
    FormatAssistantUsageRecorder usage;
    StartAt(1, 3);
    EXPECT_EQ(Selection(), Shown(1));
    EXPECT_EQ(mReformat->GetParagraph(), Paragraph(1, true));
    EXPECT_EQ(usage.mEvents, std::vector<std::string>{"Reformat"});

    // An empty paragraph shows as its return.
    mReformat->GoNext();
    EXPECT_EQ(Selection(), OVGenericRange<int>(Start(2), Start(2) + 1));
    // An empty last paragraph after a final break shows nothing.
    Build({{kFAAction, "One."}});
    const int length = Text().GetTextLength();
    // The caret stands at the text's end, where no return follows that could be selected, so the
    // range is empty.
    mReformat->Start(length);
    EXPECT_EQ(Selection(), OVGenericRange<int>(length, length));
}

TEST_F(ReformatDialogTest, NextAndBackStepThroughTheParagraphsAndWrapAtTheEnd)
{
    StartAt(0);
    // Stepping is lopsided: back from the first paragraph stays there, while next from the last
    // goes round to the first.
    mReformat->GoPrevious();
    EXPECT_EQ(Selection(), Shown(0));
    mReformat->GoNext();
    mReformat->GoNext();
    mReformat->GoNext();
    EXPECT_EQ(Selection(), Shown(3));
    EXPECT_TRUE(Messages().empty());
    mReformat->GoPrevious();
    EXPECT_EQ(Selection(), OVGenericRange<int>(Start(2), Start(2) + 1));
    mReformat->GoNext();
    // Past the last paragraph: the message, then the first paragraph.
    mReformat->GoNext();
    EXPECT_EQ(Messages(), std::vector<std::string>{Main(kOrvaneReformatEndOfScriptStr)});
    EXPECT_EQ(Selection(), Shown(0));
}

TEST_F(ReformatDialogTest, AnElementAppliesAsOneStepAndMovesOn)
{
    StartAt(0);
    OVElementList& elements = *Text().GetElementList();
    const int character = elements.IndexOfType(OVElement::kCharacterType);
    const int dialogue = elements.IndexOfType(OVElement::kDialogueType);
    ASSERT_GE(character, 0);
    mReformat->ApplyElementAndAdvance(character);
    EXPECT_EQ(TypeOf(0), OVElement::kCharacterType);
    EXPECT_EQ(Selection(), Shown(1));
    EXPECT_EQ(Display().GetUndoMgr()->GetUndoCount(), 1);
    mReformat->ApplyElementAndAdvance(dialogue);
    EXPECT_EQ(TypeOf(1), OVElement::kDialogueType);
    mReformat->GoNext();
    // On the last paragraph: applied, told, back to the first.
    mReformat->ApplyElementAndAdvance(dialogue);
    EXPECT_EQ(TypeOf(3), OVElement::kDialogueType);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Selection(), Shown(0));
    // Three elements were applied, so three steps are on the stack. This takes off the last and
    // leaves two, the count the final check expects.
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(TypeOf(3), OVElement::kActionType);
    // An index past the list changes nothing.
    mReformat->ApplyElement(static_cast<int>(elements.GetElements().size()));
    EXPECT_EQ(Display().GetUndoMgr()->GetUndoCount(), 2);
}

TEST_F(ReformatDialogTest, DeleteRemovesTheParagraphAndShowsTheOneThatFollowed)
{
    StartAt(1);
    mReformat->DeleteCurrent();
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"JOHN", "", "He goes."}));
    // The empty paragraph moved up from index 2 to index 1 and is now current, shown by its
    // return.
    EXPECT_EQ(Selection(), OVGenericRange<int>(Start(1), Start(1) + 1));
    EXPECT_EQ(Display().GetUndoMgr()->GetUndoCount(), 1);
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"JOHN", "Hello there.", "", "He goes."}));
}

TEST_F(ReformatDialogTest, ButtonTitlesJoinShortcutAndName)
{
    OVElementList& elements = *Text().GetElementList();
    // Should the lookup give a negative index, the cast makes it huge and at() throws instead of
    // reading outside the list.
    const OVElement& action = elements.GetElements().at(
        static_cast<std::size_t>(elements.IndexOfType(OVElement::kActionType)));
    EXPECT_EQ(OVReformatDialog::GetButtonTitle(action),
              "[" + action.GetShortcut() + "]" + action.GetDisplayName());
}
