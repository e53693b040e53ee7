/*
 * Drives the text command handler through its changes, its dialogs and its menu-item rules, on a
 * real text with an undo history. A typical test fills the text, selects a range, runs a command,
 * and then reads back the styles or paragraph values, the undo history and the log of
 * notifications. Menu rules run against a recording item, where -1 marks a state the rule left
 * alone. Dialog tests install a shared factory that answers in the user's place and must be taken
 * out again before the next test.
 */
#include "OVQuireCmdHandler.h"

#include "CommandTestSupport.h"
#include "OVClipboard.h"
#include "OVCommonDialogFactory.h"
#include "OVCoreStrings.h"
#include "OVFontDesc.h"
#include "OVMemObject.h"
#include "OVParagraphDesc.h"
#include "OVStringResourceMgr.h"
#include "OVTextScrapType.h"
#include "StFakeClipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class OVQuireCmdHandlerTest : public CommandTest
{
protected:
    // Built anew on each call from the raw pointer, so a test may replace mText between calls
    // without a handler being left on the old text. Whatever carries over from one command to the
    // next is therefore held by the text.
    OVQuireCmdHandler Handler() { return OVQuireCmdHandler(mText.get()); }
    // Runs one menu rule on a new item and returns what the item was told. The item writes into
    // the local state by reference, and state is declared first so that it outlives the item.
    ItemState Validate(int tag, const std::function<void(OVCommandUIObject&)>& rule)
    {
        ItemState state;
        state.mTag = tag;
        OVCommandUIObject item(new RecordingItem(state));
        rule(item);
        return state;
    }
    // A single offset picks the paragraph that holds it: in "one\rtwo\rthree", 4 reads the second
    // paragraph and 8 the third.
    OVParagraphDesc Paragraph(int offset) const
    {
        return mText->GetParagraphSpec(OVRangeSpec(offset));
    }
    // Installs a dialog factory that keeps the filters' limits.
    struct StDialogs
    {
        // mLog is declared before mFactory, so it already exists when the factory is built on it.
        StDialogs() : mFactory(new FilterKeepingDialogFactory(mLog))
        {
            OVDialogFactory::SetInstance(mFactory);
        }
        // Runs before the members are destroyed, so the factory goes while its log still exists.
        // It also runs when a failed ASSERT leaves the test early, which keeps the factory out of
        // later tests.
        ~StDialogs() { OVDialogFactory::DeleteInstance(); }
        OVFakeProgressLog mLog;
        // Kept only to queue answers and read what was asked; DeleteInstance ends its life, so it
        // must not be used after that.
        FilterKeepingDialogFactory* mFactory;
    };
    // The answer of a user who typed the text and confirmed. It has to be queued before the
    // command runs, because the command opens the dialog and applies the result before it returns.
    static OVInputDialogResult Confirmed(const std::string& text)
    {
        OVInputDialogResult answer;
        answer.mStatus = OVInputDialogResult::kConfirmed;
        answer.mText = text;
        return answer;
    }
};

// ---- Usage events and undo steps ----

struct TrackedChange
{
    const char* mLabel;
    std::function<void(OVQuireCmdHandler&)> mRun;
    std::string mEvent;
    // Shared by related changes: the style rows all expect 7, so the kind alone does not tell bold
    // from plain.
    int mUndoKind;
};

// Each row gets its own text and an empty history, so the counts belong to that row alone. After
// the change has been checked it is undone, and the text, fonts and paragraph values must equal
// those read before it.
TEST_F(OVQuireCmdHandlerTest, EachChangeReportsItsEventFirstAndIsOneUndoStepOfItsKind)
{
    const std::vector<TrackedChange> cases = {
        {"bold", [](OVQuireCmdHandler& h) { h.SetBold(); }, "Bold", 7},
        {"word underline", [](OVQuireCmdHandler& h) { h.SetStyle(256); }, "Word underline", 7},
        {"subscript", [](OVQuireCmdHandler& h) { h.SetStyle(8192); }, "Subcript", 7},
        {"all caps", [](OVQuireCmdHandler& h) { h.SetAllCaps(); }, "ALL CAPS", 7},
        {"plain", [](OVQuireCmdHandler& h) { h.SetStyle(0); }, "Plain Text", 7},
        {"size", [](OVQuireCmdHandler& h) { h.SetFontSize("18"); }, "Size", 6},
        {"toggle case", [](OVQuireCmdHandler& h) { h.ToggleCase(); }, "tOGGLE cASE", 21},
        {"centre", [](OVQuireCmdHandler& h) { h.SetAlignCenter(); }, "Alignment Center", 8},
        {"double", [](OVQuireCmdHandler& h) { h.SetSpacingDouble(); }, "Spacing 2", 9},
        {"loose", [](OVQuireCmdHandler& h) { h.SetLeadingLoose(); }, "Leading Loose", 10},
        {"very tight", [](OVQuireCmdHandler& h) { h.SetLeadingVeryTight(); }, "Leading Very Tight",
         10},
        {"space before 2", [](OVQuireCmdHandler& h) { h.SetSpaceBefore(2); }, "Space Before 2", 22},
        {"page break", [](OVQuireCmdHandler& h) { h.InsertPageBreak(); }, "Page Break", 19},
    };
    for (const TrackedChange& change : cases) {
        SCOPED_TRACE(change.mLabel);
        // The history has to be emptied before the old text is replaced, because its records live
        // in that text's engine memory.
        mUndo.Clear();
        mText = std::make_unique<OVQuireText>(&mUndo, nullptr);
        SetText(*mText, "one Two\rthree");
        // Italic on the first word gives the selection mixed styles, so undo has a difference to
        // bring back and the plain row has something to remove. The count of one step below relies
        // on this setup adding none.
        AddStyles(OVQuireCmdHandler::kItalic, 0, 3);
        Select(0, 7);
        const std::string before = Text(*mText);
        const OVFontDesc fontBefore = mText->GetFontDesc(OVRangeSpec(0, 7));
        const OVParagraphDesc parBefore = Paragraph(0);
        // Started after the setup, so that only what the change itself posts is logged.
        ChangeLog log(Sender());

        OVQuireCmdHandler handler(mText.get());
        change.mRun(handler);

        // One entry for the usage event and at least one for the change. With the event in front,
        // it must have been reported before the text changed.
        ASSERT_GE(log.mEntries.size(), 2u);
        EXPECT_EQ(log.mEntries.front(), "usage:" + change.mEvent);
        EXPECT_EQ(log.Usage().size(), 1u);
        EXPECT_EQ(mUndo.GetUndoCount(), 1);
        EXPECT_EQ(TopUndoKind(), change.mUndoKind);

        mUndo.Undo();
        EXPECT_EQ(Text(*mText), before);
        EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(0, 7)), fontBefore);
        EXPECT_EQ(Paragraph(0), parBefore);
    }
}

// Differs from centre alignment, which does report an event; the undo step has the same kind, 8.
TEST_F(OVQuireCmdHandlerTest, FullAlignmentChangesTheParagraphWithoutAnEvent)
{
    SetText(*mText, "one two");
    Select(0, 3);
    ChangeLog log(Sender());
    Handler().SetAlignFull();
    EXPECT_EQ(Paragraph(0).GetAlignment(), OVQuireCmdHandler::kAlignFull);
    EXPECT_TRUE(log.Usage().empty());
    EXPECT_EQ(TopUndoKind(), 8);
}

TEST_F(OVQuireCmdHandlerTest, ParagraphChangesPostTextChangedAfterTheChange)
{
    SetText(*mText, "one two");
    Select(0, 3);
    ChangeLog log(Sender());
    Handler().SetSpacingOneAndHalf();
    EXPECT_EQ(Paragraph(0).GetSpacing(), OVQuireCmdHandler::kSpacingOneAndHalf);
    ASSERT_FALSE(log.mEntries.empty());
    // Only the last place is fixed; the usage event and other notifications may come before it.
    EXPECT_EQ(log.mEntries.back(), kTextChangedNotification);
}

// ---- Styles ----

TEST_F(OVQuireCmdHandlerTest, BoldIsRemovedOnlyWhenTheCommonStylesHoldIt)
{
    SetText(*mText, "Hello world");
    AddStyles(OVQuireCmdHandler::kBold, 0, 5);
    Select(0, 11);
    Handler().SetBold(); // partly bold: not common, so added
    EXPECT_EQ(Styles(0, 11), OVQuireCmdHandler::kBold);
    // A valid bit means the style is the same across the range. Style bit 0 alone could also mean
    // mixed text, so the removal below is checked with both: valid 1 and style 0 mean that none of
    // the 11 characters is bold.
    EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(0, 11)).GetValidStyles() & 1, 1);

    Handler().SetBold(); // all bold now: removed
    EXPECT_EQ(Styles(0, 11) & OVQuireCmdHandler::kBold, 0);
    EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(0, 11)).GetValidStyles() & 1, 1);
}

TEST_F(OVQuireCmdHandlerTest, PlainClearsEveryStyle)
{
    SetText(*mText, "Hello world");
    // Two runs with different styles and a plain space between them, so no style is common to the
    // selection and clearing only common styles would leave these in place.
    AddStyles(1 | 2 | 4 | 0x8000, 0, 5);
    AddStyles(2048, 6, 11);
    Select(0, 11);
    Handler().SetStyle(0);
    const OVFontDesc desc = mText->GetFontDesc(OVRangeSpec(0, 11));
    EXPECT_EQ(desc.GetStyle(), 0);
    // With each style bit valid, the 0 above means no character has a style, rather than that the
    // styles are mixed.
    EXPECT_EQ(desc.GetValidStyles(), OVFontDesc::kAllStyles);
}

// The first 10000 characters decide; the rest of the selection follows.
TEST_F(OVQuireCmdHandlerTest, OnlyTheFirstTenThousandCharactersDecideTheStyleAndItsCheckMark)
{
    struct Case
    {
        int mSelectionLength;
        bool mCommonBold;
    };
    // 10000 bold characters then plain ones.
    for (const Case c : {Case{10001, true}, Case{10000, true}, Case{10002, true}}) {
        SCOPED_TRACE(c.mSelectionLength);
        mUndo.Clear();
        mText = std::make_unique<OVQuireText>(&mUndo, nullptr);
        SetText(*mText, std::string(10005, 'x'));
        AddStyles(OVQuireCmdHandler::kBold, 0, 10000);
        Select(0, c.mSelectionLength);
        // With 10001 selected, offsets 0 to 9999 are bold and offset 10000 is plain. The plain one
        // lies past the limit, so the item is still checked.
        const ItemState shown = Validate(402, [this](OVCommandUIObject& item) {
            Handler().UpdateStyle(item, OVQuireCmdHandler::kBold);
        });
        EXPECT_EQ(shown.mChecked, 1);
        // The toggle must judge by the same stretch of text as the check mark. If they differed, a
        // checked item could add bold instead of removing it.
        Handler().SetBold();
        EXPECT_EQ(Styles(0, c.mSelectionLength) & 1, 0);
    }
    // Exactly 10000 characters are read whole: the last plain one counts.
    SetText(*mText, std::string(10005, 'x'));
    // The plain character at offset 9999 is the 10000th and so within the limit. Bold is then not
    // common: the item is unchecked and SetBold adds it.
    AddStyles(OVQuireCmdHandler::kBold, 0, 9999);
    Select(0, 10000);
    const ItemState shown = Validate(402, [this](OVCommandUIObject& item) {
        Handler().UpdateStyle(item, OVQuireCmdHandler::kBold);
    });
    EXPECT_EQ(shown.mChecked, 0);
    Handler().SetBold();
    EXPECT_EQ(Styles(0, 10000) & 1, 1);
}

TEST_F(OVQuireCmdHandlerTest, StyleItemsOfAReadOnlyTextAreOnlyDisabled)
{
    SetText(*mText, "Hello");
    AddStyles(OVQuireCmdHandler::kBold, 0, 5);
    Select(0, 5);
    mText->SetReadOnly(true);
    const ItemState state = Validate(402, [this](OVCommandUIObject& item) {
        Handler().UpdateStyle(item, OVQuireCmdHandler::kBold);
    });
    EXPECT_EQ(state.mEnabled, 0);
    // The text is bold, so an editable one would show a check mark here. The -1 shows that the
    // rule set nothing after disabling the item.
    EXPECT_EQ(state.mChecked, -1);
}

TEST_F(OVQuireCmdHandlerTest, ThePlainItemIsCheckedOnlyForUniformlyPlainText)
{
    SetText(*mText, "Hello world");
    Select(0, 11);
    const auto plain = [this] {
        return Validate(401, [this](OVCommandUIObject& item) { Handler().UpdateStyle(item, 0); });
    };
    EXPECT_EQ(plain().mChecked, 1);
    // Plain has no bit to look for, so its rule must also notice mixed text. Italic on "world"
    // alone is not common to the selection, yet it has to clear the check mark.
    AddStyles(OVQuireCmdHandler::kItalic, 6, 11);
    EXPECT_EQ(plain().mChecked, 0);
}

// ---- Case ----

TEST_F(OVQuireCmdHandlerTest, ToggleCaseSwapsTheCaseOfLettersOnly)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"aBc", "AbC"}, {"x1 Y-z!\rQ", "X1 y-Z!\rq"}, {"", ""}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        // The brackets lie just outside the selection, so text lost or doubled at either edge
        // would show. The empty row selects 1 to 1, a bare caret, and must leave "<>" as it was.
        SetText(*mText, "<" + before + ">");
        Select(1, 1 + static_cast<int>(before.size()));
        Handler().ToggleCase();
        EXPECT_EQ(Text(*mText), "<" + after + ">");
    }
}

TEST_F(OVQuireCmdHandlerTest, ToggleCaseReadsLettersAsTheyAreShown)
{
    // Shown in capitals, so written back in lower case.
    SetText(*mText, "abc");
    AddStyles(OVQuireCmdHandler::kAllCaps, 0, 3);
    Select(0, 3);
    Handler().ToggleCase();
    // The stored "abc" is shown as "ABC", and swapping what is shown gives "abc" again. Swapping
    // the stored letters would have given "ABC".
    EXPECT_EQ(mText->GetText(OVDocumentRangeSpec(), false, false), "abc");
    EXPECT_EQ(Styles(0, 3), OVQuireCmdHandler::kAllCaps);
}

// ---- Dialogs ----

TEST_F(OVQuireCmdHandlerTest, TheOtherSizeDialogAsksForOneTo200AndSetsTheSize)
{
    StDialogs dialogs;
    SetText(*mText, "Hello");
    Select(0, 5);
    const std::int32_t size = mText->GetFontDesc(OVRangeSpec(0, 5)).GetSize();
    dialogs.mFactory->mInputAnswers.push_back(Confirmed("24"));
    ChangeLog log(Sender());
    Handler().SetOtherFontSize();

    const std::string prompt = GetResourceString(OVStringResourceID("Additional Strings", 443));
    // Without this check, a string list that failed to load could give an empty title on both
    // sides and the comparison below would still pass.
    ASSERT_FALSE(prompt.empty());
    ASSERT_EQ(dialogs.mFactory->mInputDialogs.size(), 1u);
    const OVFakeInputDialog& dialog = dialogs.mFactory->mInputDialogs.front();
    EXPECT_EQ(dialog.mPrompt, "&" + prompt + ":");
    EXPECT_EQ(dialog.mTitle, prompt);
    // The dialog opens with the current size of the selection, read before the command ran.
    EXPECT_EQ(dialog.mInitialText, std::to_string(size));
    EXPECT_EQ(dialog.mOKTitle, "OK");
    EXPECT_EQ(dialogs.mFactory->mLimits.front(), OVGenericRange<int>(1, 200));
    EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(0, 5)).GetSize(), 24);
    EXPECT_EQ(log.Usage(), std::vector<std::string>{"Size"});
    EXPECT_EQ(TopUndoKind(), 6);
}

TEST_F(OVQuireCmdHandlerTest, SizesOutsideTheDialogsRangeAreClampedIntoIt)
{
    // 900 is brought down to 200, while 0 and -4 are raised to 1; the two limits themselves pass
    // unchanged. The rows share one text, so each starts from the size the row before it left.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"900", 200}, {"0", 1}, {"-4", 1}, {"none", 1}, {"200", 200}, {"1", 1}};
    StDialogs dialogs;
    SetText(*mText, "Hello");
    Select(0, 5);
    for (const auto& [entered, size] : cases) {
        SCOPED_TRACE(entered);
        dialogs.mFactory->mInputAnswers.push_back(Confirmed(entered));
        Handler().SetOtherFontSize();
        EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(0, 5)).GetSize(), size);
    }
}

TEST_F(OVQuireCmdHandlerTest, CancelledDialogsChangeNothing)
{
    StDialogs dialogs;
    SetText(*mText, "Hello");
    Select(0, 5);
    const OVFontDesc font = mText->GetFontDesc(OVRangeSpec(0, 5));
    const OVParagraphDesc par = Paragraph(0);
    ChangeLog log(Sender());
    // No answer is queued for either dialog, so neither is confirmed.
    Handler().SetOtherFontSize();
    Handler().SetOtherSpaceBefore();
    EXPECT_EQ(dialogs.mFactory->mInputDialogs.size(), 2u);
    EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(0, 5)), font);
    EXPECT_EQ(Paragraph(0), par);
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
    // The space-before command reports that its dialog was used even when nothing comes of it. The
    // size command reports only when a size is set, so it is absent here.
    EXPECT_EQ(log.Usage(), std::vector<std::string>{"Space Before Other"});
}

TEST_F(OVQuireCmdHandlerTest, TheOtherSpaceBeforeDialogReportsItselfThenTheUnnamedCount)
{
    StDialogs dialogs;
    SetText(*mText, "one\rtwo");
    // Selects the second paragraph only, so the first must keep its 0 lines.
    Select(4, 7);
    dialogs.mFactory->mInputAnswers.push_back(Confirmed("5"));
    ChangeLog log(Sender());
    Handler().SetOtherSpaceBefore();

    ASSERT_EQ(dialogs.mFactory->mInputDialogs.size(), 1u);
    const OVFakeInputDialog& dialog = dialogs.mFactory->mInputDialogs.front();
    EXPECT_EQ(dialog.mPrompt, GetResourceString(kCoreSpaceBeforePromptStr));
    EXPECT_EQ(dialog.mTitle, GetResourceString(kCoreSpaceBeforeTitleStr));
    EXPECT_FALSE(dialog.mPrompt.empty());
    EXPECT_EQ(dialog.mInitialText, "0");
    EXPECT_EQ(dialog.mOKTitle, "OK");
    EXPECT_EQ(dialogs.mFactory->mLimits.front(), OVGenericRange<int>(0, 30));
    // One confirmed dialog gives two events: its own, then that of the count applied. A count of 2
    // has the name "Space Before 2", but 5 has none, so the second event is empty.
    EXPECT_EQ(log.Usage(), (std::vector<std::string>{"Space Before Other", ""}));
    EXPECT_EQ(mText->GetSpaceBeforeLines(OVRangeSpec(4, 7)), 5);
    EXPECT_EQ(mText->GetSpaceBeforeLines(OVRangeSpec(0, 3)), 0);
    EXPECT_EQ(TopUndoKind(), 22);
}

// Answers the font dialog with its own change, or cancels it; keeps what
// it was shown.
class FakeFontDialogs : public OVCommonDialogFactory
{
public:
    bool RunFontDialog(OVFontDesc& desc, int) override
    {
        // Copied before desc is altered, so mShown holds what the dialog was opened with and not
        // the choice. When cancelled, desc goes back unchanged.
        mShown.push_back(desc);
        if (!mAccept)
            return false;
        desc.SetSize(20);
        desc.SetStyle(OVQuireCmdHandler::kBold);
        return true;
    }
    bool mAccept = true;
    std::vector<OVFontDesc> mShown;
};

TEST_F(OVQuireCmdHandlerTest, TheFontDialogShowsTheWholeSelectionAndAppliesTheChoice)
{
    auto* dialogs = new FakeFontDialogs;
    // The factory stays installed until DeleteInstance at the end, so mShown has to be read before
    // that call.
    OVCommonDialogFactory::SetInstance(dialogs);
    SetText(*mText, "Hello world");
    AddStyles(OVQuireCmdHandler::kItalic, 0, 5);
    Select(0, 11);
    ChangeLog log(Sender());

    dialogs->mAccept = false;
    Handler().ShowFontDialog();
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
    EXPECT_EQ(mText->GetFontDesc(OVRangeSpec(0, 11)).GetSize(), 12);

    dialogs->mAccept = true;
    Handler().ShowFontDialog();
    ASSERT_EQ(dialogs->mShown.size(), 2u);
    // Mixed italics: the whole selection was read.
    EXPECT_EQ(dialogs->mShown.front().GetValidStyles() & OVQuireCmdHandler::kItalic, 0);
    const OVFontDesc after = mText->GetFontDesc(OVRangeSpec(0, 11));
    EXPECT_EQ(after.GetSize(), 20);
    // Only the bold bit is compared, so this test does not settle what becomes of the italics on
    // "Hello".
    EXPECT_EQ(after.GetStyle() & OVQuireCmdHandler::kBold, OVQuireCmdHandler::kBold);
    EXPECT_EQ(log.Usage(), (std::vector<std::string>{"Font Dialog", "Font Dialog"}));
    // Each opening reports an event, cancelled or not, but only the accepted one makes an undo
    // step.
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
    EXPECT_EQ(TopUndoKind(), 5);
    EXPECT_FALSE(mText->IsLocked());
    OVCommonDialogFactory::DeleteInstance();
}

// ---- Other changes ----

TEST_F(OVQuireCmdHandlerTest, PageBreakTurnsTheFirstParagraphsFlagAround)
{
    SetText(*mText, "one\rtwo\rthree");
    // Covers "two" and the first two letters of "three". Only the paragraph where the selection
    // starts gets the flag; the one at offset 8 is selected in part and stays as it was.
    Select(4, 10);
    Handler().InsertPageBreak();
    EXPECT_TRUE(Paragraph(4).GetNewPage());
    EXPECT_FALSE(Paragraph(8).GetNewPage());
    Handler().InsertPageBreak();
    EXPECT_FALSE(Paragraph(4).GetNewPage());
}

TEST_F(OVQuireCmdHandlerTest, InvisiblesAreToggledWithoutUndo)
{
    CountingDisplay display;
    mText->SetDisplay(&display);
    ChangeLog log(Sender());
    Handler().ToggleInvisibles();
    EXPECT_TRUE(mText->IsShowingInvisibles());
    // The switch must reach the display as well as the flag, or the screen would keep showing the
    // old state.
    EXPECT_GT(display.mPrepared, 0);
    Handler().ToggleInvisibles();
    EXPECT_FALSE(mText->IsShowingInvisibles());
    EXPECT_EQ(log.Usage(), (std::vector<std::string>{"Invisibles", "Invisibles"}));
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
    // The display is a local, while the text lives until TearDown, so it is detached here to leave
    // no pointer to a dead object.
    mText->SetDisplay(nullptr);
}

TEST_F(OVQuireCmdHandlerTest, PasteTextPutsTheClipboardsPlainTextOverTheSelection)
{
    StFakeClipboard clipboard;
    OVClipboard::PutText("new\rtext");
    SetText(*mText, "old words");
    Select(0, 3);
    ChangeLog log(Sender());
    Handler().PasteText();
    EXPECT_EQ(Text(*mText), "new\rtext words");
    // "new\rtext" has 8 characters and replaces "old" from offset 0, so the caret ends right
    // behind it with nothing selected.
    EXPECT_EQ(mText->GetSelection(), OVGenericRange<int>(8, 8));
    EXPECT_TRUE(log.Usage().empty());
    EXPECT_EQ(TopUndoKind(), 4);
}

TEST_F(OVQuireCmdHandlerTest, AHandlerNeedsAnEditableText)
{
    OVQuireWrapper wrapper;
    // The constructor accepts a pointer to either kind of text, so the compiler cannot reject this
    // one. The check happens at run time, before any command can be called.
    EXPECT_THROW(OVQuireCmdHandler handler(&wrapper), OVException);
}

// ---- Validation ----

TEST_F(OVQuireCmdHandlerTest, InvisiblesIsACheckedItemNeverRetitled)
{
    for (const bool shown : {false, true}) {
        // Set directly rather than through ToggleInvisibles, so the rule is tested apart from the
        // command.
        mText->SetShowInvisibles(shown);
        const ItemState state =
            Validate(1102, [this](OVCommandUIObject& item) { Handler().UpdateInvisibles(item); });
        EXPECT_EQ(state.mEnabled, 1);
        EXPECT_EQ(state.mChecked, shown ? 1 : 0);
        EXPECT_EQ(state.mTitleChanges, 0);
    }
}

TEST_F(OVQuireCmdHandlerTest, SpaceBeforeItemsAreMarkedNotChecked)
{
    SetText(*mText, "one\rtwo");
    Select(0, 3);
    Handler().SetSpaceBefore(2);
    for (const int lines : {0, 2}) {
        // The tag is the same for both counts; the lines argument decides the mark.
        const ItemState state = Validate(50051, [this, lines](OVCommandUIObject& item) {
            Handler().UpdateSpaceBefore(item, lines);
        });
        EXPECT_EQ(state.mEnabled, 1);
        EXPECT_EQ(state.mMarked, lines == 2 ? 1 : 0);
        EXPECT_EQ(state.mChecked, -1);
    }
    const auto other = [this] {
        return Validate(
            2101, [this](OVCommandUIObject& item) { Handler().UpdateOtherSpaceBefore(item); });
    };
    EXPECT_EQ(other().mChecked, 0);
    // This rule sets only the check mark and leaves the enabled state alone. It is unchecked for 2
    // lines, a count with an item of its own, and checked for 5.
    EXPECT_EQ(other().mEnabled, -1);
    Handler().SetSpaceBefore(5);
    EXPECT_EQ(other().mChecked, 1);
    // Paragraphs that differ make the count unknown.
    Select(0, 7);
    // "one" has 5 lines before it and "two" has none, so no single count fits and the item for
    // other counts is checked.
    EXPECT_EQ(other().mChecked, 1);
}

TEST_F(OVQuireCmdHandlerTest, ParagraphItemsAreCheckedWhenTheWholeSelectionAgrees)
{
    SetText(*mText, "one\rtwo");
    Select(0, 3);
    Handler().SetAlignRight();
    Handler().SetLeadingTight();
    Handler().SetSpacingDouble();
    Handler().InsertPageBreak();
    // Also insists that the item is enabled, so each rule below is tested for both states while
    // only the check mark is returned.
    const auto check = [this](int tag, const std::function<void(OVCommandUIObject&)>& rule) {
        const ItemState state = Validate(tag, rule);
        EXPECT_EQ(state.mEnabled, 1);
        return state.mChecked;
    };
    EXPECT_EQ(check(414, [this](auto& i) { Handler().UpdateAlignment(i, 2); }), 1);
    EXPECT_EQ(check(412, [this](auto& i) { Handler().UpdateAlignment(i, 0); }), 0);
    EXPECT_EQ(check(2616, [this](auto& i) { Handler().UpdateLeading(i, -1); }), 1);
    EXPECT_EQ(check(2001, [this](auto& i) { Handler().UpdateSpacing(i, 0x20000); }), 1);
    EXPECT_EQ(check(1413, [this](auto& i) { Handler().UpdatePageBreak(i); }), 1);
    Select(0, 7);
    // The second paragraph kept its own alignment and leading, so the selection no longer agrees.
    // The items lose their check marks but stay enabled.
    EXPECT_EQ(check(414, [this](auto& i) { Handler().UpdateAlignment(i, 2); }), 0);
    EXPECT_EQ(check(2616, [this](auto& i) { Handler().UpdateLeading(i, -1); }), 0);
}

TEST_F(OVQuireCmdHandlerTest, FontSizeAndColourItemsAreCheckedForTheirValue)
{
    SetText(*mText, "Hello world");
    mText->SetFontDesc(OVFontDesc::MakeSize(18), OVRangeSpec(0, 5), false, false);
    mText->SetFontDesc(OVFontDesc::MakeTextColor(OVColor(255, 0, 0)), OVRangeSpec(0, 5), false,
                       false);
    Select(0, 5);
    // The name is read from the text, so the test does not depend on which font a new text starts
    // with.
    const std::string font = mText->GetFontDesc(OVRangeSpec(0, 5)).GetFont();
    EXPECT_EQ(Validate(50001, [&](auto& i) { Handler().UpdateFont(i, font); }).mChecked, 1);
    EXPECT_EQ(Validate(50001, [&](auto& i) { Handler().UpdateFont(i, "Nope"); }).mChecked, 0);
    EXPECT_EQ(Validate(50011, [&](auto& i) { Handler().UpdateFontSize(i, 18); }).mChecked, 1);
    EXPECT_EQ(Validate(50011, [&](auto& i) { Handler().UpdateFontSize(i, 12); }).mChecked, 0);
    EXPECT_EQ(
        Validate(5006, [&](auto& i) { Handler().UpdateTextColor(i, OVColor(255, 0, 0)); }).mChecked,
        1);
    // Only "Hello" has size 18 and the red colour. With all 11 characters selected neither value
    // is common, so the same items are now unchecked.
    Select(0, 11);
    EXPECT_EQ(Validate(50011, [&](auto& i) { Handler().UpdateFontSize(i, 18); }).mChecked, 0);
    EXPECT_EQ(
        Validate(5006, [&](auto& i) { Handler().UpdateTextColor(i, OVColor(255, 0, 0)); }).mChecked,
        0);
}

TEST_F(OVQuireCmdHandlerTest, UpdateCommandHandlesItsFourTagsAndLeavesTheRest)
{
    struct Case
    {
        int mTag;
        bool mReadOnly;
        bool mEmptySelection;
        bool mHandled;
        int mEnabled;
    };
    // 1405 is disabled without a selection, 402 on a read-only text and 5012 by either one alone,
    // while 1451 stays enabled with both. Rows with -1 are tags that are not handled.
    const std::vector<Case> cases = {
        {1405, false, false, true, 1},   {1405, false, true, true, 0},
        {402, false, false, true, 1},    {402, true, false, true, 0},
        {5012, false, false, true, 1},   {5012, true, false, true, 0},
        {5012, false, true, true, 0},    {1451, true, true, true, 1},
        {403, false, false, false, -1},  {412, false, false, false, -1},
        {1102, false, false, false, -1}, {5007, false, false, false, -1},
    };
    SetText(*mText, "Hello");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTag);
        mText->SetReadOnly(c.mReadOnly);
        Select(0, c.mEmptySelection ? 0 : 5);
        // The rule's type returns nothing, so the result of UpdateCommand comes out through this
        // captured variable.
        bool handled = false;
        const ItemState state = Validate(
            c.mTag, [&](OVCommandUIObject& item) { handled = Handler().UpdateCommand(item); });
        EXPECT_EQ(handled, c.mHandled);
        EXPECT_EQ(state.mEnabled, c.mEnabled);
        // An unhandled tag must leave the item untouched, so the check mark is tested as well as
        // the enabled state.
        if (!c.mHandled) {
            EXPECT_EQ(state.mChecked, -1);
        }
    }
}

TEST_F(OVQuireCmdHandlerTest, EditableItemsFollowTheReadOnlyFlag)
{
    for (const bool readOnly : {false, true}) {
        // The text is empty and nothing is selected, so the flag alone decides. UpdateCommand does
        // not handle 5007, so its rule is called directly.
        mText->SetReadOnly(readOnly);
        EXPECT_EQ(Validate(5007, [this](auto& i) { Handler().UpdateEditable(i); }).mEnabled,
                  readOnly ? 0 : 1);
    }
}

} // namespace
