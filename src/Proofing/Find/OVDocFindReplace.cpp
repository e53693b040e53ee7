/*
 * Runs find and replace over a script through a search text that holds the columns of its dual
 * dialogues in place. Two kinds of position result: search positions, which the search works with,
 * and script positions, which the display selects. GetSelection and SelectRange convert between
 * them, and a match inside a block is kept in mBlockMatch because the display has the whole block
 * selected instead. ReplaceFound uses that to choose between the base's plain replacement and
 * rebuilding the block.
 */
#include "OVDocFindReplace.h"

#include "MatchReplacementCase.h"
#include "OVDialogFactory.h"
#include "OVDrawPrepper.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVQuireWrapper.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSet.h"
#include "OVStringResource.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <memory>

OVDocFindReplace::OVDocFindReplace(OVSet* elementSet) : mElementSet(elementSet) {}

OVDocFindReplace::~OVDocFindReplace() = default;

OVSPText* OVDocFindReplace::GetScriptText()
{
    return dynamic_cast<OVSPText*>(GetQuireText());
}

ScriptSearchText& OVDocFindReplace::Searched(OVSPText& text)
{
    // Brought up to date at each access, since replacements edit the script between one question
    // of the search and the next.
    mSearchText.Update(&text);
    return mSearchText;
}

OVGenericRange<int> OVDocFindReplace::GetTextRange()
{
    OVSPText* text = GetScriptText();
    if (!text)
        return OVQuireFindReplace::GetTextRange();
    return {0, Searched(*text).GetLength()};
}

char OVDocFindReplace::GetCharAt(int offset)
{
    OVSPText* text = GetScriptText();
    if (!text)
        return OVQuireFindReplace::GetCharAt(offset);
    return Searched(*text).GetCharAt(offset);
}

OVGenericRange<int> OVDocFindReplace::GetSelection()
{
    const OVGenericRange<int> selection = OVQuireFindReplace::GetSelection();
    OVSPText* text = GetScriptText();
    if (!text)
        return selection;
    ScriptSearchText& searched = Searched(*text);
    // The block selected for a match inside it stands for that match.
    if (mBlockMatch) {
        // A block takes two script positions. With the block at 40, a selection of 40 to 42 still
        // stands for the remembered match; any other selection means it has moved on, and the
        // match is forgotten.
        const ScriptSearchText::Block* block = searched.FindBlock(*mBlockMatch);
        if (block && selection == OVGenericRange<int>(block->mItem, block->mItem + 2))
            return *mBlockMatch;
        mBlockMatch.reset();
    }
    return searched.ToSearch(selection);
}

void OVDocFindReplace::SelectRange(const OVRangeSpec& range)
{
    OVSPText* text = GetScriptText();
    if (!text) {
        OVQuireFindReplace::SelectRange(range);
        return;
    }
    ScriptSearchText& searched = Searched(*text);
    const OVGenericRange<int> wanted = range.GetRange(static_cast<const OVQuireWrapper&>(*text));
    // Cleared before the new range is looked at, so that a match in plain text cannot leave an
    // older block match behind.
    mBlockMatch.reset();
    // An empty range must stay a caret in the script, so its end is set to its start below,
    // whatever the conversion gave.
    OVGenericRange<int> script = searched.ToScript(wanted);
    if (wanted.mEnd > wanted.mStart && searched.FindBlock(wanted))
        mBlockMatch = wanted;
    else if (wanted.mEnd <= wanted.mStart)
        script.mEnd = script.mStart;
    OVQuireFindReplace::SelectRange(OVRangeSpec(script));
}

bool OVDocFindReplace::ReplaceFound(const std::string& replacement, const std::string& findText)
{
    OVSPText* text = GetScriptText();
    if (!text)
        return OVQuireFindReplace::ReplaceFound(replacement, findText);
    // Asked first because it drops mBlockMatch when the block is no longer what is selected; the
    // test below relies on that.
    const OVGenericRange<int> match = GetSelection();
    ScriptSearchText& searched = Searched(*text);
    if (const ScriptSearchText::Block* block = mBlockMatch ? searched.FindBlock(match) : nullptr)
        return ReplaceInBlock(*text, *block, match, replacement, findText);
    // Both are measured before the base edits the text, as the difference in length is how far the
    // later blocks move. Replacing 10 to 13 with five characters shifts what follows 13 by 2.
    const std::int32_t end = OVQuireFindReplace::GetSelection().mEnd;
    const std::int32_t length = text->GetTextLength();
    if (!OVQuireFindReplace::ReplaceFound(replacement, findText))
        return false;
    // The blocks after the replaced text move with it; none was read again.
    searched.Shift(end, text->GetTextLength() - length);
    return true;
}

bool OVDocFindReplace::ReplaceInBlock(OVSPText& text, const ScriptSearchText::Block& block,
                                      const OVGenericRange<int>& match,
                                      const std::string& replacement, const std::string& findText)
{
    OVTextDisplay* display = GetTextDisplay();
    // Counted from the block's start, over the left column, one return and the right column. With
    // a left length of 5 the return is at 5 and the right column begins at 6, so 8 is offset 2 of
    // the right column.
    const std::int32_t at = match.mStart - block.mStart;
    const std::int32_t count = match.mEnd - match.mStart;
    const std::string found =
        block.mChars.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(count));
    // A match across the return between the columns is in neither.
    const bool right = at > block.mLeftLength;
    if (findText.empty() || !display || !IsFindText(found, findText) ||
        (!right && at + count > block.mLeftLength))
        return false;
    const std::int32_t item = block.mItem;
    // The script itself is asked what stands at the item, and anything but a dual dialogue is left
    // alone.
    const OVEmbeddedRef stored = text.GetEmbeddedRefAt(OVTextPosition(item));
    if (stored.GetType() != OVEmbeddedRef::kDualDialogue)
        return false;
    std::unique_ptr<OVEmbeddedDualDialogue> read;
    try {
        // The script has not been changed yet, so a block that cannot be read simply means that
        // nothing was replaced.
        read = std::make_unique<OVEmbeddedDualDialogue>(stored.GetHandle(), &text);
    } catch (const OVException&) {
        return false;
    }

    // The column takes the replacement as the script would: the found
    // text's font, and in revision mode the active revision.
    OVQuireText& column = right ? *read->GetRightText() : *read->GetLeftText();
    const std::int32_t from = right ? at - block.mLeftLength - 1 : at;
    const std::string changed = MatchReplacementCase(found, replacement);
    const auto changedLength = static_cast<std::int32_t>(changed.size());
    column.ReplaceText(changed, OVRangeSpec(from, from + count), true, false);
    // An empty replacement leaves no characters to mark, hence the test of the length below.
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    const bool revising = revisions.GetRevisionMode();
    if (revising && changedLength > 0)
        column.SetFontDesc(OVFontDesc::MakeCustomStyle(revisions.GetActiveRevision().GetID()),
                           OVRangeSpec(from, from + changedLength), false, false);

    // A block of the changed columns, laid out again, takes the old one's
    // place in one undo step: undoing it brings the old block back.
    OVQuireText& left = *read->GetLeftText();
    // The read block keeps its own columns, so the new one is given copies of them.
    OVQuireText& rightColumn = *read->GetRightText();
    OVEmbeddedDualDialogue changedBlock(
        &text, left.CopyRange(OVRangeSpec(0, left.GetTextLength())).release(),
        rightColumn.CopyRange(OVRangeSpec(0, rightColumn.GetTextLength())).release());
    // Read while the old block is still in place: outside revision mode the new block carries on
    // the custom style of the old one.
    const std::int32_t revision =
        revising ? revisions.GetActiveRevision().GetID()
                 : text.GetFontDesc(OVRangeSpec(item, item + 2)).GetCustomStyle();
    {
        // Both objects end with this scope, before the match is selected again below.
        const OVDrawPrepper prepper(display, true);
        const StUndoGroup step(display->GetUndoable(), OVTextDisplay::kUndoReplaceSelection);
        // Taking the block out is no deletion of the script's text.
        revisions.SetRevisionMode(false);
        try {
            text.Select(OVRangeSpec(item, item + 2), false);
            text.InsertEmbeddedRef(changedBlock, OVTextPosition(item), true);
            text.SetFontDesc(OVFontDesc::MakeCustomStyle(revision), OVRangeSpec(item, item + 2),
                             true, false);
        } catch (...) {
            // The mode belongs to the script, so it is put back on failure too; otherwise later
            // typing would go unmarked.
            revisions.SetRevisionMode(revising);
            throw;
        }
        revisions.SetRevisionMode(revising);
    }
    // The match now covers the replacement, in search positions: "cat" at 20 replaced by "horse"
    // becomes 20 to 25. The base's SelectRange is used because the item is a script position, and
    // because this class's own would take it for a search position and reset mBlockMatch.
    const OVGenericRange<int> now(match.mStart, match.mStart + changedLength);
    OVQuireFindReplace::SelectRange(OVRangeSpec(item, item + 2));
    mBlockMatch = now;
    return true;
}

bool OVDocFindReplace::IsAcceptableMatch(bool wholeWord, const OVGenericRange<int>& match)
{
    if (OVSPText* text = GetScriptText()) {
        // The element at the first character decides for the whole match.
        const std::string element = Searched(*text).GetElementAt(match.mStart);
        if (std::find(mExcludedElements.begin(), mExcludedElements.end(), element) !=
            mExcludedElements.end())
            return false;
    }
    return OVQuireFindReplace::IsAcceptableMatch(wholeWord, match);
}

void OVDocFindReplace::BuildElementFilter()
{
    // Without a script or an element list the filter ends up empty and no element is skipped. It
    // is a snapshot, so it has to be built again after the flags change.
    std::vector<std::string> excluded;
    OVSPText* text = GetScriptText();
    OVElementList* elements = text ? text->GetElementList() : nullptr;
    if (text && elements) {
        const OVSet& set = mElementSet ? *mElementSet : text->GetTextData().mElementsUseList;
        // A name the set does not list counts as off.
        for (const OVElement& element : elements->GetElements())
            if (!set.IsOn(element.GetName()))
                excluded.push_back(element.GetName());
    }
    mExcludedElements = std::move(excluded);
}

void OVDocFindReplace::ReachedEndOfText()
{
    AskToContinue(kContinueFromStartText);
}

void OVDocFindReplace::ReachedStartOfText()
{
    AskToContinue(kContinueFromEndText);
}

void OVDocFindReplace::AskToContinue(int textNumber)
{
    // Without a text there is nothing to go on searching in.
    if (!GetQuireText())
        return;
    const int answer =
        OVDialogFactory::ShowMessageBox(OVStringResource(textNumber).GetString(), "",
                                        OVDialogFactory::kYesNoButtons, OVDialogType());
    // Only a yes lets the search wrap; any other answer turns wrapping off.
    SetWrap(answer == OVDialogFactory::kYesAnswer);
}
