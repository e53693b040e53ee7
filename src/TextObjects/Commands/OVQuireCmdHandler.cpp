/*
 * Turns formatting actions and menu validation into calls on one OVQuireText. A typical change
 * posts a usage event, opens an undo group that lasts to the end of its scope and applies a
 * description to the selection; spacing, leading and alignment then also notify that the text
 * changed. The dialogs for another size or space before clamp the answer and hand it to the plain
 * setter, which owns the undo step. The validation methods are const: they read the same
 * descriptions back and set an item's state, and a value counts as current only where its
 * description calls it valid.
 */
#include "OVQuireCmdHandler.h"

#include "NumberRangeFilter.h"
#include "OVClipboard.h"
#include "OVColor.h"
#include "OVCommandUIObject.h"
#include "OVCoreStrings.h"
#include "OVDialogFactory.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVFontDialogResult.h"
#include "OVInputDialogResult.h"
#include "OVMemObject.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVScriptChangeReporter.h"
#include "OVSelectionRangeSpec.h"
#include "OVStringResourceMgr.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTextScrapType.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// These bounds serve twice, as the range of the dialog's filter and as the limits of the clamp on
// its answer.
constexpr std::int32_t kSmallestOtherSize = 1;
constexpr std::int32_t kLargestOtherSize = 200;
constexpr std::int32_t kLargestOtherSpaceBefore = 30;
// The highest count with an item of its own, not the number of items: 0, 1, 2 and 3 are named, and
// 4 is the first other value.
constexpr std::int32_t kNamedSpaceBeforeCount = 3;

// The prompt of the other-size dialog. Its list belongs to the application
// shell, whose identifier tables stand above this layer.
const OVStringResourceID kOtherSizePromptStr("Additional Strings", 443);

// Digits, after an optional sign and leading blanks, and nothing else but
// trailing blanks.
bool IsWholeNumberAnswer(const OVInputDialogResult& answer)
{
    // For " +12 " the scan starts at the sign, steps over it, counts two digits and finds only a
    // blank left, so the answer passes. "12a" fails on the trailing letter and "+" fails with no
    // digits. Empty or all-blank text leaves the position at npos, which skips the loop and fails
    // on the digit count. A negative number passes, so callers must still limit the range.
    const std::string& text = answer.mText;
    std::size_t at = text.find_first_not_of(" \t");
    if (at != std::string::npos && (text[at] == '-' || text[at] == '+'))
        ++at;
    std::size_t digits = 0;
    while (at != std::string::npos && at < text.size() &&
           std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
        ++digits;
    }
    return digits > 0 &&
           (at >= text.size() || text.find_first_not_of(" \t", at) == std::string::npos);
}

std::string SpaceBeforeEventName(std::int32_t lines)
{
    // A count of 2 gives "Space Before 2"; counts outside 0 to 3 give an empty name, and
    // SetSpaceBefore passes that on as it is.
    if (lines >= 0 && lines <= kNamedSpaceBeforeCount)
        return "Space Before " + std::to_string(lines);
    return std::string();
}

std::string LeadingEventName(std::int32_t leading)
{
    switch (leading) {
    case OVQuireCmdHandler::kLeadingLoose:
        return "Leading Loose";
    case OVQuireCmdHandler::kLeadingRegular:
        return "Leading Regular";
    case OVQuireCmdHandler::kLeadingTight:
        return "Leading Tight";
    case OVQuireCmdHandler::kLeadingVeryTight:
        return "Leading Very Tight";
    default:
        return std::string();
    }
}

std::string SpacingEventName(std::int32_t spacing)
{
    switch (spacing) {
    case OVQuireCmdHandler::kSpacingDouble:
        return "Spacing 2";
    case OVQuireCmdHandler::kSpacingOneAndHalf:
        return "Spacing 1.5";
    case OVQuireCmdHandler::kSpacingSingle:
        return "Spacing 1";
    default:
        return std::string();
    }
}

// Full alignment is not tracked.
const char* AlignmentEventName(std::int32_t alignment)
{
    // Null, unlike the empty string of the other name functions, lets SetAlignment leave the event
    // out altogether.
    switch (alignment) {
    case OVQuireCmdHandler::kAlignLeft:
        return "Alignment Left";
    case OVQuireCmdHandler::kAlignCenter:
        return "Alignment Center";
    case OVQuireCmdHandler::kAlignRight:
        return "Alignment Right";
    default:
        return nullptr;
    }
}

} // namespace

// The cast gives null both for a null argument and for a text of another type, so both end in the
// exception and the methods can use mText unchecked. The text is not owned and must outlive the
// handler.
OVQuireCmdHandler::OVQuireCmdHandler(OVQuireWrapper* text) : mText(dynamic_cast<OVQuireText*>(text))
{
    if (mText == nullptr)
        throw OVException("The formatting commands need an editable text", 0);
}

OVQuireCmdHandler::~OVQuireCmdHandler() = default;

std::string OVQuireCmdHandler::StyleEventName(std::int32_t bits)
{
    // Matches a single style exactly. A combination such as 3, bold with italic, falls to the
    // default and gets an empty name.
    switch (bits) {
    case 0:
        return "Plain Text";
    case 1:
        return "Bold";
    case 2:
        return "Italic";
    case 4:
        return "Underline";
    case 128:
        return "Double Underline";
    case 256:
        return "Word underline";
    case 512:
        return "Dotted Underline";
    case 2048:
        return "Strike Out";
    case 4096:
        return "Superscript";
    case 8192:
        return "Subcript";
    case 0x8000:
        return "ALL CAPS";
    case 0x10000:
        return "All Lower Case";
    case 0x20000:
        return "Small Caps";
    default:
        return std::string();
    }
}

OVGenericRange<int> OVQuireCmdHandler::GetExaminedRange() const
{
    // Only the end moves: a selection from 500 to 20500 is examined from 500 to 10500. This limits
    // what is read, while the changes still go to the whole selection.
    OVGenericRange<int> range = mText->GetSelection();
    if (range.mEnd - range.mStart > kExamineLimit)
        range.mEnd = range.mStart + kExamineLimit;
    return range;
}

std::int32_t OVQuireCmdHandler::GetSelectionSpaceBeforeLines() const
{
    return mText->GetSpaceBeforeLines(OVSelectionRangeSpec());
}

void OVQuireCmdHandler::PostTextChanged() const
{
    mText->PostNotification(kTextChangedNotification);
}

// ---- Changes ----

void OVQuireCmdHandler::SetStyle(std::int32_t bits)
{
    PostUsageEvent(StyleEventName(bits));
    StUndoGroup group(mText, kUndoStyle);
    OVFontDesc change;
    // Zero needs its own branch: as a toggle, common & 0 would always be 0 and the result would be
    // adding no styles, which makes nothing plain.
    if (bits == 0) {
        change = OVFontDesc::MakeStyle(0);
    } else {
        const OVFontDesc current = mText->GetFontDesc(OVRangeSpec(GetExaminedRange()));
        // A style bit counts only if it is also valid for the examined range. With style 3 and
        // valid mask 1, common is 1: asking for bold (1) removes it, while asking for italic (2)
        // adds it.
        const std::int32_t common = current.GetStyle() & current.GetValidStyles();
        change = (common & bits) != 0 ? OVFontDesc::MakeRemoveStyles(bits)
                                      : OVFontDesc::MakeAddStyles(bits);
    }
    // The choice between adding and removing came from the examined range, but it is applied to
    // the whole selection, so text past the limit follows the decision made on its start.
    mText->SetFontDesc(change, OVSelectionRangeSpec(), true, false);
}

void OVQuireCmdHandler::SetFontSize(const std::string& size)
{
    PostUsageEvent("Size");
    StUndoGroup group(mText, kUndoSize);
    mText->SetFontDesc(OVFontDesc::MakeSize(NumberRangeFilter::ToNumber(size)),
                       OVSelectionRangeSpec(), true, false);
}

void OVQuireCmdHandler::SetOtherFontSize()
{
    const std::string text = GetResourceString(kOtherSizePromptStr);
    const OVFontDesc current = mText->GetFontDesc(OVRangeSpec(GetExaminedRange()));
    const NumberRangeFilter filter(OVGenericRange<int>(kSmallestOtherSize, kLargestOtherSize));
    // The resource text serves as the prompt, between "&" and ":", and again unadorned as the
    // second argument.
    const OVInputDialogResult answer = OVDialogFactory::ShowInputDialog(
        "&" + text + ":", text, std::to_string(current.GetSize()), "OK", filter, false);
    if (answer.GetStatus() != OVInputDialogResult::kConfirmed)
        return;
    // Never below the dialog's own least size: a size of 0 would leave the
    // text with no height to draw or measure.
    const std::int32_t size =
        std::clamp(answer.GetIntValue(), kSmallestOtherSize, kLargestOtherSize);
    // The number goes back to decimal text because SetFontSize takes text. That call also posts
    // the usage event and opens the undo group, so a cancelled dialog leaves neither behind.
    SetFontSize(std::to_string(size));
}

void OVQuireCmdHandler::ShowFontDialog()
{
    PostUsageEvent("Font Dialog");
    // The group is already open while the dialog shows. On cancel it closes through its destructor
    // with no font change made inside it.
    StUndoGroup group(mText, kUndoFont);
    const OVFontDialogResult answer = ChooseFont(mText->GetFontDesc(OVSelectionRangeSpec()), 0);
    if (!answer.IsAccepted())
        return;
    // Locked only once the answer is accepted, so the text is not held locked while the dialog
    // waits. Declared after the group, the locker is released before the group closes.
    OVTextLocker locker(mText, false);
    mText->SetFontDesc(answer.GetFontDesc(), OVSelectionRangeSpec(), true, false);
}

void OVQuireCmdHandler::ToggleCase()
{
    PostUsageEvent("tOGGLE cASE");
    OVTextLocker locker(mText, true);
    StUndoGroup group(mText, kUndoToggleCase);
    // Captured once, so that the formatting, the copy and the insertion all work on the same range
    // whatever the edits do to the live selection.
    const OVRangeSpec selection(mText->GetSelection());
    // Re-applying the range's own formatting puts it into the undo step, so
    // that undo brings back the characters with their styles.
    mText->SetFontDesc(mText->GetFontDesc(selection), selection, true, false);

    // The letters are swapped in a detached copy, which then replaces the range in one insertion.
    // Offsets here count from the start of the copy, not of the text.
    const std::unique_ptr<OVQuireText> copy = mText->CopyRange(selection);
    const std::int32_t length = copy->GetLength();
    for (std::int32_t offset = 0; offset < length; ++offset) {
        // The character functions are undefined for negative values other than EOF, so a char must
        // become unsigned first. What counts as a letter follows the current C locale.
        const auto shown = static_cast<unsigned char>(copy->GetCharAtPosition(offset));
        if (!std::isalpha(shown))
            continue;
        // "aB3" becomes "Ab3": each letter is replaced by exactly one character, so the length
        // read before the loop stays right.
        const int swapped = std::isupper(shown) ? std::tolower(shown) : std::toupper(shown);
        copy->ReplaceText(std::string(1, static_cast<char>(swapped)),
                          OVRangeSpec(offset, offset + 1), false, false);
    }
    // The unique_ptr keeps ownership and frees the copy when the method returns.
    mText->InsertQuireText(copy.get(), selection);
    // Unlocking here happens while the undo group is still open, since the group is destroyed only
    // at the end of the method.
    locker.Unlock(true);
}

void OVQuireCmdHandler::ToggleInvisibles()
{
    PostUsageEvent("Invisibles");
    // This changes how the text is shown and not its content, so no undo group is opened.
    mText->SetShowInvisibles(!mText->IsShowingInvisibles());
    mText->Refresh();
}

void OVQuireCmdHandler::InsertPageBreak()
{
    PostUsageEvent("Page Break");
    {
        // The inner block closes the undo group before the view scrolls, which keeps scrolling out
        // of the undo step.
        StUndoGroup group(mText, kUndoPageBreak);
        const OVGenericRange<int> selection = mText->GetSelection();
        // The flag is read through the selection's range but written at its start position only.
        // If it reads true, the change passes false and takes the break away.
        const bool newPage = mText->GetParagraphSpec(OVRangeSpec(selection)).GetNewPage();
        mText->SetParagraphSpec(OVParagraphDesc::MakePageBreak(!newPage),
                                OVRangeSpec(selection.mStart));
        // The reporter is optional, and null simply skips the report. It runs after the change, so
        // it sees the new flag, and still inside the undo group.
        if (OVScriptChangeReporter* reporter = OVScriptChangeReporter::Get())
            reporter->ScriptTextChanged(*mText);
    }
    mText->ScrollRangeIntoView(1, OVSelectionRangeSpec());
}

void OVQuireCmdHandler::SetSpaceBefore(std::int32_t lines)
{
    PostUsageEvent(SpaceBeforeEventName(lines));
    StUndoGroup group(mText, kUndoSpaceBefore);
    mText->SetSpaceBeforeLines(lines, OVSelectionRangeSpec());
    // Posted after the change, so that observers reading the text find the new value; the undo
    // group is still open at this point.
    PostTextChanged();
}

void OVQuireCmdHandler::SetOtherSpaceBefore()
{
    // Posted before the dialog opens, so a cancelled request counts too. A confirmed one posts a
    // second event from SetSpaceBefore, such as "Space Before 2" for 2.
    PostUsageEvent("Space Before Other");
    const NumberRangeFilter filter(OVGenericRange<int>(0, kLargestOtherSpaceBefore));
    const OVInputDialogResult answer = OVDialogFactory::ShowInputDialog(
        GetResourceString(kCoreSpaceBeforePromptStr), GetResourceString(kCoreSpaceBeforeTitleStr),
        std::to_string(GetSelectionSpaceBeforeLines()), "OK", filter, false);
    // An answer that is no number changes nothing.
    if (answer.GetStatus() != OVInputDialogResult::kConfirmed || !IsWholeNumberAnswer(answer))
        return;
    // The clamp is needed because the number check lets signs and large values through: -4 becomes
    // 0 and 45 becomes 30.
    SetSpaceBefore(std::clamp(answer.GetIntValue(), 0, kLargestOtherSpaceBefore));
}

void OVQuireCmdHandler::SetLeading(std::int32_t leading)
{
    PostUsageEvent(LeadingEventName(leading));
    StUndoGroup group(mText, kUndoLeading);
    mText->SetParagraphSpec(OVParagraphDesc::MakeLeading(leading), OVSelectionRangeSpec());
    PostTextChanged();
}

void OVQuireCmdHandler::SetSpacing(std::int32_t spacing)
{
    PostUsageEvent(SpacingEventName(spacing));
    StUndoGroup group(mText, kUndoSpacing);
    mText->SetParagraphSpec(OVParagraphDesc::MakeSpacing(spacing), OVSelectionRangeSpec());
    PostTextChanged();
}

void OVQuireCmdHandler::SetAlignment(std::int32_t alignment)
{
    // Full alignment has no name, so it changes the text without posting an event.
    if (const char* name = AlignmentEventName(alignment))
        PostUsageEvent(name);
    StUndoGroup group(mText, kUndoAlignment);
    mText->SetParagraphSpec(OVParagraphDesc::MakeAlignment(alignment), OVSelectionRangeSpec());
    PostTextChanged();
}

void OVQuireCmdHandler::PasteText()
{
    StUndoGroup group(mText, OVQuireText::kUndoReplace);
    const std::unique_ptr<OVMemObject> data = OVClipboard::GetData(kTextScrapType);
    // The length is given explicitly, so the string does not depend on a terminating zero and
    // keeps any zero bytes in the data.
    const std::string text(data->GetData(), static_cast<std::size_t>(data->GetLength()));
    mText->ReplaceAndSelect(text, OVSelectionRangeSpec());
}

// ---- Validation ----

void OVQuireCmdHandler::UpdateStyle(OVCommandUIObject& item, std::int32_t bits) const
{
    // Returns before the check mark is touched, so on a read-only text the item keeps whatever
    // mark it had.
    if (mText->IsReadOnly()) {
        item.SetEnabled(false);
        return;
    }
    item.SetEnabled(true);
    const OVFontDesc desc = mText->GetFontDesc(OVRangeSpec(GetExaminedRange()));
    // Plain is checked only if no style bit is set and every style is valid, so a style that is
    // not valid for the range keeps it unchecked. For other bits one match is enough: asking for 3
    // where only bold is set and valid still checks the item.
    if (bits == 0)
        item.SetChecked(desc.GetStyle() == 0 && desc.GetValidStyles() == OVFontDesc::kAllStyles);
    else
        item.SetChecked((bits & desc.GetValidStyles() & desc.GetStyle()) != 0);
}

void OVQuireCmdHandler::UpdateFont(OVCommandUIObject& item, const std::string& name) const
{
    item.SetEnabled(!mText->IsReadOnly());
    const OVFontDesc desc = mText->GetFontDesc(OVRangeSpec(GetExaminedRange()));
    // Validity is tested first, so a range whose font is not valid checks no font item, even if
    // the description happens to hold this name.
    item.SetChecked(desc.IsFontValid() && desc.GetFont() == name);
}

void OVQuireCmdHandler::UpdateFontSize(OVCommandUIObject& item, std::int32_t size) const
{
    item.SetEnabled(!mText->IsReadOnly());
    const OVFontDesc desc = mText->GetFontDesc(OVRangeSpec(GetExaminedRange()));
    item.SetChecked(desc.IsSizeValid() && desc.GetSize() == size);
}

void OVQuireCmdHandler::UpdateTextColor(OVCommandUIObject& item, const OVColor& color) const
{
    item.SetEnabled(true);
    // The colour marks also go by the examined range, at most the first kExamineLimit characters.
    const OVFontDesc desc = mText->GetFontDesc(OVRangeSpec(GetExaminedRange()));
    item.SetChecked(desc.IsTextColorValid() && desc.GetTextColor() == color);
}

void OVQuireCmdHandler::UpdateHighlightColor(OVCommandUIObject& item, const OVColor& color) const
{
    item.SetEnabled(true);
    const OVFontDesc desc = mText->GetFontDesc(OVRangeSpec(GetExaminedRange()));
    item.SetChecked(desc.IsBackgroundColorValid() && desc.GetBackColor() == color);
}

void OVQuireCmdHandler::UpdateSpaceBefore(OVCommandUIObject& item, std::int32_t lines) const
{
    item.SetEnabled(true);
    // Paragraph settings are read for the whole selection, without the limit used for the
    // character styles.
    const OVParagraphDesc par = mText->GetParagraphSpec(OVSelectionRangeSpec());
    item.SetMarked(par.IsSpaceBeforeValid() && GetSelectionSpaceBeforeLines() == lines);
}

void OVQuireCmdHandler::UpdateOtherSpaceBefore(OVCommandUIObject& item) const
{
    // Complements the named items: counts 0 to 3 leave this item unchecked, 4 checks it, and -1
    // turns into 4294967295 and checks it as well. A space that is not valid for the selection
    // also counts as other.
    const OVParagraphDesc par = mText->GetParagraphSpec(OVSelectionRangeSpec());
    // Unsigned, so that a negative count also counts as another value.
    item.SetChecked(!par.IsSpaceBeforeValid() ||
                    static_cast<std::uint32_t>(GetSelectionSpaceBeforeLines()) >
                        static_cast<std::uint32_t>(kNamedSpaceBeforeCount));
}

void OVQuireCmdHandler::UpdatePageBreak(OVCommandUIObject& item) const
{
    item.SetEnabled(true);
    item.SetChecked(mText->GetParagraphSpec(OVSelectionRangeSpec()).GetNewPage());
}

void OVQuireCmdHandler::UpdateLeading(OVCommandUIObject& item, std::int32_t leading) const
{
    item.SetEnabled(true);
    const OVParagraphDesc par = mText->GetParagraphSpec(OVSelectionRangeSpec());
    // Leading 0 is a real value, the regular one, so only the validity flag can tell it from
    // having no common leading.
    item.SetChecked(par.IsLeadingValid() && par.GetLeading() == leading);
}

void OVQuireCmdHandler::UpdateSpacing(OVCommandUIObject& item, std::int32_t spacing) const
{
    item.SetEnabled(true);
    const OVParagraphDesc par = mText->GetParagraphSpec(OVSelectionRangeSpec());
    item.SetChecked(par.IsSpacingValid() && par.GetSpacing() == spacing);
}

void OVQuireCmdHandler::UpdateAlignment(OVCommandUIObject& item, std::int32_t alignment) const
{
    item.SetEnabled(true);
    const OVParagraphDesc par = mText->GetParagraphSpec(OVSelectionRangeSpec());
    // Left alignment is 0, so the validity test also keeps the Left item from being checked merely
    // because no common alignment exists.
    item.SetChecked(par.IsAlignmentValid() && par.GetAlignment() == alignment);
}

void OVQuireCmdHandler::UpdateInvisibles(OVCommandUIObject& item) const
{
    // Menu titles stay as they are on this system: the item is a checked
    // one.
    item.SetEnabled(true);
    item.SetChecked(mText->IsShowingInvisibles());
}

void OVQuireCmdHandler::UpdateHasSelection(OVCommandUIObject& item) const
{
    // Equal start and end mean a bare insertion point, which disables the item.
    const OVGenericRange<int> selection = mText->GetSelection();
    item.SetEnabled(selection.mStart != selection.mEnd);
}

void OVQuireCmdHandler::UpdateEditableSelection(OVCommandUIObject& item) const
{
    const OVGenericRange<int> selection = mText->GetSelection();
    item.SetEnabled(!mText->IsReadOnly() && selection.mStart != selection.mEnd);
}

void OVQuireCmdHandler::UpdateEditable(OVCommandUIObject& item) const
{
    item.SetEnabled(!mText->IsReadOnly());
}

bool OVQuireCmdHandler::UpdateCommand(OVCommandUIObject& item) const
{
    // Only these four tags are handled. For another tag the item is left untouched, so the caller
    // can validate it after a false result.
    switch (item.GetTag()) {
    case kSelectionTag:
        UpdateHasSelection(item);
        return true;
    case kBoldTag:
        UpdateStyle(item, kBold);
        return true;
    case kEditableSelectionTag:
        UpdateEditableSelection(item);
        return true;
    case kAlwaysEnabledTag:
        item.SetEnabled(true);
        return true;
    default:
        return false;
    }
}
