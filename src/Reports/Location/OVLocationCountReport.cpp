/*
 * Counts the scenes of a script by location, intro or time, or lists their headings in script
 * order. DoIncrementalAction first writes the page header and title, then GatherHeadings collects
 * a batch of scene headings per step into mEntries, with position as an offset in the source text.
 * When position reaches the text's end, WriteReport writes everything in that last step, because
 * sorting and counting need all the entries. The chosen sort decides which part of a heading goes
 * into which slot, and the slots in turn decide both the sort order and the nesting of the groups.
 */
#include "OVLocationCountReport.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVGraphics.h"
#include "OVLocationReportPrefs.h"
#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVParagraphRangeSpec.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVReportParagraphFormat.h"
#include "OVReportPrefs.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneHeading.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <iterator>

namespace {

// The tab type that SetTab takes for a right-aligned stop.
constexpr int kLocationRightTab = 3;
constexpr int kLocationHeadingType = 3;
// Room kept between a cut heading and what follows it on the line.
constexpr int kLocationLineGap = 18;

OVReportParagraphFormat LocationFormatOf(OVReportPrefs* prefs, int id, int indentSteps)
{
    // Without preferences the format keeps a default element, to which the extra indent still
    // applies.
    OVReportParagraphFormat format;
    if (prefs)
        format.mElement = prefs->GetElementPrefs().GetElement(id);
    if (indentSteps != 0) {
        const OVParagraphDesc paragraph = format.mElement.GetParagraphDesc();
        // Only the left indent is replaced, on this copy of the element: 2 steps of 18 add 36 to
        // it.
        format.mElement.ApplyParagraphDesc(OVParagraphDesc::MakeLeftIndent(
            paragraph.GetLeftIndent() + indentSteps * kReportIndentStep));
    }
    return format;
}

bool IsLocationSort(const std::string& sort, std::initializer_list<const OVStringResourceID*> items)
{
    // A sort is identified by its resource text, so the stored sort must match the current text
    // exactly.
    for (const OVStringResourceID* item : items)
        if (sort == GetResourceString(*item))
            return true;
    return false;
}

// The end of the run of entries from first on whose parts up to the level
// equal first's.
template <class Iterator> Iterator LocationRunEnd(Iterator first, Iterator last, int level)
{
    // Entries must be sorted by their parts for a run to hold a whole group. With A/INT, A/INT,
    // A/EXT, B/INT, the run from the first entry ends at B on level 1 and at A/EXT on level 2. The
    // first entry equals itself, so the end of a non-empty range lies past first and loops that
    // continue from it advance. For an empty range the test isn't called and last comes back.
    return std::find_if(first, last, [&](const OVLocationEntry& entry) {
        if (entry.mPart1 != first->mPart1)
            return true;
        if (level >= 2 && entry.mPart2 != first->mPart2)
            return true;
        return level >= 3 && entry.mPart3 != first->mPart3;
    });
}

// A part left with nothing but a piece of a separator (the "- " of "INT. - ",
// where the two separators share their blank) names nothing.
std::string MeaningfulPart(const std::string& part, const OVSPTextData& data)
{
    std::string trimmed = part;
    TrimLeftChars(trimmed, " \t");
    TrimRightChars(trimmed, " \t");
    // Tested before the search below, since an empty string is found in every separator.
    if (trimmed.empty())
        return std::string();
    // The trimmed part is looked for anywhere in a separator: "-" occurs in " - " and so counts as
    // empty. A part that passes is returned with its own blanks, not trimmed.
    for (const std::string* separator : {&data.mSceneIntroSeparator, &data.mTimeSeparator})
        if (separator->find(trimmed) != std::string::npos)
            return std::string();
    return part;
}

} // namespace

OVLocationCountReport::OVLocationCountReport(const std::string& documentName, OVSPText* source,
                                             OVQuireText* reportText, OVReportPrefs* prefs)
    : OVReportImp(source, reportText, prefs, documentName)
{}

OVLocationCountReport::~OVLocationCountReport() = default;

int OVLocationCountReport::GetSourceLength() const
{
    return mSourceText ? mSourceText->GetTextLength() : 0;
}

int OVLocationCountReport::GetWorkCount()
{
    // The same length marks the end of the work in DoIncrementalAction, so progress is counted in
    // source text offsets and not in headings.
    return GetSourceLength();
}

std::string OVLocationCountReport::GetReportName() const
{
    return GetResourceString(kOrvaneLocationReportNameStr);
}

std::string OVLocationCountReport::GetProgressCaption() const
{
    return GetResourceString(kOrvaneLocationReportCaptionStr);
}

std::string OVLocationCountReport::GetTitleSuffix() const
{
    return " -- " + GetResourceString(kOrvaneLocationReportNameStr);
}

std::string OVLocationCountReport::GetSort() const
{
    // Null preferences and those of another report both fail the cast and give an empty sort.
    const auto* prefs = dynamic_cast<const OVLocationReportPrefs*>(mPrefs);
    return prefs ? prefs->GetSort() : std::string();
}

bool OVLocationCountReport::DoIncrementalAction(int& position)
{
    // Runs before anything is gathered, so the title stands first and leaves the insertion point
    // after itself for the groups or the list.
    if (position == 0) {
        SetUpPageHeaderAndFooter();
        WriteTitle();
    }
    GatherHeadings(position);
    const int length = GetSourceLength();
    // A source without headings also gets here, because GatherHeadings moves position to the end
    // when it finds none.
    if (position == length)
        WriteReport();
    return position != length;
}

void OVLocationCountReport::GatherHeadings(int& position)
{
    const int length = GetSourceLength();
    OVElementList* elements = mSourceText ? mSourceText->GetElementList() : nullptr;
    // A null source ends up here as a null element too, and the branch below finishes the
    // gathering.
    const OVElement* element = elements ? elements->FindByType(kLocationHeadingType) : nullptr;
    if (!element) {
        // Without a heading element there is nothing to gather.
        position = length;
        return;
    }
    const OVStyleSheetID style = element->GetParagraphSpec().GetStyleSheetID();
    const std::string sort = GetSort();
    // A later step starts at the heading the previous step recorded last, which must not be
    // recorded twice.
    bool skip = position != 0;
    for (int i = 0; i < kHeadingsPerStep; ++i) {
        // The heading at the position itself counts only on the first search;
        // later searches start after the paragraph found last.
        const int from = skip ? mSourceText->GetParagraphRange(position).mEnd : position;
        // When the paragraph's end doesn't lie past position there is nowhere left to search, and
        // -1 stands for "not found".
        const int found = skip && from <= position
                              ? -1
                              : mSourceText->FindNextParagraphOfStyle(
                                    style, true, OVStyleSheetID(), nullptr, OVTextPosition(from));
        // A find that doesn't move forward is treated as the end as well. Without this the same
        // heading could be recorded again and again, and position might not reach the length that
        // ends the run.
        if (found < 0 || (skip && found <= position)) {
            position = length;
            return;
        }
        // Kept even when the batch ends here, as the next step resumes from it.
        position = found;
        const std::string text = mSourceText->GetText(
            OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(found, found)),
            true, true);
        const OVSceneHeading heading(mSourceText, text);
        const OVSPTextData& data = mSourceText->GetTextData();
        const std::string intro = MeaningfulPart(heading.GetIntro(), data);
        const std::string location = MeaningfulPart(heading.GetLocation(), data);
        const std::string time = MeaningfulPart(heading.GetTime(), data);
        OVLocationEntry entry;
        // The slot order is the grouping order. For intro INT, location KITCHEN and time DAY, a
        // sort by location gives KITCHEN, INT, DAY, while a sort by time gives DAY, KITCHEN, INT.
        // The kind passed with each part lets the writers fetch it by kind, whichever slot holds
        // it. The two scene-count sorts group by location, so they share this order.
        if (IsLocationSort(sort,
                           {&kOrvaneLocationSortByLocationStr, &kOrvaneLocationSortByMostScenesStr,
                            &kOrvaneLocationSortByFewestScenesStr})) {
            entry.SetSlot1(OVLocationEntry::kLocation, location);
            entry.SetSlot2(OVLocationEntry::kIntro, intro);
            entry.SetSlot3(OVLocationEntry::kTime, time);
        } else if (IsLocationSort(sort, {&kOrvaneLocationSortByIntroStr,
                                         &kOrvaneLocationSortByScriptOrderStr})) {
            // For script order the slots only carry the parts, since WriteHeadingList doesn't
            // sort.
            entry.SetSlot1(OVLocationEntry::kIntro, intro);
            entry.SetSlot2(OVLocationEntry::kLocation, location);
            entry.SetSlot3(OVLocationEntry::kTime, time);
        } else if (IsLocationSort(sort, {&kOrvaneLocationSortByTimeStr})) {
            entry.SetSlot1(OVLocationEntry::kTime, time);
            entry.SetSlot2(OVLocationEntry::kLocation, location);
            entry.SetSlot3(OVLocationEntry::kIntro, intro);
        }
        // The heading's place in the source, from which PageText gets the page label.
        entry.SetOffset(found);
        mEntries.push_back(entry);
        skip = true;
    }
}

void OVLocationCountReport::WriteReport()
{
    // MeasureWidth and both writers use the report text without a test of their own and rely on
    // this one.
    if (!mReportText)
        return;
    // The list takes mEntries in the order gathered; the grouped report sorts them.
    if (GetSort() == GetResourceString(kOrvaneLocationSortByScriptOrderStr))
        WriteHeadingList();
    else
        WriteGroupedReport();
}

int OVLocationCountReport::MeasureWidth(const std::string& text,
                                        const OVReportParagraphFormat& format) const
{
    // Measured with the report text's graphics and the element's font, so that the width fits the
    // line being written.
    OVGraphics graphics = mReportText->GetGraphics();
    return graphics.MeasureText(text, format.mElement.GetFontSpec()).mWidth;
}

std::string OVLocationCountReport::PageText(const OVLocationEntry& entry) const
{
    // The page is that of the source script, not of the report.
    return "P." + mSourceText->GetPageLabel(OVTextPosition(entry.GetOffset()), true);
}

void OVLocationCountReport::WriteHeadingList()
{
    const OVReportParagraphFormat format = LocationFormatOf(mPrefs, 7, 0);
    const OVParagraphDesc paragraph = format.mElement.GetParagraphDesc();
    const OVSPTextData& data = mSourceText->GetTextData();
    OVQuireText& text = *mReportText;
    for (const OVLocationEntry& entry : mEntries) {
        // Applied for each line, at the insertion point where the line is about to go. It comes
        // before SetTab, because setting the paragraph anew could undo the tab.
        ApplyFormat(text, format);
        const std::string page = PageText(entry);
        const std::string& intro = entry.GetPart(OVLocationEntry::kIntro);
        const std::string& location = entry.GetPart(OVLocationEntry::kLocation);
        const std::string& time = entry.GetPart(OVLocationEntry::kTime);
        // The separator is written only along with an intro, so a heading without one starts
        // directly with its location.
        const std::string heading =
            intro.empty() ? location : intro + data.mSceneIntroSeparator + location;
        const std::string timeText = time.empty() ? std::string() : data.mTimeSeparator + time;
        // Only intro and location are cut; time and page keep their full width. With indents of 0
        // and 468 and 90 for time and page, 468 - 90 - 0 - 18 leaves 360 for the heading.
        const int room = paragraph.GetRightIndent() - MeasureWidth(timeText + page, format) -
                         paragraph.GetLeftIndent() - kLocationLineGap;
        OVGraphics graphics = text.GetGraphics();
        const std::string cut =
            graphics.TruncateText(heading, room, format.mElement.GetFontSpec(), false);
        SetTab(text, paragraph.GetRightIndent() - 1, kLocationRightTab);
        // The closing return starts a new paragraph, which the next pass formats.
        InsertAtSelection(text, cut + timeText + "\t" + page + "\r");
    }
}

void OVLocationCountReport::SortEntries()
{
    // Stable: of identical headings the first in script order leads its
    // group, so its page is the one shown.
    std::stable_sort(mEntries.begin(), mEntries.end(), &OVLocationEntry::EntryLess);
    const std::string sort = GetSort();
    const bool most = sort == GetResourceString(kOrvaneLocationSortByMostScenesStr);
    const bool fewest = sort == GetResourceString(kOrvaneLocationSortByFewestScenesStr);
    // For the other sorts the order by parts is already final.
    if (!most && !fewest)
        return;
    // Moves whole location groups by repeatedly picking the largest or smallest one left. Groups
    // of 2, 5, 5 and 1 scenes come out as 5, 5, 2, 1 for most and 1, 2, 5, 5 for fewest.
    std::vector<OVLocationEntry> regrouped;
    regrouped.reserve(mEntries.size());
    while (!mEntries.empty()) {
        auto chosen = mEntries.begin();
        auto chosenEnd = LocationRunEnd(chosen, mEntries.end(), 1);
        for (auto run = chosenEnd; run != mEntries.end();) {
            const auto runEnd = LocationRunEnd(run, mEntries.end(), 1);
            const auto size = std::distance(run, runEnd);
            const auto chosenSize = std::distance(chosen, chosenEnd);
            // The strict comparison keeps the earlier of two equal groups, so ties stay in the
            // order of the first sort.
            if ((most && size > chosenSize) || (fewest && size < chosenSize)) {
                chosen = run;
                chosenEnd = runEnd;
            }
            run = runEnd;
        }
        // The group is copied before it is erased. Erasing invalidates the iterators into the
        // vector, which is why each pass starts again from begin.
        regrouped.insert(regrouped.end(), chosen, chosenEnd);
        mEntries.erase(chosen, chosenEnd);
    }
    mEntries = std::move(regrouped);
}

void OVLocationCountReport::WriteGroupedReport()
{
    // Levels 2 and 3 are indented by 18 and 36 more than their elements say, which shows the
    // nesting.
    const OVReportParagraphFormat level1 = LocationFormatOf(mPrefs, 2, 0);
    const OVReportParagraphFormat level2 = LocationFormatOf(mPrefs, 3, 1);
    const OVReportParagraphFormat level3 = LocationFormatOf(mPrefs, 7, 2);
    // Must come before the runs are counted, or one group could fall apart into several with
    // smaller counts.
    SortEntries();

    const std::string sort = GetSort();
    std::string label1;
    std::string label2;
    std::string label3;
    // The labels stand in for empty parts, so label1 and label2 must follow the slot order that
    // GatherHeadings uses for the same sort. The third serves a line with no part at all. Script
    // order has no branch, as WriteReport sends it to the list.
    if (IsLocationSort(sort,
                       {&kOrvaneLocationSortByLocationStr, &kOrvaneLocationSortByMostScenesStr,
                        &kOrvaneLocationSortByFewestScenesStr})) {
        label1 = GetResourceString(kOrvaneEmptyLocationLabelStr);
        label2 = GetResourceString(kOrvaneEmptyIntroLabelStr);
        label3 = GetResourceString(kOrvaneEmptyHeadingLabelStr);
    } else if (IsLocationSort(sort, {&kOrvaneLocationSortByIntroStr})) {
        label1 = GetResourceString(kOrvaneEmptyIntroLabelStr);
        label2 = GetResourceString(kOrvaneEmptyLocationLabelStr);
        label3 = GetResourceString(kOrvaneEmptyHeadingLabelStr);
    } else if (IsLocationSort(sort, {&kOrvaneLocationSortByTimeStr})) {
        label1 = GetResourceString(kOrvaneEmptyTimeLabelStr);
        label2 = GetResourceString(kOrvaneEmptyLocationLabelStr);
        label3 = GetResourceString(kOrvaneEmptyHeadingLabelStr);
    }

    const OVSPTextData& data = mSourceText->GetTextData();
    const OVParagraphDesc paragraph3 = level3.mElement.GetParagraphDesc();
    OVQuireText& text = *mReportText;
    for (auto first1 = mEntries.cbegin(); first1 != mEntries.cend();) {
        // Each level looks for its runs only within the run above it, so the inner counts add up
        // to the outer one: 5 scenes in KITCHEN may split into 3 INT and 2 EXT, and the 3 into 2
        // DAY and 1 NIGHT.
        const auto end1 = LocationRunEnd(first1, mEntries.cend(), 1);
        const int count1 = static_cast<int>(std::distance(first1, end1));
        ApplyFormat(text, level1);
        // The leading return leaves an empty line above the group. A run holds at least one entry,
        // so the singular word is used for exactly 1.
        InsertAtSelection(text, "\r" + (first1->mPart1.empty() ? label1 : first1->mPart1) + " (" +
                                    IntToString(count1) + " " +
                                    GetResourceString(count1 >= 2 ? kOrvaneLocationScenesWordStr
                                                                  : kOrvaneLocationSceneWordStr) +
                                    ")\r");
        for (auto first2 = first1; first2 != end1;) {
            const auto end2 = LocationRunEnd(first2, end1, 2);
            const int count2 = static_cast<int>(std::distance(first2, end2));
            ApplyFormat(text, level2);
            InsertAtSelection(text, "\r" + (first2->mPart2.empty() ? label2 : first2->mPart2) +
                                        " (" + IntToString(count2) + ")\r");
            for (auto first3 = first2; first3 != end2;) {
                const auto end3 = LocationRunEnd(first3, end2, 3);
                const int count3 = static_cast<int>(std::distance(first3, end3));
                ApplyFormat(text, level3);
                // One line stands for count3 equal headings and shows the page of the first in the
                // run.
                const std::string page = PageText(*first3);
                // Fetched by kind, so the line reads intro, location, time under every sort,
                // although the slots differ.
                const std::string& intro = first3->GetPart(OVLocationEntry::kIntro);
                const std::string& time = first3->GetPart(OVLocationEntry::kTime);
                const std::string a =
                    intro.empty() ? std::string() : intro + data.mSceneIntroSeparator;
                const std::string& b = first3->GetPart(OVLocationEntry::kLocation);
                const std::string c = time.empty() ? std::string() : data.mTimeSeparator + time;
                const std::string count = " (" + IntToString(count3) + ")";
                // The count is reserved along with time and page, so a long location can't push it
                // off the line. A tail 120 wide between indents of 36 and 468 leaves 468 - 120 -
                // 36 - 18 = 294.
                const int room = paragraph3.GetRightIndent() -
                                 MeasureWidth(c + count + page, level3) -
                                 paragraph3.GetLeftIndent() - kLocationLineGap;
                OVGraphics graphics = text.GetGraphics();
                const std::string cut =
                    graphics.TruncateText(a + b, room, level3.mElement.GetFontSpec(), false);
                SetTab(text, paragraph3.GetRightIndent() - 1, kLocationRightTab);
                // The label replaces the heading only if all three parts are empty; a heading with
                // just a time still shows that time.
                const std::string line =
                    a.empty() && b.empty() && c.empty() ? label3 + count : cut + c + count;
                InsertAtSelection(text, line + "\t" + page + "\r");
                // Continues with the next different heading, past the repeats this line has
                // already counted.
                first3 = end3;
            }
            first2 = end2;
        }
        first1 = end1;
    }
}
