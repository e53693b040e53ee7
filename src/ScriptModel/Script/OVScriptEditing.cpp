/*
 * Changes what kind of script element a paragraph is, and keeps its style sheet, parentheses,
 * scene properties and notifications in step. The conversions by type and by name both end in
 * SetElement, which restyles paragraph by paragraph from the end of the range to its start. An
 * element's look reaches the text through ApplyElementStyle, which defines its style sheet. Two
 * searches walk the text by paragraph, one back to a character cue and one forward to a given
 * element. Replacing the MORE and CONT'D settings takes out old marks first and lays out pages
 * again when their line needs change.
 */
#include "OVScript.h"

#include "CharacterCue.h"
#include "OVAutoContinuedsProcessorBase.h"
#include "OVCastListHelper.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVGraphics.h"
#include "OVMoreContinued.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScriptNotifications.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "ScriptUtilities.h"

#include <algorithm>
#include <vector>

// Restyles every paragraph the range touches, even one touched only in part. A null element
// changes nothing, so callers may pass a failed lookup straight in. With keepText set, parentheses
// are neither added nor removed.
void OVScript::SetElement(const OVElement* element, const OVRangeSpec& range, bool keepText)
{
    if (element == nullptr)
        return;
    OVSPText& text = *mText;
    // One redraw for the whole range; none while a file is being opened.
    OVTextLocker locker(&text, !mOpening);
    const OVGenericRange<int> resolved = text.GetRange(range);
    const std::int32_t first = text.GetParagraphRange(resolved.mStart).mStart;
    // The end is looked up one character back, so a range that stops right at the start of a
    // paragraph leaves that paragraph out. With paragraphs at 0 to 3 and 3 to 5, the range 0 to 3
    // looks up offset 2 and changes only the first. An empty range changes the one paragraph it
    // stands in.
    const std::int32_t last = resolved.mEnd > resolved.mStart
                                  ? text.GetParagraphTextRange(resolved.mEnd - 1).mEnd
                                  : resolved.mEnd;
    const OVStyleSheetID newStyle = element->GetParagraphSpec().GetStyleSheetID();
    const bool toHeading = element->GetTypeCode() == OVElement::kSceneHeadingType;
    const bool toParenthetical = element->GetTypeCode() == OVElement::kParentheticalType;
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    // Last paragraph first, so that parentheses added or removed below do
    // not move the paragraphs still to come.
    for (std::int32_t pos = last; pos >= first;) {
        const std::int32_t p = text.GetParagraphRange(pos).mStart;
        // Element and style have to be read before the new style sheet is applied, since the
        // parentheses step below depends on what the paragraph was.
        const OVElement* oldElement = GetElementAt(p);
        const OVStyleSheetID oldStyle = text.GetStyleSheetID(OVRangeSpec(p, p));
        if (!toHeading) {
            // A scene's properties live on its heading's paragraph.
            if (OVSPParagraphRun* run = text.GetTextData().mParagraphDataMgr.FindRunAt(p)) {
                run->SetTitle(std::string());
                run->SetSummary(std::string());
                run->SetColorIndex(0);
            }
        }
        text.ApplyStyleSheetToParagraph(newStyle, pos, keepText);
        // Old parentheses come off before new ones go on. A paragraph that already has the new
        // style is skipped, so applying the same element again leaves its text as typed. Both
        // edits happen at or after p, so p still marks the paragraph's start for the calls that
        // follow.
        if (!keepText && oldStyle != newStyle) {
            if (OVElement::GetTypeCode(oldElement) == OVElement::kParentheticalType)
                RemoveParentheses(p);
            if (toParenthetical)
                AddParentheses(p);
        }
        text.GetTextData().mSceneNumberMgr.SetNumberString(0, std::string(), p);
        // A text's observers know it by its text interface.
        center->Post(kTextChangedNotification, static_cast<const OVTextInterface*>(&text));
        center->Post(kCheckMaxScrollNotification, static_cast<const OVTextInterface*>(&text));
        center->Post(kElementChangedNotification, GetSender());
        // One before the start is the last character of the preceding paragraph. After the first
        // paragraph of the range this falls below first, and the loop ends.
        pos = p - 1;
    }
}

void OVScript::SetElementType(int typeCode, const OVRangeSpec& range, bool keepText)
{
    SetElement(mElementList.FindByType(typeCode), range, keepText);
}

void OVScript::SetDefaultElements()
{
    // The list has to be filled before its styles are defined from it. Passing true redefines the
    // sheets.
    BuildDefaultElements(mElementList);
    ApplyElementStyles(true);
}

void OVScript::ConvertParagraphElements(const std::string& source, const std::string& target)
{
    if (source == target)
        return;
    const OVElement* from = mElementList.FindByName(source);
    const OVElement* to = mElementList.FindByName(target);
    if (from == nullptr || to == nullptr)
        return;
    // Paragraphs are matched by the style sheet of the source element. If either name finds no
    // element, the text stays untouched.
    const OVStyleSheetID sheet = from->GetParagraphSpec().GetStyleSheetID();
    const int typeCode = to->GetTypeCode();
    // Collected first: changing an element may change the text.
    std::vector<OVGenericRange<int>> paragraphs;
    const std::int32_t length = mText->GetTextLength();
    for (std::int32_t offset = 0; offset < length;) {
        const OVGenericRange<int> paragraph = mText->GetParagraphRange(offset);
        if (mText->GetStyleSheetID(OVRangeSpec(paragraph.mStart, paragraph.mStart)) == sheet)
            paragraphs.push_back(paragraph);
        // Moves on by at least one character, so an empty paragraph range cannot hold the loop in
        // place.
        offset = std::max(paragraph.mEnd, offset + 1);
    }
    // Last first, so that the ranges still to come stay where they were.
    for (auto it = paragraphs.rbegin(); it != paragraphs.rend(); ++it)
        SetElementType(typeCode, OVRangeSpec(it->mStart, it->mStart), false);
}

void OVScript::ConvertLegacyAutoCastList(bool autoCastList, const std::string& elementName)
{
    OVCastListHelper(this).ConvertLegacyAutoCastList(autoCastList, elementName);
}

void OVScript::AddParentheses(const OVTextPosition& position)
{
    OVSPText& text = *mText;
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(text.GetOffset(position));
    // The closing mark goes in first because inserting the opening one would shift the paragraph's
    // end. For "beat" at 10 to 14, ")" goes in at 14 and then "(" at 10. A mark already present on
    // either side is not doubled.
    if (paragraph.mEnd > paragraph.mStart) {
        if (text.GetCharAt(paragraph.mEnd - 1) != ')')
            text.ReplaceText(")", OVRangeSpec(paragraph.mEnd, paragraph.mEnd), false, false);
        if (text.GetCharAt(paragraph.mStart) != '(')
            text.ReplaceText("(", OVRangeSpec(paragraph.mStart, paragraph.mStart), false, false);
        return;
    }
    text.ReplaceText("()", OVRangeSpec(text.GetSelection()), false, false);
    // Puts the caret between the two marks, ready for typing: with the pair at 20 and the caret
    // after it at 22, it moves to 21.
    const std::int32_t between = text.GetSelection().mStart - 1;
    text.SetSelectionRange(OVRangeSpec(between, between), false);
    OVNotificationCenter::Instance()->Post(kSelectionChangedNotification,
                                           static_cast<const OVTextInterface*>(&text));
}

void OVScript::RemoveParentheses(const OVTextPosition& position)
{
    OVSPText& text = *mText;
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(text.GetOffset(position));
    if (paragraph.mEnd <= paragraph.mStart)
        return;
    // Each side is tested by itself, so a lone parenthesis is removed too. The end goes first,
    // which keeps the start offset valid for the second test.
    if (text.GetCharAt(paragraph.mEnd - 1) == ')')
        text.DeleteText(OVRangeSpec(paragraph.mEnd - 1, paragraph.mEnd));
    if (text.GetCharAt(paragraph.mStart) == '(')
        text.DeleteText(OVRangeSpec(paragraph.mStart, paragraph.mStart + 1));
}

void OVScript::ApplyElementStyle(OVElement& element, bool redefine)
{
    if (element.GetTypeCode() == OVElement::kParentheticalType) {
        // The first line hangs out by the width of "(", so the words after it line up with the
        // lines below. The width comes from the element's font, so it must be set before the sheet
        // is defined and worked out again when the font changes.
        const int width = mText->GetGraphics().MeasureText("(", element.GetFontSpec()).mWidth;
        element.GetParagraphSpec().SetFirstIndent(-width);
    }
    mText->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(), redefine);
}

void OVScript::ApplyElementStyles(bool redefine)
{
    for (OVElement& element : mElementList.GetElements())
        ApplyElementStyle(element, redefine);
}

// Walks back from the paragraph at position, which itself counts, and returns the start of the
// nearest character cue, or -1 with text left unchanged. The flags report action and scene
// headings met on the way, including the starting paragraph, and are set even when no cue is
// found.
std::int32_t OVScript::FindPrecedingCharacter(std::string& text, const OVTextPosition& position,
                                              bool& passedAction, bool& passedSceneHeading,
                                              bool stripExtension)
{
    passedAction = false;
    passedSceneHeading = false;
    std::int32_t at = mText->GetOffset(position);
    for (;;) {
        const std::int32_t start = mText->GetParagraphRange(at).mStart;
        const int type = GetElementTypeAt(at);
        if (type == OVElement::kCharacterType) {
            text = mText->GetText(OVRangeSpec(mText->GetParagraphTextRange(start)), true, true);
            if (stripExtension)
                text = StripCharacterExtension(text);
            return start;
        }
        if (type == OVElement::kSceneHeadingType)
            passedSceneHeading = true;
        else if (type == OVElement::kActionType)
            passedAction = true;
        // A paragraph starting at 1 has only a single return before it, which cannot hold a name.
        if (start <= 1)
            return -1;
        at = start - 1;
    }
}

// The paragraph at position is tested first, so a caller looking for a later one must start past
// it. Elements are compared by address, so the pointer has to be the one the script itself holds.
std::int32_t OVScript::FindNextParagraphOfElement(const OVElement* element,
                                                  const OVTextPosition& position)
{
    const std::int32_t length = mText->GetTextLength();
    std::int32_t at = mText->GetParagraphRange(mText->GetOffset(position)).mStart;
    for (;;) {
        if (GetElementAt(at) == element)
            return at;
        const OVGenericRange<int> paragraph = mText->GetParagraphRange(at);
        // A text that ends in a return ends in an empty paragraph, which
        // the engine's bounds of the one before do not reach.
        if (paragraph.mEnd <= at || paragraph.mEnd > length ||
            (paragraph.mEnd == length && mText->GetCharAt(length - 1) != '\r') ||
            paragraph.mStart == length)
            return -1;
        at = paragraph.mEnd;
    }
}

void OVScript::SetMoreContinued(const OVMoreContinued& settings)
{
    // The processor finds the text to take out through the old settings.
    const bool wasOn = mMoreContinued->mAutoCharacterContinued;
    // Marks are taken out only if they were being added automatically and are now switched off or
    // worded differently. Otherwise those in the text stay.
    if (mAutoContinuedsProcessor && wasOn &&
        (!settings.mAutoCharacterContinued ||
         settings.GetDialogueTop() != mMoreContinued->GetDialogueTop()))
        mAutoContinuedsProcessor->RemoveAll();
    // Both answers are taken before the settings are overwritten, to be compared with the new ones
    // below. Without a text both are false and no layout is asked for.
    const bool keptMore = mText && mText->KeepsMoreLine();
    const bool keptCue = mText && mText->KeepsContinuedCueLine();
    *mMoreContinued = settings;
    // MORE and the cue with CONT'D take lines of the pages: switched on or
    // off, every page is laid out again.
    if (mText && (keptMore != mText->KeepsMoreLine() || keptCue != mText->KeepsContinuedCueLine()))
        mText->InvalidateRange(OVDocumentRangeSpec());
}
