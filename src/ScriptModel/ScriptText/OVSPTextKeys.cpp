/*
 * Handles keys, mouse clicks and redraws in script text, where the meaning of a key depends on the
 * element of the paragraph it is pressed in. HandleNavigationKey() offers the key to a chain of
 * handlers, and the first to return true ends the chain; keys that all of them pass up go to
 * OVMultiPageText and then to alias expansion. DidHandleKey() runs afterwards, clears the deletion
 * flag and tells the Scribefill pop-up about the new caret position. A macro waiting for
 * confirmation is held in three members that are set by SetPendingMacro() and used up by the next
 * Return. Edits use the text's own methods, grouped so that each key makes one undo step.
 */
#include "OVSPText.h"

#include "OVDialogFactory.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMacRoman.h"
#include "OVMacroHandler.h"
#include "OVMacroObject.h"
#include "OVMouseEvent.h"
#include "OVOrvaneStrings.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVScribefillHandoff.h"
#include "OVStringResourceMgr.h"
#include "OVTextKeyEvent.h"
#include "OVTextLocker.h"
#include "OVTextMouseEvent.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "OVUserLiason.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int kBackspaceKey = 0x20005;
constexpr int kForwardDeleteKey = 0x20006;
constexpr std::int32_t kAllCaps = 0x8000;
// The group a repaired element is applied in, joining the key's own.

std::function<bool()>& ScriptTextCapitalizationSource()
{
    // One source serves every text object, since the static lives in the function; it is created
    // on first use and stays empty until SetCapitalizationSource() fills it.
    static std::function<bool()> source;
    return source;
}

void Beep()
{
    if (OVUserLiason* liaison = OVUserLiason::Instance())
        liaison->Beep(0);
}

bool IsReturnKey(const OVKey& key)
{
    return key.IsEqual(OVKey(OVKey::kEnterKey));
}

bool HasLowerCase(const std::string& text)
{
    // The cast matters because char may be signed: a Mac Roman letter above 0x7F would otherwise
    // arrive as a negative number.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return OVMacRoman::IsLower(static_cast<unsigned char>(c)); });
}

bool IsAllMacRomanUpperCase(const std::string& text)
{
    // Digits, punctuation and an empty string count as upper case, since converting them changes
    // nothing.
    return OVMacRoman::ToUpper(text) == text;
}

// Every letter is lower case (there may be none).
bool HasOnlyLowerCaseLetters(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return OVMacRoman::IsAlpha(byte) && !OVMacRoman::IsLower(byte);
    });
}

} // namespace

void OVSPText::SetCapitalizationSource(std::function<bool()> source)
{
    ScriptTextCapitalizationSource() = std::move(source);
}

bool OVSPText::IsAutoCapitalizing()
{
    const std::function<bool()>& source = ScriptTextCapitalizationSource();
    // An empty std::function throws when called, so it is tested first; with no source set the
    // answer is false.
    return source && source();
}

// The order of the chain is part of the behaviour, because evaluation stops at the first handler
// that returns true. A handler that returns false passes the key on, and may already have moved
// the caret, as HandleReturnKey() can.
void OVSPText::HandleNavigationKey(OVKeyEvent& event)
{
    const int id = event.GetKey().GetId();
    // Set before any handler can delete text, and cleared again in DidHandleKey().
    mDeletingByKey = id == kBackspaceKey || id == kForwardDeleteKey;
    // The element is read before the key changes anything, so the handlers judge the key by the
    // paragraph it was pressed in.
    OVTextKeyEvent textEvent(event, *this, GetElementAt(kSelectionStartPosition));
    // Read-only text marks the key as handled, so no handler or base class edit runs.
    if (IsReadOnly()) {
        event.SetHandled();
        return;
    }

    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    // An element's shortcut goes first: the completion offered for the
    // paragraph's old element is no choice the writer made, so the pop-up
    // must not take it in as it does for other command keys.
    bool handled = ApplyShortcutElement(event) ||
                   (IsActive() && scribefill != nullptr && scribefill->PreviewKey(textEvent)) ||
                   HandleMacroKey(textEvent) || HandleReturnKey(textEvent) ||
                   HandleDeleteKey(textEvent) || HandleBracketKey(textEvent) ||
                   HandleAutoElementKey(event);
    if (!handled) {
        OVMultiPageText::HandleNavigationKey(event);
        if (event.IsHandled())
            return;
        // The handler is made on the first key that gets this far. Expansion comes after the base
        // class has had the key and left it unhandled.
        if (!mMacroHandler)
            mMacroHandler = OVMacroHandler::Make(*this);
        handled = mMacroHandler && mMacroHandler->ExpandAtCaret(event);
    }
    if (handled)
        event.SetHandled();
}

// Cases run from the most specific to the general one: pending macro, Shift for a line break,
// omitted scene, fully selected paragraph, then a new paragraph with the next element. False
// leaves the key to the later handlers and the base class.
bool OVSPText::HandleReturnKey(const OVTextKeyEvent& event)
{
    if (!IsReturnKey(event.GetKey()))
        return false;

    if (mMacroPending) {
        // Return confirms the alias: the macro replaces what was typed, in
        // one undo step.
        const OVGenericRange<int> typed = mPendingMacroRange;
        // Range and pointer are copied first because CancelPendingMacro() sets mPendingMacro to
        // null.
        OVMacroObject* macro = mPendingMacro;
        CancelPendingMacro();
        StUndoGroup group(this, kUndoMacro);
        DeleteText(OVRangeSpec(typed));
        Select(OVRangeSpec(typed.mStart), false);
        RunMacro(macro, "");
        return true;
    }

    if (event.IsShiftDown()) {
        StUndoGroup group(this, kUndoInsertText);
        // The soft break character comes from the document's control code table, so it is looked
        // up for this document rather than written as a constant.
        const auto lineBreak =
            static_cast<char>(quire_get_globals(GetQuireRef())->control_codes[kQuireSoftBreakCode]);
        ReplaceText(std::string(1, lineBreak), kSelectionRangeSpec, false, true);
        PostNotification(kTextChangedNotification);
        ScrollToTypedCaret();
        return true;
    }

    // An omitted scene is recognised by a selection of exactly two characters with the embedded
    // reference at its start. It is tested before the whole-paragraph case, which would beep if
    // those two characters were the entire paragraph.
    const OVGenericRange<int> selection = GetSelection();
    if (selection.mEnd - selection.mStart == 2 &&
        GetEmbeddedRefAt(OVTextPosition(selection.mStart)).GetType() ==
            OVEmbeddedRef::kOmittedScene) {
        UnomitSceneAt(OVTextPosition(selection.mStart));
        return true;
    }

    const OVGenericRange<int> paragraph = GetParagraphTextRange(selection.mStart);
    // This also catches a caret in an empty paragraph, where all four positions are equal: Return
    // there beeps instead of adding another empty paragraph.
    if (selection.mStart == paragraph.mStart && selection.mEnd == paragraph.mEnd) {
        Beep();
        return true;
    }

    if (selection.mStart == selection.mEnd && selection.mStart < paragraph.mEnd) {
        const std::string rest =
            GetText(OVRangeSpec(selection.mStart, paragraph.mEnd), false, false);
        // If only spaces follow the caret, Return acts as it would at the paragraph's end. Any
        // other text there means the paragraph is to be split, which is left to the base class.
        bool blank = std::all_of(rest.begin(), rest.end(), [](char c) {
            return OVMacRoman::IsSpace(static_cast<unsigned char>(c));
        });
        // The caret before the closing parenthesis of a wrylie or a cue
        // extension is at the paragraph's end as far as typing goes.
        const int type = GetElementTypeAt(OVTextPosition(paragraph.mStart));
        // With "(beat)" at 30 to 36 and the caret at 35, only ")" follows, so the new paragraph
        // opens after 36 and the bracket stays where it is. mEnd - 1 is a valid position because
        // the caret lies before mEnd.
        if ((type == OVElement::kCharacterType || type == OVElement::kParentheticalType) &&
            GetCharAt(paragraph.mEnd - 1) == ')' && selection.mStart == paragraph.mEnd - 1)
            blank = true;
        if (!blank)
            return false;
    }

    Select(OVRangeSpec(paragraph.mEnd), false);
    // Without an element there is no next element to choose; the key goes on with the caret
    // already at the paragraph's end.
    if (event.GetElement() == nullptr)
        return false;
    StUndoGroup group(this, kUndoChangeElement);
    InsertParagraphWithNextElement(event.GetElement());
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->BeginSessionAtCaret(*this);
    ScrollToTypedCaret();
    return true;
}

bool OVSPText::HandleDeleteKey(const OVTextKeyEvent& event)
{
    const OVKey key = event.GetKey();
    const int id = key.GetId();
    if (id != kBackspaceKey && id != kForwardDeleteKey)
        return false;
    // The two refusals come before any deletion and return true, which keeps the key from the base
    // class.
    if (WouldJoinDifferentElements(key)) {
        Beep();
        return true;
    }
    if (mTextData.mLockedPageMgr.RefusesKey(key)) {
        OVDialogFactory::ShowMessageBox(GetResourceString(kOrvaneScriptTextMessageStr),
                                        std::string(), OVDialogFactory::kOKButtons, kNoteDialogType,
                                        nullptr, std::string(), std::string());
        return true;
    }
    // Forward delete has no special cases beyond the refusals above, so the base class carries it
    // out.
    if (id == kForwardDeleteKey)
        return false;
    return HandleSpecialDelete(OVElement::GetTypeCode(event.GetElement()), event.IsShiftDown(),
                               event.IsCommandDown());
}

// Lets the writer type over the brackets a parenthetical already has, by moving the caret past the
// existing one instead of inserting a second.
bool OVSPText::HandleBracketKey(const OVTextKeyEvent& event)
{
    const OVKey key = event.GetKey();
    if (!key.IsCharacterKey() || event.IsCommandDown() || event.IsOptionDown() ||
        (key.GetChar() != '(' && key.GetChar() != ')'))
        return false;
    if (OVElement::GetTypeCode(event.GetElement()) != OVElement::kParentheticalType)
        return false;
    const OVGenericRange<int> selection = GetSelection();
    if (selection.mStart != selection.mEnd)
        return false;
    const std::int32_t caret = selection.mStart;
    const OVGenericRange<int> paragraph = GetParagraphTextRange(caret);
    // The length test ensures that the opening and closing brackets are two separate characters.
    if (paragraph.mEnd - paragraph.mStart < 2 || GetCharAt(paragraph.mStart) != '(' ||
        GetCharAt(paragraph.mEnd - 1) != ')')
        return false;
    // Holds the caret's new position, or -1 when the bracket should be typed normally.
    std::int32_t past = -1;
    if (key.GetChar() == '(') {
        if (caret == paragraph.mStart || caret == paragraph.mStart + 1)
            past = paragraph.mStart + 1;
    } else if (caret == paragraph.mEnd - 1) {
        // Only the closing bracket that the opening one waits for: a ")"
        // that closes the writer's own inner "(" is typed.
        const std::string before = GetText(OVRangeSpec(paragraph.mStart, caret), false, false);
        // Take a paragraph at 10 to 16 with the caret at 15. In "(beat)" one bracket is open
        // before the caret, so ")" moves it to 16. In "(a (b)" two are open, so the writer's ")"
        // is inserted.
        const auto open = std::count(before.begin(), before.end(), '(');
        const auto closed = std::count(before.begin(), before.end(), ')');
        if (open - closed == 1)
            past = paragraph.mEnd;
    }
    if (past < 0)
        return false;
    Select(OVRangeSpec(past), true);
    return true;
}

// Tells whether deleting at the caret would merge two paragraphs that both have text but differ in
// style sheet. A selection, or an empty paragraph on either side, is never refused.
bool OVSPText::WouldJoinDifferentElements(const OVKey& key) const
{
    const OVGenericRange<int> selection = GetSelection();
    if (selection.mEnd != selection.mStart)
        return false;
    const std::int32_t caret = selection.mStart;
    const OVGenericRange<int> paragraph = GetParagraphTextRange(caret);
    if (paragraph.mEnd <= paragraph.mStart)
        return false;
    // Paragraph ranges leave out the return, so at a paragraph's start caret - 1 is the return
    // that ends the one before. With text at 0 to 8 and the caret at 9, position 8 finds the
    // earlier paragraph.
    if (key.GetId() == kBackspaceKey && caret == paragraph.mStart && caret > 0) {
        const OVGenericRange<int> before = GetParagraphTextRange(caret - 1);
        if (before.mEnd <= before.mStart)
            return false;
        return GetStyleSheetID(OVRangeSpec(caret)) != GetStyleSheetID(OVRangeSpec(before.mEnd));
    }
    // The mirror case: at the paragraph's end the caret stands before the return, so caret + 1 is
    // the start of the next paragraph.
    if (key.GetId() == kForwardDeleteKey && caret == paragraph.mEnd && caret < GetTextLength()) {
        const OVGenericRange<int> after = GetParagraphTextRange(caret + 1);
        if (after.mEnd <= after.mStart)
            return false;
        return GetStyleSheetID(OVRangeSpec(caret)) != GetStyleSheetID(OVRangeSpec(after.mStart));
    }
    return false;
}

// Reached for Backspace only, once the joining and locked page checks have passed. False means an
// ordinary deletion by the base class.
bool OVSPText::HandleSpecialDelete(int typeCode, bool shift, bool command)
{
    const OVGenericRange<int> selection = GetSelection();
    const OVGenericRange<int> paragraph = GetParagraphTextRange(selection.mStart);
    // Shift with Command clears the paragraph's text but keeps its return, so an empty paragraph
    // remains.
    if (shift && command) {
        StUndoGroup group(this, kUndoDeleteWord);
        DeleteText(OVRangeSpec(paragraph));
        return true;
    }
    if (typeCode == OVElement::kParentheticalType && selection.mStart == selection.mEnd &&
        selection.mStart == paragraph.mStart + 1 &&
        GetText(OVRangeSpec(paragraph), false, false) == "()") {
        // From the return before it, so the paragraph before keeps its own
        // element.
        StUndoGroup group(this, kUndoDeleteWord);
        // For "()" at 20 to 22 with the caret at 21, this deletes 19 to 22. In the first paragraph
        // there is no return before it, and std::max keeps the start at 0.
        DeleteText(OVRangeSpec(std::max(paragraph.mStart - 1, 0), paragraph.mEnd));
        return true;
    }
    return false;
}

bool OVSPText::HandleMacroKey(const OVTextKeyEvent& event)
{
    const OVKey key = event.GetKey();
    // Plain typing leaves here, so a macro can only be bound to a function key or to a key with
    // Command or Option.
    if (!key.IsFunctionKey() && !event.IsCommandDown() && !event.IsOptionDown())
        return false;
    for (const OVMacroObject& macro : mTextData.mMacroList) {
        if (macro.MatchesKey(key, event.IsShiftDown(), event.IsCommandDown(),
                             event.IsOptionDown())) {
            // The first match in list order wins, and the key counts as handled even if the macro
            // has no text and RunMacro() does nothing.
            RunMacro(&macro, "");
            return true;
        }
    }
    return false;
}

// Inserts a macro's text, first switching to its element and afterwards opening a paragraph for
// its transition. typedText is the alias as the writer typed it and guides the capitals; it is
// empty when a key or a confirming Return starts the macro.
void OVSPText::RunMacro(const OVMacroObject* macro, const std::string& typedText)
{
    // A macro without text does nothing at all, even if it names an element or transition. This
    // also makes the later read of text[0] valid.
    if (macro == nullptr || macro->GetText().empty())
        return;
    StUndoGroup group(this, kUndoMacro);
    OVTextLocker locker(this, true);

    OVElementList* elements = GetElementList();
    OVElement* element = elements ? elements->FindByName(macro->GetElement()) : nullptr;
    OVElement* transition = elements ? elements->FindByName(macro->GetTransition()) : nullptr;

    bool appliedElement = false;
    // Nothing changes if the caret is already in the wanted element. Otherwise a paragraph with
    // text is left intact and a new one is opened after it, while an empty paragraph is converted
    // in place.
    if (element != nullptr && GetElementAt(kSelectionStartPosition) != element) {
        const OVGenericRange<int> paragraph = GetParagraphTextRange(GetSelection().mStart);
        if (paragraph.mEnd > paragraph.mStart) {
            Select(OVRangeSpec(paragraph.mEnd), false);
            ReplaceText("\r", kSelectionRangeSpec, false, false);
        }
        ApplyElement(*element, kSelectionRangeSpec, false);
        appliedElement = true;
    }

    const OVGenericRange<int> selection = GetSelection();
    // A caret has no style of its own: it types in the style of the
    // character before it in its paragraph, or of the one after at the
    // paragraph's start.
    OVGenericRange<int> styled = selection;
    // In a paragraph starting at 10, a caret at 12 looks at 11 to 12, and a caret at 10 looks at
    // 10 to 11. selection itself is left alone, as it is where the text goes.
    if (styled.mStart == styled.mEnd) {
        if (styled.mStart > GetParagraphTextRange(styled.mStart).mStart)
            styled.mStart -= 1;
        else
            styled.mEnd += 1;
    }
    const bool capsStyle = (GetFontDesc(OVRangeSpec(styled)).GetStyle() & kAllCaps) != 0;
    std::string text = macro->GetText();
    if ((macro->GetAliasFlags() & OVMacroObject::kSmartReplace) != 0) {
        // Avoids a double space when the macro starts with one and the text before it ends with
        // one. The erase can leave text empty, hence the later checks.
        if (!appliedElement && text[0] == ' ' && selection.mStart > 0 &&
            GetCharAt(selection.mStart - 1) == ' ')
            text.erase(0, 1);
        // The macro follows the alias: "INT" gives all capitals, and "Int" raises only the first
        // letter, turning "interior" into "Interior". A macro with a capital of its own, such as
        // "McCoy", is left as written in the second case.
        if ((!typedText.empty() && !HasLowerCase(typedText)) || capsStyle) {
            text = OVMacRoman::ToUpper(text);
        } else if (typedText.size() > 1 &&
                   !OVMacRoman::IsLower(static_cast<unsigned char>(typedText[0])) &&
                   OVMacRoman::IsLower(static_cast<unsigned char>(typedText[1])) &&
                   HasOnlyLowerCaseLetters(text) && !text.empty()) {
            text[0] = static_cast<char>(OVMacRoman::ToUpper(static_cast<unsigned char>(text[0])));
        }
    }

    if (!text.empty()) {
        // Smart replace has already raised the text to capitals in an all-caps style, so this
        // branch serves macros without that flag.
        if (capsStyle && !IsAllMacRomanUpperCase(text)) {
            // The text keeps its own case under the paragraph's capitals.
            SetFontDesc(OVFontDesc::MakeRemoveStyles(kAllCaps), OVRangeSpec(selection), true, true);
            ReplaceText(text, OVRangeSpec(selection), false, false);
            // The text holds one byte per character, so its size is also its length in positions:
            // six characters inserted at 50 end at 56. The style goes back on over just that
            // stretch.
            const std::int32_t end = selection.mStart + static_cast<std::int32_t>(text.size());
            SetFontDesc(OVFontDesc::MakeStyle(kAllCaps), OVRangeSpec(selection.mStart, end), true,
                        true);
            Select(OVRangeSpec(end), false);
        } else {
            ReplaceText(text, OVRangeSpec(selection), false, false);
        }
    }

    if (transition != nullptr) {
        // The caret goes to the paragraph's end first, so that any text after the macro is not
        // carried into the transition.
        Select(OVRangeSpec(GetParagraphTextRange(GetSelection().mStart).mEnd), false);
        ReplaceText("\r", kSelectionRangeSpec, false, false);
        ApplyElement(*transition, kSelectionRangeSpec, false);
    }
    locker.Unlock(true);
}

// The pointer is stored as given, so the macro must stay alive until Return runs it or
// CancelPendingMacro() drops it.
void OVSPText::SetPendingMacro(OVMacroObject* macro, const OVGenericRange<int>& range)
{
    mMacroPending = true;
    mPendingMacro = macro;
    mPendingMacroRange = range;
}

// With nothing pending this leaves the confirmation display alone. mPendingMacroRange keeps its
// old value, so it may only be read while mMacroPending is true.
void OVSPText::CancelPendingMacro()
{
    if (mMacroPending)
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->TakeDownConfirmation();
    mMacroPending = false;
    mPendingMacro = nullptr;
}

void OVSPText::ShowAliasConfirmation(const std::string& text)
{
    OVUserLiason* liaison = OVUserLiason::Instance();
    if (!liaison)
        return;
    // The caret in the view, scrolled: its place in the whole text is pages
    // off the screen from page 2 on.
    const OVGenericRect<int> caret = GetCaretRectInView(OVTextPosition(GetSelection().mStart));
    // Adding the caret's height places the confirmation at the foot of the caret: a caret at y 100
    // with height 12 gives 112, which is then converted to screen coordinates.
    liaison->ShowConfirmation(text, LocalToScreen({caret.mX, caret.mY + caret.mHeight}));
}

void OVSPText::DidHandleKey(OVKeyEvent& event)
{
    mDeletingByKey = false;
    OVMultiPageText::DidHandleKey(event);
    // No element is put back after a deletion: the text keeps the element of
    // each paragraph that survives it (the first of two joined, unless it
    // was emptied to its start), and giving the caret's paragraph the
    // element of the one the key was pressed in would change a neighbour
    // the deletion never touched.
    OVElement* now = GetElementAt(kSelectionStartPosition);
    // The pop-up gets the element found after the key was handled, which can differ from the one
    // HandleNavigationKey() saw.
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    if (IsActive() && scribefill != nullptr && now != nullptr)
        scribefill->DidHandleKey(OVTextKeyEvent(event, *this, now));
}

void OVSPText::DidMouseDown(const OVMouseEvent& event)
{
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    if (!IsActive() || scribefill == nullptr)
        return;
    // The element type is read at the selection's start as it stands after the click.
    scribefill->BeginSessionForClick(
        OVTextMouseEvent(event, *this, GetElementTypeAt(kSelectionStartPosition)));
}

void OVSPText::DidDraw()
{
    // The base class finishes first, and the pop-up is redrawn after it. There is no IsActive()
    // test here, unlike in the key and mouse methods.
    OVMultiPageText::DidDraw();
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->Redraw(*this);
}
