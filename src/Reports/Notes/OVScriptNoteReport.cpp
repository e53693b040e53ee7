/*
 * Writes the script notes into the report text, one note a step. The first step sets up the page,
 * writes the title and gathers the notes into mNotes; that step and the later ones each write the
 * note at the current position. CollectNotes gets its order from GetNoteLess, or follows the
 * script when that returns no comparison. WriteNote walks through the pieces of a block in a fixed
 * order and asks IsFieldShown which of them to write. The source's dual dialogues stay expanded
 * from the constructor to the destructor, so the report object's lifetime bounds that change.
 */
#include "OVScriptNoteReport.h"

#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVReportParagraphFormat.h"
#include "OVReportPrefs.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteReportPrefs.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "ScriptNoteReportFields.h"

#include <algorithm>
#include <cstdint>

namespace {

// The codes of the pieces of a note block, in the order they are written.
enum NotePiece
{
    // The values set the writing order and also yield the index into kScriptNoteReportFields, so a
    // piece added or moved here needs the arithmetic in IsFieldShown changed too.
    kNoteBlankLine,
    kNoteName,
    kNoteType,
    kNoteScene,
    kNotePage,
    kNoteFirstLineEnd,
    kNoteCreated,
    kNoteModified,
    kNoteText,
    kNotePieceCount
};

constexpr int kNoteRightTab = 3;

// Without preferences the format keeps its default element, so callers need no null test.
OVReportParagraphFormat NoteFormatOf(OVReportPrefs* prefs, int id)
{
    OVReportParagraphFormat format;
    if (prefs)
        format.mElement = prefs->GetElementPrefs().GetElement(id);
    return format;
}

void SetIndents(OVReportParagraphFormat& format, int first, int left, int right)
{
    format.mElement.ApplyParagraphDesc(OVParagraphDesc::MakeFirstIndent(first));
    format.mElement.ApplyParagraphDesc(OVParagraphDesc::MakeLeftIndent(left));
    format.mElement.ApplyParagraphDesc(OVParagraphDesc::MakeRightIndent(right));
}

// The text is taken by value, so lowering it in place leaves the note's own string alone.
std::string LowerCopy(std::string text)
{
    LowerCaseRange(text.data(), text.data() + text.size());
    return text;
}

bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

OVScriptNoteReport::OVScriptNoteReport(const std::string& documentName, OVSPText* source,
                                       OVQuireText* reportText, OVReportPrefs* prefs)
    : OVReportImp(source, reportText, prefs, documentName)
{
    // The notes' pages and scene numbers as the writer's script has them,
    // before its dual dialogues are laid out one after the other.
    if (OVScriptNoteMgr* notes = mSourceText ? mSourceText->GetScriptNoteMgr() : nullptr)
        notes->UpdateIfDirty();
    ExpandDualDialogues();
}

OVScriptNoteReport::~OVScriptNoteReport()
{
    // Balances ExpandDualDialogues in the constructor, also when the report is dropped before its
    // last step.
    CollapseDualDialogues();
}

int OVScriptNoteReport::GetWorkCount()
{
    return mSourceText ? mSourceText->GetTextLength() : 0;
}

std::string OVScriptNoteReport::GetReportName() const
{
    return GetResourceString(kOrvaneScriptNoteReportNameStr);
}

std::string OVScriptNoteReport::GetProgressCaption() const
{
    return GetResourceString(kOrvaneScriptNoteReportCaptionStr);
}

std::string OVScriptNoteReport::GetTitleSuffix() const
{
    return GetResourceString(kOrvaneScriptNoteReportTitleSuffixStr);
}

// Null without preferences and also when they are of another type; callers then exclude nothing
// and keep the script's order.
const OVScriptNoteReportPrefs* OVScriptNoteReport::GetNotePrefs() const
{
    return dynamic_cast<const OVScriptNoteReportPrefs*>(mPrefs);
}

bool OVScriptNoteReport::DoIncrementalAction(int& position)
{
    // Runs once per report: with notes, the first step leaves the position at 1, and without notes
    // that step already returns false.
    if (position == 0) {
        SetUpPageHeaderAndFooter();
        WriteTitle();
        CollectNotes();
    }
    const int count = static_cast<int>(mNotes.size());
    if (position < count) {
        WriteNote(*mNotes[static_cast<std::size_t>(position)]);
        ++position;
    }
    // With three notes the steps return true, true and false. A note whose type is excluded still
    // uses up a step, though it writes nothing.
    return position != count;
}

bool OVScriptNoteReport::NumberTextLess(const std::string& a, const std::string& b)
{
    // Comparing the numbers first puts "9" before "10", which a byte comparison would reverse.
    // Equal numbers fall back to the text, so "12a" comes before "12b".
    const int numberA = StringToInt(a);
    const int numberB = StringToInt(b);
    if (numberA != numberB)
        return numberA < numberB;
    return a < b;
}

OVScriptNoteReport::NoteLess OVScriptNoteReport::GetNoteLess(const std::string& sort)
{
    // The sort text must match exactly. Names and types are compared in lower case, so two that
    // differ only in case count as equal.
    if (sort == "Name")
        return [](const OVScriptNote& a, const OVScriptNote& b) {
            return LowerCopy(a.GetName()) < LowerCopy(b.GetName());
        };
    if (sort == "Type")
        return [](const OVScriptNote& a, const OVScriptNote& b) {
            return LowerCopy(a.GetType()) < LowerCopy(b.GetType());
        };
    if (sort == "Page")
        return [](const OVScriptNote& a, const OVScriptNote& b) {
            return NumberTextLess(LowerCopy(a.GetPageLabel()), LowerCopy(b.GetPageLabel()));
        };
    if (sort == "Scene #")
        return [](const OVScriptNote& a, const OVScriptNote& b) {
            return NumberTextLess(LowerCopy(a.GetSceneNumber()), LowerCopy(b.GetSceneNumber()));
        };
    if (sort == "Date Created")
        return [](const OVScriptNote& a, const OVScriptNote& b) {
            return a.GetDateTime() < b.GetDateTime();
        };
    if (sort == "Date Modified")
        return [](const OVScriptNote& a, const OVScriptNote& b) {
            return a.GetDateModified() < b.GetDateModified();
        };
    return nullptr;
}

void OVScriptNoteReport::CollectNotes()
{
    // The list shares ownership of the notes, so they stay alive between steps.
    mNotes.clear();
    OVScriptNoteMgr* manager = mSourceText ? mSourceText->GetScriptNoteMgr() : nullptr;
    if (!manager)
        return;
    const OVScriptNoteReportPrefs* prefs = GetNotePrefs();
    const std::string sort = prefs ? prefs->GetSort() : std::string();
    const std::int32_t count = manager->GetScriptNoteCount();
    const NoteLess less = GetNoteLess(sort);
    if (!less) {
        // The script's order, also for a sort text that names no key: a
        // report must not lose notes to an unknown choice.
        for (std::int32_t i = 0; i < count; ++i)
            if (std::shared_ptr<OVScriptNote> note = manager->GetScriptNoteAt(i);
                note && !note->IsAnchored())
                mNotes.push_back(note);
        // Notes without an anchor are already in the list, in the manager's order. The anchored
        // ones follow in the order of the paragraph runs that name them, and the walk ends at the
        // first null run.
        OVSPParagraphDataMgr& runs = mSourceText->GetTextData().mParagraphDataMgr;
        for (int i = 0; const OVSPParagraphRun* run = runs.GetRun(i); ++i)
            for (const int id : run->GetScriptNoteIDs())
                if (std::shared_ptr<OVScriptNote> note = manager->FindScriptNote(id);
                    note && note->GetId() >= 0 && note->IsAnchored())
                    mNotes.push_back(note);
        return;
    }
    // Dereferences both pointers without a test, so only notes that are not null may be inserted
    // with it.
    const auto byKey = [&less](const std::shared_ptr<OVScriptNote>& a,
                               const std::shared_ptr<OVScriptNote>& b) { return less(*a, *b); };
    for (std::int32_t i = 0; i < count; ++i)
        if (std::shared_ptr<OVScriptNote> note = manager->GetScriptNoteAt(i))
            InsertByHalving(mNotes, note, byKey);
}

bool OVScriptNoteReport::IsFieldShown(int code) const
{
    const OVScriptNoteReportPrefs* prefs = GetNotePrefs();
    const std::vector<std::string> excluded =
        prefs ? prefs->GetExcludedFields() : std::vector<std::string>();
    // Codes up to the page lie one above their field index: kNotePage is 4 and its field 3. The
    // line end, code 5, has no field, so later codes lie two above: kNoteCreated is 6 and its
    // field 4, kNoteText is 8 and its field 6.
    const auto shown = [&excluded](int piece) {
        // The pieces from the name on are the fields in their order.
        return !Contains(excluded, kScriptNoteReportFields[static_cast<std::size_t>(
                                       piece < kNoteFirstLineEnd ? piece - 1 : piece - 2)]);
    };
    switch (code) {
    case kNoteBlankLine:
        return true;
    // Each date brings its own leading return, so this one adds a further break between the first
    // line and the dates. It is left out when either group is hidden entirely.
    case kNoteFirstLineEnd:
        return (shown(kNoteName) || shown(kNoteType) || shown(kNoteScene) || shown(kNotePage)) &&
               (shown(kNoteCreated) || shown(kNoteModified));
    default:
        return shown(code);
    }
}

void OVScriptNoteReport::WriteNote(const OVScriptNote& note)
{
    if (!mReportText)
        return;
    const OVScriptNoteReportPrefs* prefs = GetNotePrefs();
    const std::string type = note.GetType();
    // A note without a type is looked up under kScriptNoteReportNoType, so such notes can be
    // excluded like a named type.
    if (prefs && Contains(prefs->GetExcludedItems(), type.empty() ? kScriptNoteReportNoType : type))
        return;

    const OVReportParagraphFormat firstLine = NoteFormatOf(mPrefs, 3);
    const OVReportParagraphFormat plain = NoteFormatOf(mPrefs, 7);
    OVReportParagraphFormat dates = plain;
    SetIndents(dates, -kReportIndentStep, 72, 540);
    OVReportParagraphFormat body = plain;
    SetIndents(body, 0, 90, 504);

    OVQuireText& text = *mReportText;
    for (int code = 0; code < kNotePieceCount; ++code) {
        // The result is only applied after the switch, because the scene case sets its tab even
        // for a hidden field. Testing it earlier would skip that tab.
        const bool shown = IsFieldShown(code);
        std::string piece;
        const OVReportParagraphFormat* format = &firstLine;
        switch (code) {
        case kNoteBlankLine:
        case kNoteFirstLineEnd:
            piece = "\r";
            break;
        case kNoteName:
            // The dash is added only if a type will follow: "Door" with type "Prop" gives "Door -
            // Prop", and just "Door" when the type is empty or hidden.
            if (!note.GetName().empty())
                piece = note.GetName() + (IsFieldShown(kNoteType) && !type.empty() ? " - " : "");
            break;
        case kNoteType:
            piece = type;
            break;
        case kNoteScene:
            // The page and scene sit at a right tab on the first line,
            // whichever fields are shown.
            SetTab(text, plain.mElement.GetParagraphDesc().GetRightIndent() - 1, kNoteRightTab);
            format = &plain;
            // A shown scene field writes the tab even without a scene number, so the page label
            // after it still goes to the tab. Scene 12 on page 30 gives "Scene 12 Pg 30" there.
            piece = "\t";
            if (!note.GetSceneNumber().empty())
                piece += "Scene " + note.GetSceneNumber();
            break;
        case kNotePage:
            format = &plain;
            if (!note.GetPageLabel().empty())
                piece = " Pg " + note.GetPageLabel();
            break;
        case kNoteCreated:
            format = &dates;
            // The two spaces bring this label to ten characters, the same as "Modified: " with
            // one.
            piece = "\rCreated:  " + note.GetDateTimeString();
            break;
        case kNoteModified:
            format = &dates;
            piece = "\rModified: " + note.GetDateModifiedString();
            break;
        case kNoteText:
            // The note's text needs several insertions in two formats, so this case writes them
            // itself and skips the shared code below the switch. A note without a text object
            // still gets the returns.
            if (shown) {
                ApplyFormat(text, plain);
                InsertAtSelection(text, "\r");
                const OVQuireText* noteText = note.GetText().get();
                const std::string words =
                    noteText
                        ? noteText->GetText(OVRangeSpec(0, noteText->GetTextLength()), false, true)
                        : std::string();
                ApplyFormat(text, body);
                InsertAtSelection(text, "\r" + words);
                ApplyFormat(text, body);
                InsertAtSelection(text, "\r");
            }
            continue;
        default:
            break;
        }
        if (!shown)
            continue;
        ApplyFormat(text, *format);
        if (!piece.empty())
            InsertAtSelection(text, piece);
    }
}
