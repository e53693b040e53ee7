/*
 * Turns the unpacked list and settings records of a version-4 script into the script's own
 * objects. The reader's key table calls these methods while the engine reads, with the text
 * locked. The list methods that convert records fill a local vector first and move it over the
 * script's list as their last step, so an exception part-way leaves the old list whole. The
 * settings methods write straight to the text and its managers. Macros take their element names
 * through the same mapping as the elements themselves, so that the two still match.
 */
#include "OVFourFileLists.h"

#include "O4DocumentPref.h"
#include "O4MacroName.h"
#include "O4NameObject.h"
#include "O4NoteMarker.h"
#include "O4OrvaneData.h"
#include "O4PackObjectArray.h"
#include "O4RevisionObject.h"
#include "O4TitlePageObject.h"
#include "OVCharacter.h"
#include "OVFourFileFormatting.h"
#include "OVMacroObject.h"
#include "OVNameObject.h"
#include "OVNoteMarker.h"
#include "OVRTText.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScribefillHandoff.h"
#include "OVScriptNoteMgr.h"

#include <vector>

namespace {

// The Scribefill list of scene locations, as its rebuild names it.
constexpr int kFourFileLocationList = 4;
// Where the preferences keep what the script takes of them.
constexpr std::size_t kNotesHiddenValue = 2;
// These values are positions in the mValues of the preferences record, so they must follow the
// file's order.
constexpr std::size_t kAllMarksValue = 3;
constexpr std::size_t kRevisionModeValue = 4;
constexpr std::size_t kSmartQuotesValue = 8;
constexpr std::size_t kSentenceEndValue = 10;
// The scale counts in tenths of a percent: 1000 is 100 %.
constexpr std::int32_t kFullScale = 1000;
// The older files gave twenty macros the twenty keys below, in order.
constexpr std::size_t kNumberedMacroCount = 20;
// The last three title-page blocks: contact, by-line, title.
constexpr std::size_t kTitlePageBlocks = 3;

std::vector<std::string> NamesOf(const O4PackObjectArray& list)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.GetReadCount(); ++i)
        names.push_back(list.GetAt(i).GetName());
    return names;
}

} // namespace

void OVFourFileLists::ApplyCharacters(OVSPText& text, const O4PackObjectArray& names)
{
    std::vector<OVCharacter> characters;
    for (const std::string& name : NamesOf(names))
        characters.emplace_back(name);
    text.GetTextData().mCharacters = std::move(characters);
}

void OVFourFileLists::ApplyTransitions(OVSPText& text, const O4PackObjectArray& names)
{
    std::vector<OVNameObject> transitions;
    for (const std::string& name : NamesOf(names))
        transitions.emplace_back(name);
    text.GetTextData().mTransitions = std::move(transitions);
}

// The unused list stays in the signature because the key table calls every list method in the same
// form. With no handoff installed, nothing is rebuilt.
void OVFourFileLists::RebuildLocationList(OVSPText& text, const O4PackObjectArray& /*names*/)
{
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->RebuildList(text, kFourFileLocationList);
}

void OVFourFileLists::ApplyNoteMarkers(OVSPText& text, const O4PackObjectArray& markers)
{
    OVScriptNoteMgr* notes = text.GetScriptNoteMgr();
    // Without a note manager there is nowhere to keep the kinds, and the record is dropped.
    if (!notes)
        return;
    std::vector<OVNoteMarker> converted;
    for (std::size_t i = 0; i < markers.GetReadCount(); ++i) {
        const auto& record = markers.GetAs<O4NoteMarker>(i);
        // A new object for each record, so that what the record does not set stays at its default
        // instead of carrying over from the one before.
        OVNoteMarker marker;
        marker.SetName(record.GetName());
        // Only the low byte counts: 0x012A gives 0x2A, an asterisk.
        marker.SetMarker(static_cast<char>(record.mMarker & 0xFF));
        marker.SetID(record.mID);
        converted.push_back(marker);
    }
    notes->GetNoteMarkers() = std::move(converted);
}

// Position 0 gives "0111", 9 gives "0110", 10 gives "1111" and 19 gives "1110"; the remainder by
// 10 turns each tenth key into 0. From 20 on the codes would repeat, so it suits only a list of
// twenty.
std::string OVFourFileLists::TwentyMacroShortcut(std::size_t position)
{
    // Shift, Ctrl and Alt flags, then the key: 1 to 9 and 0 with Ctrl+Alt,
    // then the same with Shift too.
    if (position < 10)
        return "011" + std::to_string((position + 1) % 10);
    return "111" + std::to_string((position - 9) % 10);
}

void OVFourFileLists::ApplyMacros(OVSPText& text, const O4PackObjectArray& macros)
{
    const std::size_t count = macros.GetReadCount();
    std::vector<OVMacroObject> converted;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& record = macros.GetAs<O4MacroName>(i);
        OVMacroObject macro;
        macro.SetName(record.GetName());
        macro.SetText(record.mText);
        macro.SetElement(OVFourFileFormatting::MapElementName(record.mElement));
        macro.SetTransition(OVFourFileFormatting::MapElementName(record.mTransition));
        macro.SetActivateIn(record.mActivateIn);
        // The length of the whole list decides, not the position: with 19 or 21 macros each keeps
        // its recorded shortcut, with 20 the recorded ones are ignored.
        macro.SetShortcut(count == kNumberedMacroCount ? TwentyMacroShortcut(i) : record.mShortcut);
        macro.SetAliasText(record.mAliasText);
        macro.SetAliasFlags(record.mAliasFlags);
        converted.push_back(macro);
    }
    text.GetTextData().mMacroList = std::move(converted);
}

void OVFourFileLists::ApplyRevisions(OVSPText& text, const O4PackObjectArray& revisions)
{
    std::vector<OVRevisionObject> converted;
    for (std::size_t i = 0; i < revisions.GetReadCount(); ++i) {
        const auto& record = revisions.GetAs<O4RevisionObject>(i);
        OVRevisionObject revision;
        revision.SetName(record.GetName());
        revision.SetColor(record.mColor);
        revision.SetStyle(record.mStyle);
        revision.SetID(record.mID);
        converted.push_back(revision);
    }
    text.GetTextData().mRevisionMgr.GetRevisions() = std::move(converted);
}

void OVFourFileLists::ApplyTitlePage(OVSPDocument& document, const O4PackObjectArray& blocks)
{
    const std::size_t count = blocks.GetReadCount();
    OVRTText* titlePage = document.GetTitlePage();
    // This check must come before the subtractions below: the count is unsigned, and count - 3
    // would wrap round to a huge index for a shorter list.
    if (count < kTitlePageBlocks || !titlePage)
        return;
    const auto textAt = [&blocks](std::size_t index) {
        return blocks.GetAs<O4TitlePageObject>(index).mText;
    };
    // Counted from the end, so that extra blocks in front are skipped: of five blocks, 4 is the
    // title, 3 the by-line and 2 the contact.
    OVSPDocument::SetUpTitlePage(*titlePage, textAt(count - 1), textAt(count - 2),
                                 textAt(count - 3));
}

void OVFourFileLists::ApplyDocumentPrefs(OVSPText& text, const O4DocumentPref& prefs)
{
    // A missing note manager skips this one setting; the others still apply. Any value but 0 means
    // on.
    if (OVScriptNoteMgr* notes = text.GetScriptNoteMgr())
        notes->SetScriptNotesHidden(prefs.mValues[kNotesHiddenValue] != 0);
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    revisions.SetShowAllRevisionMarks(prefs.mValues[kAllMarksValue] != 0);
    revisions.SetRevisionMode(prefs.mValues[kRevisionModeValue] != 0);
    // The older files kept a zoom of their own; a script opens at 100 %.
    text.SetScale(kFullScale);
    text.SetUsesSmartQuotes(prefs.mValues[kSmartQuotesValue] != 0);
    text.SetBreakPagesAtSentenceEnd(prefs.mValues[kSentenceEndValue] != 0);
}

void OVFourFileLists::ApplyDocumentColors(OVSPText& text, const O4OrvaneData& colors)
{
    text.SetBackgroundColor(colors.mBackground);
    text.SetTextColor(colors.mForeground);
}
