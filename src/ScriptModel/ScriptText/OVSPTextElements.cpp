#include "OVSPText.h"

#include "LinePlaces.h"
#include "OVDrawPrepper.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMacRoman.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVNotificationCenter.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVReplacedSelectionAdjuster.h"
#include "OVSPTextDelegateToken.h"
#include "OVSPTextScript.h"
#include "OVScribefillHandoff.h"
#include "OVScriptNotifications.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "OVUndoable.h"
#include "QuireAttributes.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireGlobals.h"
#include "QuireRecords.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool HasLetterNotUpperCase(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return OVMacRoman::IsAlpha(byte) && !OVMacRoman::IsUpper(byte);
    });
}

} // namespace

OVGenericRange<int> OVSPText::GetParagraphTextRange(std::int32_t offset) const
{
    return GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(offset, offset)));
}

std::int32_t OVSPText::FindSceneHeadingAt(std::int32_t offset) const
{
    for (std::int32_t at = std::min(offset, GetTextLength()); at >= 0;) {
        const std::int32_t start = GetParagraphRange(at).mStart;
        if (GetElementTypeAt(OVTextPosition(start)) == OVElement::kSceneHeadingType)
            return start;
        at = start - 1;
    }
    return -1;
}

void OVSPText::ApplyElement(OVElement& element, const OVRangeSpec& range, bool keepText)
{
    if (!mScript)
        return;
    const OVGenericRange<int> resolved = GetRange(range);
    OVApplyElementToken token(mCommandDelegate, "ApplyElement", true, element, resolved, keepText);
    if (!token.Offer())
        return;
    mScript->SetElement(&element, resolved, keepText);
}

void OVSPText::SetElementType(int typeCode, const OVRangeSpec& range, bool keepText)
{
    if (mScript)
        mScript->SetElementType(typeCode, range, keepText);
}

OVElement* OVSPText::GetElementAt(const OVTextPosition& position) const
{
    return mScript ? mScript->GetElementAt(position) : nullptr;
}

OVElement OVSPText::GetElementCopyAt(const OVTextPosition& position) const
{
    const OVElement* element = GetElementAt(position);
    return element ? *element : gEmptyElement;
}

int OVSPText::GetElementTypeAt(const OVTextPosition& position) const
{
    return mScript ? mScript->GetElementTypeAt(position) : 0;
}

void OVSPText::SetElements(const OVElementList& elements, bool redefine)
{
    if (!mScript)
        return;
    OVTextLocker locker(this, true);
    OVElementList& current = mScript->GetElementList();
    // A copy: the caller may hand in the script's own list, and new
    // elements lose their style-sheet numbers below.
    OVElementList incoming = elements;

    // Elements matched by style-sheet number; one the new list lacks goes,
    // and its paragraphs become Action. Without an Action element they keep
    // the style sheet they have.
    OVElement* action = current.GetAction();
    for (std::size_t i = 0; i < current.GetElements().size(); ++i) {
        const OVElement& old = current.GetElements()[i];
        const OVStyleSheetID sheet = old.GetParagraphSpec().GetStyleSheetID();
        if (incoming.FindByStyleSheetID(sheet) != nullptr)
            continue;
        RenameElementInMacros(old.GetName(), std::string());
        if (action != nullptr && action->GetParagraphSpec().GetStyleSheetID() != sheet)
            ReplaceElementInParagraphs(old, *action);
    }

    // A number the script does not know would name some other element's
    // style sheet: a new element gets a style sheet of its own.
    for (OVElement& element : incoming.GetElements())
        if (current.FindByStyleSheetID(element.GetParagraphSpec().GetStyleSheetID()) == nullptr)
            element.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID());

    // The cached standard positions travel with the elements.
    current = incoming;
    mScript->ApplyElementStyles(redefine);
    OVNotificationCenter::Instance()->Post(kElementsChangedNotification, mScript->GetSender());
}

void OVSPText::RefreshElements()
{
    if (mScript)
        SetElements(mScript->GetElementList(), false);
}

void OVSPText::ReplaceElementInParagraphs(const OVElement& oldElement, OVElement& newElement)
{
    if (!mScript)
        return;
    const OVStyleSheetID sheet = oldElement.GetParagraphSpec().GetStyleSheetID();
    std::int32_t at = 0;
    for (;;) {
        OVGenericRange<int> paragraph = GetParagraphRange(at);
        if (GetStyleSheetID(OVRangeSpec(paragraph.mStart, paragraph.mStart)) == sheet) {
            ApplyElement(newElement, OVRangeSpec(GetParagraphTextRange(paragraph.mStart)), false);
            // Parentheses added or taken away move the paragraph's end.
            paragraph = GetParagraphRange(paragraph.mStart);
        }
        if (paragraph.mEnd <= at || paragraph.mEnd >= GetTextLength())
            break;
        at = paragraph.mEnd;
    }
}

void OVSPText::RenameElementInMacros(const std::string& oldName, const std::string& newName)
{
    if (oldName == newName)
        return;
    for (OVMacroObject& macro : mTextData.mMacroList) {
        if (macro.GetElement() == oldName)
            macro.SetElement(newName);
        if (macro.GetTransition() == oldName)
            macro.SetTransition(newName);
    }
}

void OVSPText::InsertParagraphWithNextElement(const OVElement* element)
{
    if (element == nullptr || !mScript)
        return;
    OVElement* next = GetElementList()->FindByName(element->GetReturnKey());
    if (next == nullptr) {
        // Nothing to start a paragraph in: the line goes on in this one.
        const auto lineBreak =
            static_cast<char>(quire_get_globals(GetQuireRef())->control_codes[kQuireSoftBreakCode]);
        ReplaceText(std::string(1, lineBreak), kSelectionRangeSpec, false, true);
        return;
    }
    // The new paragraph takes its element before anything is drawn. What
    // changed starts at the paragraph the return ends, unless the page
    // rules moved that paragraph (a heading or cue kept with the new one):
    // then lines before it moved too, and the lines are drawn from the last
    // that stood still, which clears where the moved ones stood. Some two
    // pages of lines are looked at; rules that moved more draw the view.
    // Lines below that only stand lower on their page are moved, not drawn.
    constexpr std::int32_t kLinesLookedAt = 120;
    const bool draws = !IsLocked() && GetDisplay() != nullptr;
    const std::int32_t at = GetSelection().mStart;
    const std::int32_t from = GetParagraphRange(at).mStart;
    const OVGenericRect<int> before =
        draws ? GetCaretRect(false, false, OVTextPosition(from)) : OVGenericRect<int>();
    const std::vector<LinePlace> places =
        draws ? LinePlacesUpTo(*this, from, kLinesLookedAt) : std::vector<LinePlace>();
    const bool typedOver = GetSelection().mEnd != at;
    const std::vector<ShownLine> shown =
        draws && !typedOver ? ShownLinesFrom(*this, from) : std::vector<ShownLine>();
    OVTextLocker locker(this, false);
    ReplaceText("\r", kSelectionRangeSpec, false, false);
    ApplyElement(*next, kSelectionRangeSpec, false);
    locker.Unlock(false);
    if (!draws)
        return;
    const OVGenericRect<int> after = GetCaretRect(false, false, OVTextPosition(from));
    if (after.mY == before.mY && after.mX == before.mX) {
        DrawAfterLockedInsertFrom(from, at, 1, shown);
        return;
    }
    const std::int32_t standing = LastLineStandingBefore(*this, places);
    if (standing >= 0)
        DrawAfterLockedWritesFrom(standing);
    else
        Refresh();
}

bool OVSPText::IsParagraphBlank() const
{
    const OVGenericRange<int> paragraph = GetRange(kParagraphTextRangeSpec);
    if (paragraph.mEnd <= paragraph.mStart)
        return true;
    if (GetElementTypeAt(paragraph.mStart) != OVElement::kParentheticalType)
        return false;
    const std::string text = GetText(OVRangeSpec(paragraph), false, false);
    return text == "()" || text == "(";
}

bool OVSPText::ApplyShortcutElement(const OVKeyEvent& event)
{
    if (!mScript)
        return false;
    const OVKey key = event.GetKey();
    if (!event.IsCommandDown() && !key.IsFunctionKey())
        return false;
    // The key translator reports the character of the key itself, Option
    // or not, so the plain name finds the shortcut either way.
    OVElement* element = GetElementList()->FindByShortcut(key.GetName());
    if (element == nullptr)
        return false;

    // What was typed stays; what the pop-up offered for the old element goes.
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->CompleteSession();
    StUndoGroup group(this, kUndoChangeElement);
    OVTextLocker locker(this, true);
    if (!event.IsOptionDown() && !IsParagraphBlank()) {
        const std::int32_t at = SplitParagraphForInsert(kSelectionStartPosition);
        Select(OVRangeSpec(at), false);
        const int type = element->GetTypeCode();
        const bool speech = type == OVElement::kCharacterType ||
                            type == OVElement::kParentheticalType ||
                            type == OVElement::kDialogueType;
        if (!speech && at > 0 && at < GetTextLength() &&
            GetElementTypeAt(at - 1) == OVElement::kDialogueType &&
            GetElementTypeAt(at + 1) == OVElement::kDialogueType) {
            // The caret was inside a speech: its rest gets the cue again.
            ReplaceText("\r", kSelectionRangeSpec, false, false);
            Select(OVRangeSpec(at), false);
            InsertContinuedCharacter(at);
        }
    }
    ApplyElement(*element, kSelectionRangeSpec, false);
    mScript->RebuildScenes();
    locker.Unlock(true);
    return true;
}

bool OVSPText::InsertContinuedCharacter(std::int32_t offset)
{
    if (!mScript)
        return false;
    std::string name;
    if (GetElementTypeAt(offset) == OVElement::kCharacterType) {
        name = GetText(OVRangeSpec(GetParagraphTextRange(offset)), true, true);
    } else {
        bool passedAction = false;
        bool passedSceneHeading = false;
        if (mScript->FindPrecedingCharacter(name, offset, passedAction, passedSceneHeading, true) <
            0)
            return false;
    }

    const std::int32_t cue = offset + 1;
    ReplaceText(name, OVRangeSpec(cue, cue), false, false);
    if (OVElement* character = GetElementList()->GetCharacter())
        ApplyElement(*character, OVRangeSpec(cue, cue), false);

    const OVMoreContinued& settings = mScript->GetMoreContinued();
    if (settings.mAutoCharacterContinued) {
        const std::string continued = settings.GetDialogueTop();
        const std::int32_t end = GetParagraphTextRange(cue).mEnd;
        const bool capitalName =
            (GetFontDesc(OVRangeSpec(cue, end)).GetStyle() & kAllCapsStyle) != 0;
        const std::string appended = " " + continued;
        ReplaceText(appended, OVRangeSpec(end, end), false, false);
        // The CONT'D text keeps the case it was written in.
        if (capitalName && HasLetterNotUpperCase(continued))
            SetFontDesc(OVFontDesc::MakeRemoveStyles(kAllCapsStyle),
                        OVRangeSpec(end, end + static_cast<std::int32_t>(appended.size())), true,
                        true);
    }
    return true;
}

bool OVSPText::AutoTransition(int typeCode, char character)
{
    if (!mScript ||
        (typeCode != OVElement::kSceneHeadingType && typeCode != OVElement::kActionType))
        return false;
    const OVGenericRange<int> paragraph = GetRange(kParagraphTextRangeSpec);
    const std::int32_t length = paragraph.mEnd - paragraph.mStart;
    if (length < 6 || length > 16)
        return false;
    const std::string text = OVMacRoman::ToUpper(GetText(OVRangeSpec(paragraph), false, false));
    const bool fadeIn = text == "FADE IN";
    const bool transition = !fadeIn && (EndsWith(text, " TO") || EndsWith(text, " IN") ||
                                        EndsWith(text, " OUT") || EndsWith(text, " BLACK"));
    if (!fadeIn && !transition)
        return false;

    StUndoGroup group(this, kUndoAutoTransition);
    ReplaceText(std::string(1, character), kSelectionRangeSpec, false, false);
    OVElement* transitionElement = GetElementList()->GetTransition();
    if (transition) {
        SetElementType(OVElement::kTransitionType, kSelectionRangeSpec, false);
    } else {
        // The opening of a script reads as action set off like a
        // transition.
        SetElementType(OVElement::kActionType, kSelectionRangeSpec, false);
        if (transitionElement != nullptr)
            SetFontDesc(OVFontDesc::MakeStyle(transitionElement->GetFontSpec().GetStyle()),
                        kParagraphTextRangeSpec, true, true);
        if (OVElement* action = GetElementList()->GetAction())
            ApplyElement(*action, kSelectionRangeSpec, false);
    }
    InsertParagraphWithNextElement(transitionElement);
    return true;
}

bool OVSPText::AutoSceneHeading(int typeCode)
{
    if (!mScript || typeCode != OVElement::kActionType)
        return false;
    const OVGenericRange<int> paragraph = GetRange(kParagraphTextRangeSpec);
    if (paragraph.mEnd - paragraph.mStart != 3)
        return false;
    const std::string text = OVMacRoman::ToUpper(GetText(OVRangeSpec(paragraph), false, false));
    const std::string rest = text.substr(1);
    const bool heading =
        (text[0] == 'I' && (rest == "NT" || rest == "/E")) || (text[0] == 'E' && rest == "XT");
    if (!heading)
        return false;
    StUndoGroup group(this, kUndoChangeElement);
    SetElementType(OVElement::kSceneHeadingType, kSelectionRangeSpec, false);
    return true;
}

bool OVSPText::HandleAutoElementKey(const OVKeyEvent& event)
{
    const OVKey key = event.GetKey();
    if (!key.IsCharacterKey())
        return false;
    const int character = key.GetChar();
    if (character != '.' && character != ':')
        return false;
    const int typeCode = GetElementTypeAt(kSelectionStartPosition);
    // The scene heading lets the key be typed as usual.
    if (AutoSceneHeading(typeCode) || character == '.')
        return false;
    return AutoTransition(typeCode, ':');
}

std::int32_t OVSPText::SplitParagraphForInsert(const OVTextPosition& position)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    const std::int32_t at = std::clamp(GetOffset(position), 0, GetTextLength());
    const OVGenericRange<int> paragraph = GetParagraphTextRange(at);
    if (paragraph.mEnd <= paragraph.mStart)
        return at;
    ReplaceText("\r", OVRangeSpec(at, at), false, false);
    if (at == paragraph.mStart)
        return at;
    if (at < paragraph.mEnd)
        ReplaceText("\r", OVRangeSpec(at + 1, at + 1), false, false);
    return at + 1;
}

void OVSPText::DidInsertKey()
{
    if (!mScript || IsLocked())
        return;
    const std::int32_t start = GetSelection().mStart;
    if (GetElementTypeAt(start) != OVElement::kCharacterType)
        return;
    const std::int32_t length = GetTextLength();
    const OVGenericRange<int> cue = GetParagraphRange(start);
    if (cue.mEnd >= length)
        return;
    // The block is what a change of the cue can move: the parentheticals
    // and dialogue that follow it.
    std::int32_t end = -1;
    for (std::int32_t at = cue.mEnd; at < length;) {
        const int type = GetElementTypeAt(at);
        if (type != OVElement::kParentheticalType && type != OVElement::kDialogueType)
            break;
        const OVGenericRange<int> paragraph = GetParagraphRange(at);
        if (paragraph.mEnd <= at)
            break;
        end = paragraph.mEnd;
        at = paragraph.mEnd;
    }
    // Their lines only: the pages keep their frames, and what stands
    // between the lines over a page break (MORE, the cue with CONT'D) lies
    // within what is drawn, which the view paints again.
    const std::int32_t range[2] = {cue.mEnd, end};
    OVDrawPrepper prepper(GetDisplay(), true);
    quire_display_text(GetQuireRef(), range, kQuireDrawErase);
}

void OVSPText::WillReplaceSelection()
{
    mReplacedStyleSheet = OVStyleSheetID();
    const OVGenericRange<int> selection = GetSelection();
    const OVGenericRange<int> first = GetParagraphRange(selection.mStart);
    const OVGenericRange<int> last =
        GetParagraphRange(std::max(selection.mEnd - 1, selection.mStart));
    // Typing over the tail of a paragraph and into the next would leave the
    // joined paragraph partly in the next one's style sheet.
    if (selection.mStart > first.mStart &&
        (last.mStart != first.mStart || selection.mEnd == first.mEnd)) {
        mReplacedStyleSheet = GetStyleSheetID(OVRangeSpec(selection.mStart, selection.mStart));
        const std::int32_t pair[2] = {selection.mStart, selection.mStart};
        par_info mask{};
        quire_get_par_info(GetQuireRef(), pair, false, &mReplacedParagraphInfo, &mask);
    }

    // Typing over a cue into its speech replaces only the speech's part;
    // BackSpace and Delete take the selection whole, as DeleteText does.
    OVReplacedSelectionAdjuster* adjuster =
        mDeletingByKey ? nullptr : OVReplacedSelectionAdjuster::GetInstalled();
    // A speech is involved when the selection starts in one or ends in one
    // (from its cue, say).
    const auto inSpeech = [this](std::int32_t at) {
        const int typeCode = GetElementTypeAt(at);
        return typeCode == OVElement::kDialogueType || typeCode == OVElement::kParentheticalType;
    };
    const bool endsWithReturn =
        selection.mEnd > selection.mStart && GetCharAt(selection.mEnd - 1) == '\r';
    if (adjuster != nullptr && (inSpeech(selection.mStart) ||
                                inSpeech(endsWithReturn ? selection.mEnd - 1 : selection.mEnd))) {
        const OVGenericRange<int> adjusted = adjuster->Adjust(*this, selection);
        if (adjusted != selection)
            Select(OVRangeSpec(adjusted), false);
    }
    ReselectInsertionPoint();
}

void OVSPText::DidReplaceSelection()
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    if (!mReplacedStyleSheet.IsNull()) {
        const OVGenericRange<int> paragraph = GetParagraphRange(GetSelection().mStart);
        ApplyStyleSheet(mReplacedStyleSheet, OVRangeSpec(paragraph));
        const std::int32_t pair[2] = {paragraph.mStart, paragraph.mEnd};
        par_info mask{};
        quire_init_info_mask(&mask, 0xFF);
        OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
        quire_set_par_info(GetQuireRef(), pair, &mReplacedParagraphInfo, &mask,
                           GetDrawMode(kDrawBits));
        mReplacedStyleSheet = OVStyleSheetID();
    }
    ReselectInsertionPoint();
}
