/*
 * Drives the logic of the Elements dialog without a window, through RecordingElementsDialog, whose
 * members hold what would be shown and whose mCalls lists operations by name. A test usually opens
 * a dialog over a copy of the script's elements, selects a row, calls the handler a control would
 * call, and then checks both the element list and the recorded view. Rows 0 to 6 are the standard
 * elements, with Action at row 2, and rows from 7 on are custom ones. Usage events go to a
 * SenderRecorder, which sees only what is sent while it exists, so its place before or after Open
 * matters.
 */
#include "ElementsDialogTestSupport.h"
#include "OVFontSpecDescription.h"
#include "OVParagraphSpec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ElementsDialogLogic : public ElementsDialogTest
{
protected:
    // The script's elements with customs after the standard ones, opened.
    std::unique_ptr<RecordingElementsDialog> Open(const std::vector<OVElement>& customs = {})
    {
        // A copy, so the customs reach the dialog's list and not the script's. Tests that later
        // compare with Elements() rely on the script's list being as it was.
        OVElementList list = Elements();
        for (const OVElement& custom : customs)
            list.GetElements().push_back(custom);
        auto dialog = std::make_unique<RecordingElementsDialog>(list);
        dialog->WindowDidLoad();
        return dialog;
    }
    void Select(RecordingElementsDialog& dialog, int index)
    {
        // The recording view has no list that reacts to a new row, so the row is set first and
        // ShowSelectedElement then reads it. A test that writes to an element directly must select
        // it again, or the recorded fields keep their old values.
        dialog.mSelected = index;
        dialog.ShowSelectedElement();
    }
};

TEST_F(ElementsDialogLogic, OpeningShowsRowZeroAndOnlyCustomElementsCanBeRenamedDeletedOrPaginated)
{
    // Created before Open, because the opening event is sent inside it.
    SenderRecorder usage({kUsageEventNotification});
    auto dialog = Open({Custom("Insert", "i")});
    ASSERT_EQ(usage.mArguments, std::vector<std::string>{"Elements..."});
    EXPECT_EQ(dialog->mCalls.front(), "PopulateElementsList");
    EXPECT_EQ(dialog->mSelected, 0);
    // mSelected starts as 0 in the recording view, so it is the name that proves row 0 was really
    // shown.
    EXPECT_EQ(dialog->mName, "General");
    for (int index = 0; index < dialog->Count(); ++index) {
        SCOPED_TRACE(index);
        Select(*dialog, index);
        // The three controls unlock together, from row 7 on. The custom element added above is the
        // last row, so the loop ends with it on view and the checks after the loop read its
        // values.
        const bool custom = index >= 7;
        EXPECT_EQ(dialog->mNameEnabled, custom);
        EXPECT_EQ(dialog->mDeleteEnabled, custom);
        EXPECT_EQ(dialog->mPaginateEnabled, custom);
        EXPECT_EQ(dialog->mName, dialog->At(index).GetName());
    }
    // The custom element paginates as the standard element it names.
    EXPECT_EQ(dialog->mPaginateAs, "Action");
    EXPECT_EQ(dialog->mShortcut, "i");
    EXPECT_EQ(dialog->mFont, DescribeFontSpec(dialog->At(dialog->Count() - 1).GetFontSpec()));
}

TEST_F(ElementsDialogLogic, IndentsShowInInchesAndKeepTheTextWideEnough)
{
    auto dialog = Open();
    Select(*dialog, 2);
    // The reference points into the dialog's own list. It stays good through the test because no
    // element is added or removed.
    OVParagraphSpec& action = dialog->At(2).GetParagraphSpec();
    action.SetLeftIndent(108);
    // Selected again to refresh the view after the direct write: 108 points at 72 to the inch are
    // 1.5 inches, shown with three decimals and an inch mark.
    Select(*dialog, 2);
    EXPECT_EQ(dialog->mLeftText, "1.500\"");
    EXPECT_DOUBLE_EQ(dialog->mLeft, 1.5);

    // mLeft and mRight are the points stored before the call, mValue is the new indent in inches
    // for the side in mSide, and mStored is what that side must hold afterwards.
    struct IndentCase
    {
        const char* mSide;
        int mLeft;
        int mRight;
        double mValue;
        bool mRefused;
        int mStored;
    };
    // 6.625 in is 477 points, 7.5 in is 540.
    const IndentCase cases[] = {
        {"right", 477, 600, 7.5, true, 600}, {"right", 477, 600, 7.51, false, 540},
        {"left", 100, 540, 6.51, true, 100}, {"left", 100, 540, 6.5, false, 468},
        {"right", 0, 600, 0.875, true, 600}, {"left", 0, 72, 0.0, false, 0},
    };
    // On the right, 7.5 against a left of 6.625 leaves 0.875 inch and is refused, while 7.51
    // leaves 0.885 and passes. On the left, 6.51 against 7.5 leaves 0.99 and is refused, while 6.5
    // leaves exactly 1.0 and passes. The two sides therefore do not share one limit.
    for (const IndentCase& test : cases) {
        SCOPED_TRACE(std::string(test.mSide) + " " + std::to_string(test.mValue));
        // Both sides are reset for every case, since a new value is judged against the indent
        // stored on the other side.
        action.SetLeftIndent(test.mLeft);
        action.SetRightIndent(test.mRight);
        const bool right = std::string(test.mSide) == "right";
        const bool refused = right ? dialog->RightIndentValueChanged(test.mValue)
                                   : dialog->LeftIndentValueChanged(test.mValue);
        // The handlers answer true for a refusal, not for success.
        EXPECT_EQ(refused, test.mRefused);
        // A refused value leaves the old points in place. An accepted one is cut to whole points:
        // 7.51 inches are 540.72 points and are stored as 540.
        EXPECT_EQ(right ? action.GetRightIndent() : action.GetLeftIndent(), test.mStored);
    }
}

TEST_F(ElementsDialogLogic, SpacingMapsToItsItemAndAnUnlistedSpacingIsKeptUntilPicked)
{
    auto dialog = Open();
    OVParagraphSpec& action = dialog->At(2).GetParagraphSpec();
    const std::pair<int, std::int32_t> items[] = {
        {0, kSingleSpacing}, {1, kOneAndAHalfSpacing}, {2, kDoubleSpacing}};
    for (const auto& [index, spacing] : items) {
        SCOPED_TRACE(index);
        Select(*dialog, 2);
        dialog->OnSpacingPopup(index);
        EXPECT_EQ(action.GetSpacing(), spacing);
        // Showing the row again checks the way back, from the stored spacing to the popup's item.
        Select(*dialog, 2);
        EXPECT_EQ(dialog->mSpacing, index);
    }
    // Triple spacing has no item of its own among the three. Showing the element leaves the popup
    // at item 2, the one for double, but must not write that back.
    action.SetSpacing(kTripleSpacing);
    Select(*dialog, 2);
    EXPECT_EQ(dialog->mSpacing, 2);
    EXPECT_EQ(action.GetSpacing(), kTripleSpacing);
    // Item 2 already stands in the popup, yet picking it counts as a choice and replaces triple
    // with double.
    dialog->OnSpacingPopup(2);
    EXPECT_EQ(action.GetSpacing(), kDoubleSpacing);
}

TEST_F(ElementsDialogLogic, SpaceBeforeTakesOnlyDigitsUpToThirty)
{
    // Empty text is accepted, and so are leading zeros, however many. Signs, blanks, points,
    // exponents and bytes outside ASCII are refused. The long row of nines fits no 64-bit integer
    // and must not wrap into the range, while the long row of zeros ending in 30 shows that length
    // alone is no ground for refusal.
    const std::pair<std::string, bool> texts[] = {
        {"", true},
        {"0", true},
        {"4", true},
        {"30", true},
        {"030", true},
        {"31", false},
        {"45", false},
        {"-", false},
        {"-1", false},
        {"1e3", false},
        {" 5", false},
        {"5 ", false},
        {"2.5", false},
        {"\xD9\xA3", false},
        {"99999999999999999999999", false},
        {"0000000000000000000000000000000000000030", true},
    };
    for (const auto& [text, accepted] : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(OVElementsDialog::IsSpaceBeforeText(text), accepted);
    }
    auto dialog = Open();
    dialog->ShowSpaceBeforeError();
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
    EXPECT_EQ(box.mMessage, "Enter a number between 0 and 30.");
    EXPECT_EQ(box.mInformative, "");
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    // A caution box, unlike the stop box that a duplicate element name brings up.
    EXPECT_TRUE(box.mType.IsSameAs(kCautionDialogType));
    EXPECT_EQ(box.mParent, nullptr);
}

TEST_F(ElementsDialogLogic, AShortcutAnyElementHasIgnoringCaseBeeps)
{
    auto dialog = Open({Custom("Insert", "a")});
    Select(*dialog, dialog->Count() - 1);
    // The cases run in order on one dialog and build on each other: "j" is taken in the third,
    // which is why "J" clashes in the fourth. The element's own shortcut counts as taken too, so
    // "A" and "a" beep at the start. "0" belongs to a standard element.
    const struct
    {
        const char* mTyped;
        bool mBeeps;
        const char* mKept;
    } cases[] = {
        {"A", true, "a"}, {"a", true, "a"}, {"j", false, "j"}, {"J", true, "j"}, {"0", true, "j"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mTyped);
        dialog->mCalls.clear();
        dialog->ShortcutChanged(test.mTyped);
        // The whole list is compared, so a refused key may do nothing but beep.
        EXPECT_EQ(dialog->mCalls == std::vector<std::string>{"Beep"}, test.mBeeps);
        EXPECT_EQ(dialog->At(dialog->Count() - 1).GetShortcut(), test.mKept);
    }
}

TEST_F(ElementsDialogLogic, ADuplicateNameIsToldAndRefusedAndARenameCarriesTheNextElementNames)
{
    auto dialog = Open({Custom("Insert", "i"), Custom("Note", "n", "Insert")});
    // Insert is the last row but one, and Note, whose Return leads to Insert, is the last.
    const int insert = dialog->Count() - 2;
    Select(*dialog, insert);
    // One name belongs to a standard element and one to another custom element; both must clash.
    for (const char* duplicate : {"Action", "Note"}) {
        SCOPED_TRACE(duplicate);
        mDialogs.Factory().mMessageBoxes.clear();
        // GetElementName returns mName, so setting it stands for typing in the name field.
        dialog->mName = duplicate;
        EXPECT_FALSE(dialog->ElementNameChanged());
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
        EXPECT_EQ(box.mMessage, "A style with that name already exists.");
        EXPECT_EQ(box.mInformative, "Duplicate Style");
        EXPECT_TRUE(box.mType.IsSameAs(kStopDialogType));
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_EQ(dialog->At(insert).GetName(), "Insert");
    }
    // An empty name is let through without a message, but the element keeps the name it had.
    dialog->mName = "";
    EXPECT_TRUE(dialog->ElementNameChanged());
    EXPECT_EQ(dialog->At(insert).GetName(), "Insert");

    mDialogs.Factory().mMessageBoxes.clear();
    dialog->mCalls.clear();
    dialog->mName = "Insert Shot";
    EXPECT_TRUE(dialog->ElementNameChanged());
    EXPECT_EQ(dialog->At(insert).GetName(), "Insert Shot");
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
    // Return in Note leads to the renamed element, not to a lost name.
    EXPECT_EQ(dialog->At(insert + 1).GetReturnKey(), "Insert Shot");
    // The popup of next elements lists names, so a rename has to load it again. Its place among
    // the calls does not matter.
    EXPECT_NE(std::find(dialog->mCalls.begin(), dialog->mCalls.end(), "LoadElementPopup"),
              dialog->mCalls.end());
}

TEST_F(ElementsDialogLogic, NewElementIsACopyOfActionWithTheNextFreeNameAndShortcut)
{
    // The digits 0 to 8 are the default elements' shortcuts.
    const std::string base = "New Element";
    struct NameCase
    {
        std::vector<std::string> mNames;
        std::string mExpected;
    };
    // The new number is one above the highest in use, not the first gap: with 2 and 7 taken it is
    // 8. "New Elements" only starts with the base name, yet it is enough to make the next name end
    // in 2.
    const NameCase cases[] = {
        {{}, base},
        {{base}, base + " 2"},
        {{base, base + " 2", base + " 7"}, base + " 8"},
        {{base + "s"}, base + " 2"},
    };
    for (const NameCase& test : cases) {
        SCOPED_TRACE(test.mExpected);
        std::vector<OVElement> customs;
        // The customs get the shortcuts k, l and m, so that they clash neither with the digits nor
        // with each other.
        for (std::size_t index = 0; index < test.mNames.size(); ++index)
            customs.push_back(Custom(test.mNames[index], std::string(1, 'k' + index)));
        auto dialog = Open(customs);
        // Created after Open, so the opening event is not in the list compared below.
        SenderRecorder usage({kUsageEventNotification});
        dialog->mCalls.clear();
        dialog->NewElement();
        ASSERT_EQ(usage.mArguments, std::vector<std::string>{"New custom element"});
        // Taken only after NewElement, because adding to the list may move its elements.
        const OVElement& added = dialog->At(dialog->Count() - 1);
        EXPECT_EQ(added.GetName(), test.mExpected);
        EXPECT_EQ(dialog->mSelected, dialog->Count() - 1);
        EXPECT_EQ(dialog->mName, test.mExpected);
        // The focus comes last, once the new row is selected and its name is shown.
        EXPECT_EQ(dialog->mCalls.back(), "FocusElementName");
        EXPECT_EQ(added.GetPaginateAs(), "Action");
        // Action's style sheet ID must not come along with the copied paragraph spec, or two
        // elements would share one ID.
        EXPECT_TRUE(added.GetParagraphSpec().GetStyleSheetID().IsNull());
        const OVElement& action = *Elements().GetAction();
        EXPECT_EQ(added.GetFontSpec(), action.GetFontSpec());
        EXPECT_EQ(added.GetParagraphSpec().GetLeftIndent(),
                  action.GetParagraphSpec().GetLeftIndent());
        EXPECT_EQ(added.GetReturnKey(), action.GetReturnKey());
    }

    // The first free shortcut counts up from "0".
    OVElementList list = Elements();
    // All shortcuts are emptied first, so that only the five set below are in use. With "0" to "3"
    // taken, the count stops at "4".
    for (OVElement& element : list.GetElements())
        element.SetShortcut("");
    list.GetElements()[0].SetShortcut("0");
    list.GetElements()[1].SetShortcut("1");
    list.GetElements()[2].SetShortcut("2");
    list.GetElements()[3].SetShortcut("3");
    list.GetElements()[4].SetShortcut("a");
    RecordingElementsDialog dialog(list);
    dialog.WindowDidLoad();
    dialog.NewElement();
    EXPECT_EQ(dialog.At(dialog.Count() - 1).GetShortcut(), "4");
    // Row 5 has an empty shortcut here, so the beep for "A" can only come from the "a" of row 4.
    dialog.mSelected = 5;
    dialog.mCalls.clear();
    dialog.ShortcutChanged("A");
    EXPECT_EQ(dialog.mCalls, std::vector<std::string>{"Beep"});
}

TEST_F(ElementsDialogLogic, DeleteLeadsReturnToActionAndSelectsTheRowThatTookItsPlace)
{
    auto dialog =
        Open({Custom("One", "j"), Custom("Two", "k", "One"), Custom("Three", "l", "One")});
    // One, Two and Three sit at rows one, one + 1 and one + 2. With One deleted, Two moves up to
    // row one and Three to one + 1.
    const int one = dialog->Count() - 3;
    Select(*dialog, one);
    dialog->DeleteElement();
    EXPECT_EQ(dialog->Count(), one + 2);
    EXPECT_EQ(dialog->mSelected, one);
    EXPECT_EQ(dialog->mName, "Two");
    // Both remaining customs had Return leading to One. Left alone, they would name an element
    // that no longer exists.
    EXPECT_EQ(dialog->At(one).GetReturnKey(), "Action");
    EXPECT_EQ(dialog->At(one + 1).GetReturnKey(), "Action");
    // The last row gone, the new last row is selected.
    Select(*dialog, one + 1);
    dialog->DeleteElement();
    EXPECT_EQ(dialog->mSelected, one);
    EXPECT_EQ(dialog->mName, "Two");
    // A standard element is never deleted.
    Select(*dialog, 2);
    dialog->DeleteElement();
    // Three customs less the two deleted leave one + 1 elements, so the call on row 2 removed
    // nothing.
    EXPECT_EQ(dialog->Count(), one + 1);
}

TEST_F(ElementsDialogLogic, ApplyToAllCopiesFamilyAndSizeAndKeepsStylesAndColours)
{
    auto dialog = Open();
    // Row 3 gets a style and a colour of its own, which must outlast the new family and size.
    dialog->At(3).GetFontSpec().SetStyle(kBoldStyle | kItalicStyle);
    dialog->At(3).GetFontSpec().SetTextColor(OVColor(0xFFFF, 0, 0));
    // Row 2 is the source, since OnApplyToAll takes the font of the selected element.
    dialog->At(2).GetFontSpec().SetFont("Dejavu Sans");
    dialog->At(2).GetFontSpec().SetSize(14);
    Select(*dialog, 2);
    SenderRecorder usage({kUsageEventNotification});
    dialog->OnApplyToAll();
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Apply Font/Size all"});
    for (int index = 0; index < dialog->Count(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(dialog->At(index).GetFontSpec().GetFont(), "Dejavu Sans");
        EXPECT_EQ(dialog->At(index).GetFontSpec().GetSize(), 14);
    }
    EXPECT_EQ(dialog->At(3).GetFontSpec().GetStyle(), kBoldStyle | kItalicStyle);
    EXPECT_EQ(dialog->At(3).GetFontSpec().GetTextColor(), OVColor(0xFFFF, 0, 0));
}

TEST_F(ElementsDialogLogic, NewPageIsTakenAndOnlyTurningItOnIsRecorded)
{
    auto dialog = Open();
    Select(*dialog, 1);
    SenderRecorder usage({kUsageEventNotification});
    dialog->OnNewPageCheckbox(true);
    EXPECT_TRUE(dialog->At(1).GetParagraphSpec().GetNewPage());
    dialog->OnNewPageCheckbox(false);
    EXPECT_FALSE(dialog->At(1).GetParagraphSpec().GetNewPage());
    // Two changes but one event: the list would have a second entry if turning the box off were
    // recorded.
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"New Page checkbox"});
}

TEST_F(ElementsDialogLogic, ATemplateBringsItsElementsAndNamesakesKeepTheirStyleSheets)
{
    // A script file with a custom element and a changed Action.
    std::unique_ptr<OVSPDocument> source = NewScript();
    OVElementList sourceList = source->GetScript()->GetElementList();
    // Copied before Action's indent is changed below, so Flashback keeps the old indent and only
    // Action carries 144.
    OVElement flashback = *sourceList.GetAction();
    flashback.SetName("Flashback");
    flashback.SetShortcut("f");
    sourceList.GetElements().push_back(flashback);
    sourceList.GetAction()->GetParagraphSpec().SetLeftIndent(144);
    // sourceList is a copy, so the changes reach the document only through SetElements, which must
    // come before saving.
    source->SetElements(sourceList);
    Save(*source, "template.ovx");

    auto dialog = Open({Custom("Mine", "m")});
    // Kept by value, since applying the template replaces the elements it is read from.
    const OVStyleSheetID actionID = dialog->At(2).GetParagraphSpec().GetStyleSheetID();
    SenderRecorder usage({kUsageEventNotification});
    EXPECT_TRUE(dialog->ApplyTemplate(OVFileSpec(FileAt("template.ovx").GetPath())));
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Apply a Template"});
    std::vector<std::string> names;
    for (const OVElement& element : dialog->GetElementList().GetElements())
        names.push_back(element.GetName());
    EXPECT_NE(std::find(names.begin(), names.end(), "Flashback"), names.end());
    // The template's elements replace the list: "Mine" is not in it.
    EXPECT_EQ(std::find(names.begin(), names.end(), "Mine"), names.end());
    // GetElementList gives a const list, and the cast is needed to call GetAction on it.
    const OVElement* action = const_cast<OVElementList&>(dialog->GetElementList()).GetAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetParagraphSpec().GetLeftIndent(), 144);
    // The indent comes from the template but the ID from the dialog's former Action, matched by
    // name.
    EXPECT_EQ(action->GetParagraphSpec().GetStyleSheetID(), actionID);
}

TEST_F(ElementsDialogLogic, AFileThatIsNoScriptOfTheProgramIsToldAndChangesNothing)
{
    FileWith("notes.ovx", "these are no elements");
    // Well-formed XML with the program's root element, but its DocumentType is not that of a
    // script. It must end with the same message as the file that is no XML.
    FileWith("text.ovx", "<?xml version=\"1.0\"?><Orvane DocumentType=\"Text\" Version=\"2\">"
                         "<Content/></Orvane>");
    for (const char* name : {"notes.ovx", "text.ovx"}) {
        SCOPED_TRACE(name);
        auto dialog = Open({Custom("Mine", "m")});
        mDialogs.Factory().mMessageBoxes.clear();
        EXPECT_FALSE(dialog->ApplyTemplate(OVFileSpec(FileAt(name).GetPath())));
        ASSERT_FALSE(mDialogs.Factory().mMessageBoxes.empty());
        EXPECT_EQ(mDialogs.Factory().mMessageBoxes.back().mMessage,
                  "File header indicates that this is not a Orvane file.");
        // The script's own elements plus "Mine": a list replaced or emptied before the failure
        // would show here.
        EXPECT_EQ(dialog->Count(), static_cast<int>(Elements().GetElements().size()) + 1);
        EXPECT_EQ(dialog->At(dialog->Count() - 1).GetName(), "Mine");
    }
    // A file that is not there changes nothing and tells nothing.
    auto dialog = Open();
    mDialogs.Factory().mMessageBoxes.clear();
    EXPECT_FALSE(dialog->ApplyTemplate(OVFileSpec(FileAt("missing.ovx").GetPath())));
    // Unlike a file with the wrong content, a missing one fails without a message box.
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
}

} // namespace
