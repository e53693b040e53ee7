/*
 * Gives a new script its defaults and, separately, gives imported text a standard set of elements.
 * SetUpNewScript runs its steps in order with text events turned off: elements, title page, note
 * kinds, revision sets, macros, page-break texts, typing lists, the first paragraph's style and
 * the actors. The title page is built from a table of rows, each placed by inserting returns until
 * its paragraph is reached. HasUnfilledTitlePage reads the same table to tell whether the
 * placeholders are still untouched, so a change to the rows changes both.
 */
#include "OVSPDocument.h"

#include "OVActor.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVElementNames.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVGenericRect.h"
#include "OVHeaderMgr.h"
#include "OVKey.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVNameObject.h"
#include "OVNoteMarker.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVParagraphSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintAreaInfo.h"
#include "OVQuireData.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "OVUnitConversions.h"
#include "ScriptUtilities.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ---- the title page ----

// The title page's text starts this far below the top of the paper.
const double kTitlePageTopInches = 0.2;
// The lines stand one inch in from either side of the paper.
constexpr std::int32_t kTitlePageSideIndent = 72;
const char* const kTitlePageFont = "Courier Orvane";

struct TitlePageRow
{
    // Zero-based paragraph in which the row starts. The rows must stand in rising order, since the
    // set-up only adds returns and cannot step back.
    std::int32_t mParagraph;
    std::int32_t mSize;
    std::int32_t mAlignment;
    std::string mText;
};

// These values index the copy of kTitlePageRows, so the two must keep the same order.
enum TitlePageRowIndex
{
    kTitleRow,
    kWriterRow,
    kSourceRow,
    kOtherWritersRow,
    kCurrentWriterRow,
    kContactRow,
};

// The default title page: each row's paragraph, size, alignment and
// placeholder text.
const TitlePageRow kTitlePageRows[] = {
    {4, 24, kAlignCenter, "(Name of Project)"},
    {5, 18, kAlignCenter, "by\r(Name of First Writer)"},
    {11, 18, kAlignCenter, "(Based on, If Any)"},
    {16, 18, kAlignCenter,
     "Revisions by\r(Names of Subsequent Writers,\rin Order of Work Performed)"},
    {23, 18, kAlignCenter, "Current Revisions by\r(Current Writer, date)"},
    {30, 14, kAlignLeft, "Name\rAddress\rPhone"},
};

// The text without returns, tabs and blanks.
std::string Squeezed(const std::string& text)
{
    // Dropping the blanks lets two texts be compared by their visible characters alone: "by\r(Name
    // of" and "by (Name of" both become "by(Nameof". The empty paragraphs that space out the title
    // page therefore do not count.
    std::string kept;
    for (const char c : text)
        if (c != '\r' && c != '\n' && c != '\t' && c != ' ')
            kept += c;
    return kept;
}

// ---- the standard elements of imported text ----

struct StandardElement
{
    const std::string& mName;
    const std::string& mReturnKey;
    // Both indents are measured from the left, so the line width is their difference: dialogue
    // from 2.25 to 6.0 is 3.75 inches wide.
    double mLeftInches;
    double mRightInches;
    std::int32_t mSpaceBefore;
    std::int32_t mSpacing;
    std::int32_t mAlignment;
    std::int32_t mStyle;
    bool mNewPage;
    // 1 to 11.
    int mFunctionKey;
    // The shortcut used when the function keys are not in use.
    const char* mDigit;
};

// ---- the steps of a new script ----

void AddNoteKinds(OVScriptNoteMgr& notes)
{
    struct Kind
    {
        const OVStringResourceID& mName;
        char mMarker;
        int mID;
    };
    const Kind kinds[] = {
        {kOrvaneNoteKindGeneralNameStr, '!', 1},
        {kOrvaneNoteKindQuestionNameStr, '?', 2},
        {kOrvaneNoteKindIdeaNameStr, '*', 3},
    };
    OVNoteMarker marker;
    for (const Kind& kind : kinds) {
        marker.SetName(GetResourceString(kind.mName));
        marker.SetMarker(kind.mMarker);
        marker.SetID(kind.mID);
        notes.GetNoteMarkers().push_back(marker);
    }
    notes.SetCurrentNoteMarker(0);
}

void AddRevisionSets(OVRevisionMgr& revisions)
{
    struct Set
    {
        const OVStringResourceID& mName;
        OVColor mColor;
        std::int32_t mID;
    };
    const Set sets[] = {
        {kOrvaneRevisionSet1NameStr, OVColor(0xFFFF, 0, 0), 1},
        {kOrvaneRevisionSet2NameStr, OVColor(0, 0, 0xFFFF), 2},
        {kOrvaneRevisionSet3NameStr, OVColor(0, 0xFFFF, 0), 3},
        {kOrvaneRevisionSet4NameStr, OVColor(0xFFFF, 0xFFFF, 0), 4},
    };
    OVRevisionObject revision;
    for (const Set& set : sets) {
        revision.SetName(GetResourceString(set.mName));
        revision.SetColor(set.mColor);
        revision.SetID(set.mID);
        // The sets are added to whatever the manager already holds; a second call would repeat IDs
        // 1 to 4.
        revisions.GetRevisions().push_back(revision);
    }
    revisions.SetActiveRevision(0);
}

void AddMacros(std::vector<OVMacroObject>& macros)
{
    struct Macro
    {
        const char* mName;
        const char* mText;
        const char* mElement;
        const char* mTransition;
        // Shift, Control and Option as '1' or '0', then the key.
        const char* mShortcut;
    };
    // "0111" reads as no Shift, Control, Option and key 1, and "1112" as all three modifiers and
    // key 2. The first ten rows share one set of modifiers and the last ten the other. The two
    // rows without a name are added like the rest and hold key 0 of their set.
    const Macro table[] = {
        {"INT", "INT. ", "Scene Heading", "", "0111"},
        {"EXT", "EXT. ", "Scene Heading", "", "0112"},
        {"I/E", "I/E ", "Scene Heading", "", "0113"},
        {"DAY", " - DAY", "Scene Heading", "Action", "0114"},
        {"NIGHT", " - NIGHT", "Scene Heading", "Action", "0115"},
        {"SUNRISE", " - SUNRISE", "Scene Heading", "Action", "0116"},
        {"MAGIC", " - MAGIC", "Scene Heading", "Action", "0117"},
        {"CONT", "continuing", "Parenthetical", "Dialogue", "0118"},
        {"INTER", "interrupting", "Parenthetical", "Dialogue", "0119"},
        {"", "", "", "", "0110"},
        {"CUTTO", "CUT TO:", "Transition", "Scene Heading", "1111"},
        {"FADEIN", "FADE IN:", "Action", "Scene Heading", "1112"},
        {"FADEOUT", "FADE OUT.", "Transition", "Scene Heading", "1113"},
        {"FADETO", "FADE TO:", "Transition", "Scene Heading", "1114"},
        {"DISSLV", "DISSOLVE TO:", "Transition", "Scene Heading", "1115"},
        {"BACKTO", "BACK TO:", "Transition", "Scene Heading", "1116"},
        {"MATCHCUT", "MATCH CUT TO:", "Transition", "Scene Heading", "1117"},
        {"JUMPCUT", "JUMP CUT TO:", "Transition", "Scene Heading", "1118"},
        {"FBLACK", "FADE TO BLACK.", "Transition", "", "1119"},
        {"", "", "", "", "1110"},
    };
    // One object serves all rows: the vector stores a copy, and each row sets the same five
    // fields, so nothing carries over from the row before.
    OVMacroObject macro;
    for (const Macro& row : table) {
        macro.SetName(row.mName);
        macro.SetText(row.mText);
        macro.SetElement(row.mElement);
        macro.SetTransition(row.mTransition);
        macro.SetShortcut(row.mShortcut);
        macros.push_back(macro);
    }
}

void SetDefaultMoreContinued(OVMoreContinued& settings)
{
    settings.SetString(OVMoreContinued::kDialogueBottom, "(MORE)");
    settings.SetFlag(OVMoreContinued::kDialogueBottom, true);
    settings.SetString(OVMoreContinued::kDialogueTop, "(CONT'D)");
    settings.SetFlag(OVMoreContinued::kDialogueTop, true);
    // The scene strings are filled in although their flags are off, so switching a flag on later
    // finds its wording in place.
    settings.SetString(OVMoreContinued::kSceneBottom, "(CONTINUED)");
    settings.SetFlag(OVMoreContinued::kSceneBottom, false);
    settings.SetString(OVMoreContinued::kSceneTop, "CONTINUED:");
    settings.SetFlag(OVMoreContinued::kSceneTop, false);
}

void Append(std::vector<OVNameObject>& list, const std::vector<const char*>& names)
{
    // Names go in behind any entries already in the list, in the order given; duplicates are not
    // looked for.
    for (const char* name : names)
        list.emplace_back(name);
}

void AddScribefillLists(OVSPTextData& data)
{
    Append(data.mTransitions, {"Cut To:", "Fade In:", "Fade Out.", "Fade To:", "Dissolve To:",
                               "Back To:", "Match Cut To:", "Jump Cut To:", "Fade To Black."});
    Append(data.mSceneIntros, {"Int", "Ext", "I/E"});
    Append(data.mSceneTimes, {"Day", "Night", "Afternoon", "Morning", "Evening", "Later",
                              "Moments Later", "Continuous", "The Next Day"});
    Append(data.mCharacterExts, {"(V.O.)", "(O.S.)", "(O.C.)", "(CONT'D)", "(SUBTITLE)"});
}

void ApplySceneHeadingToFirstParagraph(OVSPText& text, OVScript& script)
{
    // Searches the script's own element list, so the default elements must be in place before this
    // runs. A script without a scene heading keeps its first paragraph as it is.
    const OVElement* heading = script.GetElementList().FindByType(OVElement::kSceneHeadingType);
    if (heading == nullptr)
        return;
    text.ApplyStyleSheetToParagraph(heading->GetParagraphSpec().GetStyleSheetID(),
                                    OVTextPosition(0), false);
}

} // namespace

void OVSPDocument::SetUpNewScript()
{
    // Without a text nothing is set up at all, not even the title page.
    OVSPText* text = GetSPText();
    if (text == nullptr)
        return;
    text->SetTextEventsEnabled(false);
    try {
        // The elements come first because the scene heading applied to the first paragraph further
        // down is looked up among them.
        mScript->SetDefaultElements();
        // Empty strings keep the placeholder of each row.
        SetUpTitlePage(*mTitlePage, std::string(), std::string(), std::string());
        OVSPTextData& data = text->GetTextData();
        // A missing note manager skips only the note kinds; the later steps still run.
        if (OVScriptNoteMgr* notes = data.GetScriptNoteMgr())
            AddNoteKinds(*notes);
        AddRevisionSets(data.mRevisionMgr);
        AddMacros(data.mMacroList);
        SetDefaultMoreContinued(mScript->GetMoreContinued());
        AddScribefillLists(data);
        ApplySceneHeadingToFirstParagraph(*text, *mScript);
        // The actors are replaced as a whole, unlike the macros and typing lists, which are
        // appended to.
        data.mActors = OVActor::MakeDefaultActors();
    } catch (...) {
        // A failed set-up must not leave the text deaf to its own edits.
        text->SetTextEventsEnabled(true);
        // The caller sees the original exception. Steps already completed stay in the document;
        // nothing is rolled back.
        throw;
    }
    // Events are switched on outright, not put back to an earlier state, so a caller that had
    // turned them off finds them on afterwards.
    text->SetTextEventsEnabled(true);
}

// Rebuilds the whole page, so it can be called again on a page that already has text. A non-empty
// title, writer or contact replaces the entire text of its row: a given writer also takes the
// place of the "by" line, so a caller who wants that line must include it. A return inside a given
// text starts a new paragraph and is counted when the next row is placed.
void OVSPDocument::SetUpTitlePage(OVRTText& titlePage, const std::string& title,
                                  const std::string& writer, const std::string& contact)
{
    // The title page shows no header: set before the first edit, no step
    // of the set-up measures one.
    titlePage.GetHeaderMgr().SetDrawHeader(false);
    titlePage.RemoveText(OVDocumentRangeSpec());

    const std::int32_t top = InchesToPoints(kTitlePageTopInches);
    titlePage.GetQuireData().mCenterWrapInVisRect = true;
    titlePage.SetDocumentInfoValue(top);
    OVGenericRect<int> wrap = OVPrintAreaInfo().GetPaperRect();
    // Only the top edge moves; the width stays that of the paper, and the right indent below is
    // worked out from it.
    wrap.mY += top;
    titlePage.SetWrapRect(wrap);
    titlePage.UpdateWrapRect();

    // The text is empty: this formats its only paragraph, which every later
    // one continues.
    OVParagraphDesc left;
    left.SetLeftIndent(kTitlePageSideIndent);
    titlePage.SetParagraphSpec(left, kSelectionRangeSpec);
    OVParagraphDesc right;
    // The right indent is also measured from the left side: on a page 612 points wide it is 612 -
    // 72 = 540, which leaves lines of 468 points. The wrap rectangle must be set before this reads
    // its width.
    right.SetRightIndent(titlePage.GetWrapRect().mWidth - kTitlePageSideIndent);
    titlePage.SetParagraphSpec(right, kSelectionRangeSpec);
    titlePage.SetFontDesc(OVFontDesc::MakeFont(kTitlePageFont), kSelectionRangeSpec, false, false);

    // The given texts go into a copy, because the constant table must keep the placeholders for
    // HasUnfilledTitlePage.
    std::vector<TitlePageRow> rows(std::begin(kTitlePageRows), std::end(kTitlePageRows));
    if (!title.empty())
        rows[kTitleRow].mText = title;
    if (!writer.empty())
        rows[kWriterRow].mText = writer;
    if (!contact.empty())
        rows[kContactRow].mText = contact;

    OVGenericRange<int> titleRange(0, 0);
    // The paragraph the insertion point is in. It has to count each return put in, both the breaks
    // and those inside a row's text. With the placeholders, the title gets 4 breaks and the writer
    // 5 - 4 = 1; the writer's own return brings the count to 6, so the next row gets 11 - 6 = 5.
    std::int32_t paragraph = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TitlePageRow& row = rows[i];
        // A row given more lines than its place holds would run into the
        // last line of the row before it: it starts a paragraph of its own.
        // The empty paragraphs before the row go in as one edit: each is laid
        // out once.
        std::int32_t breaks = std::max(row.mParagraph - paragraph, 0);
        // A title with three returns ends in paragraph 7, past the writer's place at 5: the
        // difference of -2 is cut to 0 and then raised to 1, and the writer starts in paragraph 8.
        // The first row is exempt, as no row stands before it.
        if (i > 0 && breaks == 0)
            breaks = 1;
        if (breaks > 0) {
            titlePage.ReplaceText(std::string(static_cast<std::size_t>(breaks), '\r'),
                                  kSelectionRangeSpec, false, false);
            paragraph += breaks;
        }

        // Alignment and size are set at the insertion point after the breaks and before the row's
        // text, so they belong to this row and not to the one above.
        OVParagraphDesc alignment;
        alignment.SetAlignment(row.mAlignment);
        titlePage.SetParagraphSpec(alignment, kSelectionRangeSpec);
        titlePage.SetFontDesc(OVFontDesc::MakeSize(row.mSize), kSelectionRangeSpec, false, false);

        // Taken after the breaks, so the range leaves out the empty paragraphs: four returns put
        // the start at 4, and the 17 characters of the title placeholder end it at 21.
        const std::int32_t start = titlePage.GetSelection().mStart;
        titlePage.ReplaceText(row.mText, kSelectionRangeSpec, false, false);
        if (i == kTitleRow)
            titleRange = OVGenericRange<int>(start, titlePage.GetSelection().mEnd);

        // A row of several lines takes up the paragraphs it runs into.
        paragraph +=
            static_cast<std::int32_t>(std::count(row.mText.begin(), row.mText.end(), '\r'));
    }

    // The title is left selected, so the first text typed takes its place.
    titlePage.Select(OVRangeSpec(titleRange), false);
}

// Builds a complete element list from the table and hands it to the text in one call. The second
// name in a row is the element Return leads to, for example from character to dialogue and from
// dialogue to action.
void OVSPDocument::ApplyStandardElements(OVSPText& text)
{
    const StandardElement table[] = {
        {kGeneralElementName, kGeneralElementName, 1.25, 7.25, 0, kSingleSpacing, kAlignLeft, 0,
         false, 1, "0"},
        {kSceneHeadingElementName, kActionElementName, 1.25, 7.25, 1, kSingleSpacing, kAlignLeft,
         kAllCapsStyle | kUnderlineStyle, false, 2, "1"},
        {kActionElementName, kActionElementName, 1.25, 5.0, 1, kSingleSpacing, kAlignLeft,
         kAllCapsStyle, false, 3, "2"},
        {kCharacterElementName, kDialogueElementName, 3.5, 6.25, 1, kSingleSpacing, kAlignLeft,
         kAllCapsStyle, false, 4, "3"},
        {kParentheticalElementName, kDialogueElementName, 2.75, 5.5, 0, kSingleSpacing, kAlignLeft,
         0, false, 5, "4"},
        // Function key 6 stays free.
        {kDialogueElementName, kActionElementName, 2.25, 6.0, 0, kDoubleSpacing, kAlignLeft, 0,
         false, 7, "5"},
        {kTransitionElementName, kSceneHeadingElementName, 4.0, 7.25, 1, kSingleSpacing,
         kAlignRight, kAllCapsStyle, false, 8, "6"},
        {kCastListElementName, kActionElementName, 1.25, 7.25, 0, kSingleSpacing, kAlignLeft, 0,
         false, 9, "7"},
        {kActElementName, kSceneElementName, 1.25, 7.25, 0, kSingleSpacing, kAlignCenter,
         kAllCapsStyle | kUnderlineStyle, true, 10, "8"},
        {kSceneElementName, kSceneHeadingElementName, 1.25, 7.25, 1, kSingleSpacing, kAlignCenter,
         kAllCapsStyle | kUnderlineStyle, false, 11, "9"},
    };
    // Asked once, so all elements get the same kind of shortcut: either function keys or digits.
    const bool functionKeys = UsesFunctionKeyShortcuts();

    OVElementList list;
    OVElement element;
    element.GetFontSpec() =
        OVFontSpec("Courier Orvane", 12, 0, OVColor::Black(), OVColor::White(), 0, 0);
    // A reference into the element, so changes made through it are part of what is added to the
    // list. Leading is set only here and the font only above; the loop leaves both alone apart
    // from the font's style.
    OVParagraphSpec& paragraph = element.GetParagraphSpec();
    paragraph.SetSpacing(kSingleSpacing);
    paragraph.SetSpaceBefore(0);
    paragraph.SetLeading(kLeadingRegular);
    for (const StandardElement& row : table) {
        element.SetName(row.mName);
        element.SetReturnKey(row.mReturnKey);
        paragraph.SetLeftIndent(InchesToPoints(row.mLeftInches));
        paragraph.SetRightIndent(InchesToPoints(row.mRightInches));
        paragraph.SetSpaceBefore(row.mSpaceBefore);
        paragraph.SetSpacing(row.mSpacing);
        paragraph.SetAlignment(row.mAlignment);
        paragraph.SetNewPage(row.mNewPage);
        // Set for each row, even when it is 0: the element is reused, and the capitals and
        // underline of a scene heading would otherwise carry over to later rows.
        element.GetFontSpec().SetStyle(row.mStyle);
        // Function keys are numbered from 1, hence the - 1: row value 1 gives the first key itself
        // and 11 the key ten places after it.
        element.SetShortcut(functionKeys
                                ? OVKey(OVKey::kFirstFunctionKey + row.mFunctionKey - 1).GetName()
                                : std::string(row.mDigit));
        list.GetElements().push_back(element);
    }
    text.SetElements(list, true);
}

// A missing page and a page with nothing but blanks both count as unfilled. Otherwise the text
// must equal all placeholders joined in table order, so changing one visible character, or filling
// in only the title, makes the page count as filled.
bool OVSPDocument::HasUnfilledTitlePage() const
{
    if (!mTitlePage)
        return true;
    const std::string text =
        Squeezed(mTitlePage->GetText(OVRangeSpec(0, mTitlePage->GetTextLength()), false, true));
    std::string placeholders;
    // Reads the constant table and not the rows of the last set-up, so a page created with a given
    // title, writer or contact does not match.
    for (const TitlePageRow& row : kTitlePageRows)
        placeholders += row.mText;
    return text.empty() || text == Squeezed(placeholders);
}
