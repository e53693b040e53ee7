/*
 * Builds a table of characters with their speech and scene counts from a script.
 * DoIncrementalAction drives it: GatherParagraphs reads a batch of paragraphs into mEntries
 * through AddAppearance, and the step that arrives at the end of the text hands over to
 * WriteReport. That method measures first, because the tab stops and the cut of the names depend
 * on mWidths and mNameWidth. Measuring, headings and rows ask the same IsShown, so a hidden column
 * is missing from the three alike.
 */
#include "OVCastReport.h"

#include "ElementTextParts.h"
#include "OVCastList.h"
#include "OVCastReportPrefs.h"
#include "OVGraphics.h"
#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVReportPrefs.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"

#include <algorithm>

namespace {

constexpr int kCastParagraphsPerStep = 100;
constexpr int kCastColumnGap = 14; // 0.2 inch
constexpr int kCastRightTab = 3;
constexpr int kCastCueType = 5;
constexpr int kCastHeadingType = 3;

// Null prefs give a default-constructed format, so the constructor's initialisers can run without
// preferences.
OVReportParagraphFormat CastFormatOf(OVReportPrefs* prefs, int id)
{
    OVReportParagraphFormat format;
    if (prefs)
        format.mElement = prefs->GetElementPrefs().GetElement(id);
    return format;
}

std::string CastUpperCopy(std::string text)
{
    UpperCaseRange(text.data(), text.data() + text.size());
    return text;
}

} // namespace

OVCastReport::OVCastReport(const std::string& documentName, OVSPText* source,
                           OVQuireText* reportText, OVReportPrefs* prefs)
    : OVReportImp(source, reportText, prefs, documentName),
      mHeadingRow1Format(CastFormatOf(prefs, 4)), mHeadingRow2Format(CastFormatOf(prefs, 3)),
      mRowFormat(CastFormatOf(prefs, 6)), mHeaderFormat(CastFormatOf(prefs, 8)),
      mFooterFormat(CastFormatOf(prefs, 9))
{
    // Row 0 of the name column keeps its empty string, so the first heading line begins with its
    // tabs.
    mNameHeadings[1] = GetResourceString(kOrvaneCastNameHeadingStr);
    // The pairs stand in the order of enum Column, because the loop uses one index for this table
    // and for mHeadings. A new column needs its pair at the matching place.
    const OVStringResourceID* headings[kColumnCount][2] = {
        {&kOrvaneCastSpeechesHeading1Str, &kOrvaneCastSpeechesHeading2Str},
        {&kOrvaneCastSpeakingHeading1Str, &kOrvaneCastSpeakingHeading2Str},
        {&kOrvaneCastNonSpeakingHeading1Str, &kOrvaneCastNonSpeakingHeading2Str},
        {&kOrvaneCastAllScenesHeading1Str, &kOrvaneCastAllScenesHeading2Str}};
    for (int column = 0; column < kColumnCount; ++column)
        for (int row = 0; row < 2; ++row)
            mHeadings[column][row] = GetResourceString(*headings[column][row]);
    // The destructor makes the matching CollapseDualDialogues call, so the pair spans the object's
    // whole life, the walk included.
    ExpandDualDialogues();
}

OVCastReport::~OVCastReport()
{
    CollapseDualDialogues();
}

int OVCastReport::GetWorkCount()
{
    return mSourceText ? mSourceText->GetTextLength() : 0;
}

std::string OVCastReport::GetReportName() const
{
    return GetResourceString(kOrvaneCastReportNameStr);
}

std::string OVCastReport::GetProgressCaption() const
{
    return GetResourceString(kOrvaneCastReportCaptionStr);
}

std::string OVCastReport::GetTitleSuffix() const
{
    return " -- " + GetResourceString(kOrvaneCastReportNameStr);
}

// Null when there are no preferences or they are of another report's type. IsShown then shows the
// four columns and SortEntries leaves the order alone.
const OVCastReportPrefs* OVCastReport::GetCastPrefs() const
{
    return dynamic_cast<const OVCastReportPrefs*>(mPrefs);
}

bool OVCastReport::IsShown(int column) const
{
    const OVCastReportPrefs* prefs = GetCastPrefs();
    if (!prefs)
        return true;
    switch (column) {
    case kSpeeches:
        return prefs->GetTotalDialogues();
    case kSpeakingScenes:
        return prefs->GetNumberOfSpeakingScenes();
    case kNonSpeakingScenes:
        return prefs->GetNumberOfNonSpeakingScenes();
    default:
        return prefs->GetTotalSceneAppearances();
    }
}

// AddAppearance puts a speaking scene into both sets, so mSpeakingScenes is a subset of mScenes
// and the difference can't go below zero. With mScenes {0, 480, 900} and mSpeakingScenes {480} the
// columns read 1 speaking, 2 non-speaking and 3 in all.
int OVCastReport::ValueOf(const OVCastReportEntry& entry, int column)
{
    switch (column) {
    case kSpeeches:
        return entry.mSpeeches;
    case kSpeakingScenes:
        return static_cast<int>(entry.mSpeakingScenes.size());
    case kNonSpeakingScenes:
        return static_cast<int>(entry.mScenes.size() - entry.mSpeakingScenes.size());
    default:
        return static_cast<int>(entry.mScenes.size());
    }
}

// The result tells whether text is left. A script of 250 paragraphs takes steps of 100, 100 and
// 50, and the third writes the table and returns false. An empty text gets there in the first
// step, with headings and no rows. Don't call again after false: position still equals the end,
// and the table would be written a second time.
bool OVCastReport::DoIncrementalAction(int& position)
{
    if (!mSourceText || !mReportText)
        return false;
    GatherParagraphs(position);
    const int end = mSourceText->GetTextLength();
    if (position == end)
        WriteReport();
    return position != end;
}

void OVCastReport::GatherParagraphs(int& position)
{
    const int end = mSourceText->GetTextLength();
    auto* script = dynamic_cast<OVScript*>(mSourceText->GetScript());
    for (int i = 0; i < kCastParagraphsPerStep && position < end; ++i) {
        const int type = mSourceText->GetElementTypeAt(OVTextPosition(position));
        // At least one character forward, so that an empty paragraph range can't hold the walk in
        // place.
        const int paragraphEnd =
            std::max(mSourceText->GetParagraphRange(position).mEnd, position + 1);
        if (type == kCastCueType) {
            std::string text =
                mSourceText->GetText(OVRangeSpec(position, paragraphEnd), false, true);
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            AddAppearance(CastUpperCopy(CharacterNamePart(text, true)), true);
        } else if (type == kCastHeadingType) {
            // The heading's offset stands for the scene until the next heading, so cues further
            // down are filed under it.
            mCurrentScene = position;
            if (script) {
                const OVCastList cast =
                    script->GetScene(script->GetSceneIndexAt(position)).GetCastList();
                // Speaking members are skipped here because their cues count them. A member listed
                // as non-speaking who does have a cue in the scene ends up as speaking there,
                // since both routes insert the same offset.
                for (auto member = cast.Begin(); member != cast.End(); ++member)
                    if (!member->IsSpeaking())
                        AddAppearance(member->GetName(), false);
            }
        }
        position = paragraphEnd;
    }
}

// Matches without regard to case and appends unknown names, so mEntries grows in order of first
// appearance. The pointer is good until the next call, as push_back may move the entries. An empty
// name gets null.
OVCastReportEntry* OVCastReport::FindOrAddEntry(const std::string& name)
{
    if (name.empty())
        return nullptr;
    for (OVCastReportEntry& entry : mEntries)
        if (CompareNoCase(entry.mName, name) == 0)
            return &entry;
    OVCastReportEntry added;
    added.mName = CastUpperCopy(name);
    mEntries.push_back(added);
    return &mEntries.back();
}

// The sets absorb repeats while mSpeeches doesn't: two cues in the scene at 480 make 2 speeches
// but one speaking scene.
void OVCastReport::AddAppearance(const std::string& name, bool speaking)
{
    OVCastReportEntry* entry = FindOrAddEntry(name);
    if (!entry)
        return;
    entry->mScenes.insert(mCurrentScene);
    if (speaking) {
        ++entry->mSpeeches;
        entry->mSpeakingScenes.insert(mCurrentScene);
    }
}

// The name column gets what the shown number columns leave. Headings 46 wide make columns of 46 +
// 14 = 60; with four shown and indents at 0 and 432 the names have 432 - 240 = 192. Hidden columns
// keep width 0.
void OVCastReport::MeasureColumns()
{
    OVGraphics graphics = mReportText->GetGraphics();
    const OVFontSpec font = mHeadingRow2Format.mElement.GetFontSpec();
    int numbers = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        mWidths[column] = 0;
        if (!IsShown(column))
            continue;
        const std::string& row1 = mHeadings[column][0];
        const std::string& row2 = mHeadings[column][1];
        // Longer by character count, not by measured width; on a tie the second row is measured.
        const std::string& longer = row1.size() > row2.size() ? row1 : row2;
        mWidths[column] = graphics.MeasureText(longer, font).mWidth + kCastColumnGap;
        numbers += mWidths[column];
    }
    const OVParagraphDesc row = mHeadingRow2Format.mElement.GetParagraphDesc();
    mNameWidth = row.GetRightIndent() - row.GetLeftIndent() - numbers;
}

// Sets one stop more than there are shown columns. With a right indent of 432 and four columns of
// 60 the stops are 431, 371, 311, 251 and 191. The tab after the name goes to 191, where nothing
// is printed, and the next ones bring the numbers to 251, 311, 371 and 431. Lines therefore need
// two tabs between the name and the first number, here and in WriteReport.
void OVCastReport::WriteColumnHeadings(OVQuireText& text)
{
    RemoveTabs(text);
    // Right stops from the right edge leftwards, so each number ends at the
    // right edge of its column.
    int stop = mHeaderFormat.mElement.GetParagraphDesc().GetRightIndent() - 1;
    SetTab(text, stop, kCastRightTab);
    for (int column = kAllScenes; column >= kSpeeches; --column) {
        if (!IsShown(column))
            continue;
        stop -= mWidths[column];
        SetTab(text, stop, kCastRightTab);
    }
    for (int row = 0; row < 2; ++row) {
        ApplyFormat(text, row == 0 ? mHeadingRow1Format : mHeadingRow2Format);
        std::string line = mNameHeadings[row] + "\t";
        for (int column = 0; column < kColumnCount; ++column)
            if (IsShown(column))
                line += "\t" + mHeadings[column][row];
        // The second row is left without a return; in the body WriteReport's "\r\r" ends it.
        InsertAtSelection(text, row == 0 ? line + "\r" : line);
    }
}

void OVCastReport::SetUpCastHeaderAndFooter()
{
    // The page header gets its headings from the same method as the body, so their columns line
    // up. mWidths must be filled by then.
    SetUpPageHeaderAndFooter(mHeaderFormat, mFooterFormat, [this](OVQuireText& header) {
        InsertAtSelection(header, "\r");
        WriteColumnHeadings(header);
    });
}

// The preference holds the menu item's text, so it is compared with the same resource strings the
// dialog puts in its menu. First appearance has no branch: mEntries is in that order already, and
// a text that matches none keeps it too.
void OVCastReport::SortEntries()
{
    const OVCastReportPrefs* prefs = GetCastPrefs();
    const std::string sort = prefs ? prefs->GetSort() : std::string();
    const auto scenes = [](const OVCastReportEntry& entry) { return entry.mScenes.size(); };
    const auto speaking = [](const OVCastReportEntry& entry) {
        return entry.mSpeakingScenes.size();
    };
    // Stable: characters that sort alike keep their order of first appearance.
    if (sort == GetResourceString(kOrvaneCastSortByNameStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [](const OVCastReportEntry& a, const OVCastReportEntry& b) {
                             // Names were put in capitals when their entries were added, so a
                             // plain comparison isn't split by case.
                             return a.mName < b.mName;
                         });
    else if (sort == GetResourceString(kOrvaneCastSortByMostScenesStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [&](const OVCastReportEntry& a, const OVCastReportEntry& b) {
                             return scenes(a) > scenes(b);
                         });
    else if (sort == GetResourceString(kOrvaneCastSortByFewestScenesStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [&](const OVCastReportEntry& a, const OVCastReportEntry& b) {
                             return scenes(a) < scenes(b);
                         });
    else if (sort == GetResourceString(kOrvaneCastSortByMostSpeakingStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [&](const OVCastReportEntry& a, const OVCastReportEntry& b) {
                             return speaking(a) > speaking(b);
                         });
    else if (sort == GetResourceString(kOrvaneCastSortByFewestSpeakingStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [&](const OVCastReportEntry& a, const OVCastReportEntry& b) {
                             return speaking(a) < speaking(b);
                         });
}

void OVCastReport::WriteReport()
{
    OVQuireText& text = *mReportText;
    MeasureColumns();
    WriteTitle();
    WriteColumnHeadings(text);
    SetUpCastHeaderAndFooter();
    SortEntries();
    InsertAtSelection(text, "\r\r");
    ApplyFormat(text, mRowFormat);
    OVGraphics graphics = text.GetGraphics();
    for (const OVCastReportEntry& entry : mEntries) {
        // Cut to the measured width so that a long name can't run past the first stop into the
        // numbers.
        std::string line = graphics.TruncateText(entry.mName, mNameWidth,
                                                 mRowFormat.mElement.GetFontSpec(), false) +
                           "\t";
        for (int column = 0; column < kColumnCount; ++column)
            if (IsShown(column))
                line += "\t" + IntToString(ValueOf(entry, column));
        InsertAtSelection(text, line + "\r");
    }
}
