/*
 * Searches and replaces in the text of the front text pane. The display and its text are looked up
 * at each call and never kept, so answers follow a change of pane. A search reads through
 * GetTextRange, GetCharAt and GetSelection, which subclasses can override to present another text.
 * BeginReplaceAll and EndReplaceAll belong in pairs around a run, holding its lock and its undo
 * step.
 */
#include "OVQuireFindReplace.h"

#include "MatchReplacementCase.h"
#include "OVDisplayMgr.h"
#include "OVDrawPrepper.h"
#include "OVMacRoman.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVStringUtilities.h"
#include "OVTextDisplay.h"
#include "StSetTextDisplay.h"
#include "StUndoGroup.h"

#include <climits>

namespace {

// What the range questions answer without a text.
OVGenericRange<int> NoFindRange()
{
    // The start lies past the end, so no offset falls inside, and it differs from the range 0 to 0
    // of an empty text.
    return {INT_MAX, 0};
}

} // namespace

OVQuireFindReplace::OVQuireFindReplace() = default;

OVQuireFindReplace::~OVQuireFindReplace() = default;

OVTextDisplay* OVQuireFindReplace::GetTextDisplay()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    return manager ? manager->GetFrontTextPane() : nullptr;
}

OVQuireText* OVQuireFindReplace::GetQuireText()
{
    OVTextDisplay* display = GetTextDisplay();
    // A display whose text is of another type counts as having none.
    return display ? dynamic_cast<OVQuireText*>(display->GetTextInterface()) : nullptr;
}

bool OVQuireFindReplace::IsBoundaryCharacter(unsigned char c)
{
    if (c == 0xD2 || c == 0xD3)
        return true;
    // Apostrophes, straight or curly, are settled before the punctuation test below could claim
    // them: "don" is no whole word in "don't".
    if (c == '\'' || c == 0xD4 || c == 0xD5)
        return false;
    // Classed by the Mac OS Roman table, whatever the process locale: a dash
    // or bullet ends a word, an accented letter does not.
    return OVMacRoman::IsSpace(c) || OVMacRoman::IsPunct(c);
}

bool OVQuireFindReplace::IsAcceptableMatch(bool wholeWord, const OVGenericRange<int>& match)
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return false;
    if (!wholeWord)
        return true;
    // The neighbours as the search reads them.
    if (match.mStart > 0 &&
        !IsBoundaryCharacter(static_cast<unsigned char>(GetCharAt(match.mStart - 1))))
        return false;
    // A match touching either end of the text has no neighbour there to check. In "cat nap", 0 to
    // 3 passes by the space at 3; in "cats" the "s" refuses it.
    if (match.mEnd >= GetTextRange().mEnd)
        return true;
    return IsBoundaryCharacter(static_cast<unsigned char>(GetCharAt(match.mEnd)));
}

bool OVQuireFindReplace::IsFindText(const std::string& found, const std::string& findText)
{
    // Copies are straightened, so straight and curly quotes match each other. Case is ignored
    // whatever option the search used.
    std::string straightFound(found);
    std::string wanted(findText);
    StraightenQuotesInRange(straightFound.data(), straightFound.data() + straightFound.size());
    StraightenQuotesInRange(wanted.data(), wanted.data() + wanted.size());
    return EqualsNoCase(straightFound, wanted);
}

OVGenericRange<int> OVQuireFindReplace::GetTextRange()
{
    OVQuireText* text = GetQuireText();
    return text ? OVGenericRange<int>(0, text->GetTextLength()) : NoFindRange();
}

char OVQuireFindReplace::GetCharAt(int offset)
{
    OVQuireText* text = GetQuireText();
    return text ? text->GetCharAt(offset) : ' ';
}

OVGenericRange<int> OVQuireFindReplace::GetSelection()
{
    OVTextDisplay* display = GetTextDisplay();
    return display ? display->GetSelection() : NoFindRange();
}

void OVQuireFindReplace::SelectRange(const OVRangeSpec& range)
{
    if (OVTextDisplay* display = GetTextDisplay())
        display->SetSelection(range, true);
}

bool OVQuireFindReplace::ReplaceFound(const std::string& replacement, const std::string& findText)
{
    OVTextDisplay* display = GetTextDisplay();
    OVQuireText* text = GetQuireText();
    if (findText.empty() || !display || !text)
        return false;
    const std::string selected = text->GetText(OVRangeSpec(display->GetSelection()), false, false);
    // The user may have clicked elsewhere since the find: only the found
    // text is replaced.
    if (!IsFindText(selected, findText))
        return false;
    const OVDrawPrepper prepper(display, true);
    // The case comes from the selected text, not from the find text: "CAT" found by "cat" turns
    // "dog" into "DOG".
    display->ReplaceSelection(MatchReplacementCase(selected, replacement), true);
    return true;
}

void OVQuireFindReplace::DidSelectMatch()
{
    OVTextDisplay* display = GetTextDisplay();
    OVQuireText* text = GetQuireText();
    // A replace-all keeps the text locked and never scrolls per match.
    if (!display || !text || text->IsLocked())
        return;
    const StSetTextDisplay installed(display, text);
    display->ScrollToShow(1, OVRangeSpec(display->GetSelection()));
}

void OVQuireFindReplace::BeginReplaceAll()
{
    OVTextDisplay* display = GetTextDisplay();
    OVQuireText* text = GetQuireText();
    if (!display || !text)
        return;
    // DidSelectMatch takes this lock as the sign of a running replace-all.
    text->Lock();
    // Each replacement joins this step: one Undo takes them all back.
    mReplaceAllStep =
        std::make_unique<StUndoGroup>(display->GetUndoable(), OVTextDisplay::kUndoReplaceSelection);
}

void OVQuireFindReplace::EndReplaceAll()
{
    // The step is closed before the text is unlocked, and even when there is no text now. The text
    // is looked up again, so the same pane must still be in front for the unlock to match the
    // lock.
    mReplaceAllStep.reset();
    if (OVQuireText* text = GetQuireText())
        text->Unlock(true);
}
