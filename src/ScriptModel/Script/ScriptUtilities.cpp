/*
 * Supplies the default script elements, measures text in pages and eighths, and moves scene
 * summaries between paragraph runs and objects embedded in the text. Page measures rest on two
 * numbers, the summed line heights of a range and the paper height less its margins, which become
 * a fraction or a text such as 1 3/8. The two summary conversions are opposites: one places
 * objects at the ends of headings, the other reads them back into runs and removes them.
 */
#include "ScriptUtilities.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVElementNames.h"
#include "OVKey.h"
#include "OVLineRangeSpec.h"
#include "OVMultiPageText.h"
#include "OVPrintAreaInfo.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneSummaryEmbedRef.h"
#include "OVScript.h"
#include "OVStringUtilities.h"
#include "OVTextLocker.h"
#include "StQuietScriptEdit.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Built on first use, so a source can be set even while other files' static objects are being
// constructed.
std::function<bool()>& FunctionKeyShortcutSource()
{
    static std::function<bool()> source;
    return source;
}

struct DefaultElement
{
    const std::string& mName;
    std::int32_t mStyle;
    std::int32_t mLeftIndent;
    std::int32_t mRightIndent;
    std::int32_t mSpaceBefore;
    const std::string& mReturnKey;
    const char* mPaginateAs;
    int mFunctionKey;
    const char* mDigit;
};

// A heading of two characters or fewer keeps its summary out of the binary
// file.
constexpr std::int32_t kShortestHeadingWithSummary = 3;

} // namespace

void BuildDefaultElements(OVElementList& list)
{
    // The two shortcut columns are set separately: General has function key 8 but digit 0, Cast
    // List key 9 but digit 8. Only Shot and Cast List name another element to paginate as.
    const DefaultElement table[] = {
        {kGeneralElementName, 0, 108, 540, 0, kGeneralElementName, "", 8, "0"},
        {kSceneHeadingElementName, kAllCapsStyle, 108, 540, 2, kActionElementName, "", 1, "1"},
        {kActionElementName, 0, 108, 540, 1, kActionElementName, "", 2, "2"},
        {kCharacterElementName, kAllCapsStyle, 252, 522, 1, kDialogueElementName, "", 3, "3"},
        {kParentheticalElementName, 0, 216, 396, 0, kDialogueElementName, "", 4, "4"},
        {kDialogueElementName, 0, 180, 432, 0, kActionElementName, "", 5, "5"},
        {kTransitionElementName, kAllCapsStyle, 396, 511, 1, kSceneHeadingElementName, "", 6, "6"},
        {kShotElementName, kAllCapsStyle, 108, 540, 1, kActionElementName, "Scene Heading", 7, "7"},
        {kCastListElementName, kAllCapsStyle, 108, 540, 0, kActionElementName, "Action", 9, "8"},
    };
    // Asked once before the loop, so that one call never mixes function keys with digits.
    const bool functionKeys = UsesFunctionKeyShortcuts();
    for (const DefaultElement& row : table) {
        OVElement element;
        element.GetFontSpec() =
            OVFontSpec("Courier Orvane", 12, row.mStyle, OVColor::Black(), OVColor::White(), 0, 0);
        OVParagraphSpec& paragraph = element.GetParagraphSpec();
        paragraph.SetFirstIndent(0);
        paragraph.SetLeftIndent(row.mLeftIndent);
        paragraph.SetRightIndent(row.mRightIndent);
        paragraph.SetSpaceBefore(row.mSpaceBefore);
        paragraph.SetSpacing(kSingleSpacing);
        paragraph.SetLeading(kLeadingRegular);
        paragraph.SetNewPage(false);
        paragraph.SetAlignment(kAlignLeft);
        element.SetName(row.mName);
        element.SetReturnKey(row.mReturnKey);
        element.SetPaginateAs(row.mPaginateAs);
        element.SetShortcut(functionKeys
                                ? OVKey(OVKey::kFirstFunctionKey + row.mFunctionKey - 1).GetName()
                                : std::string(row.mDigit));
        // Rows are appended and nothing already in the list is removed, so filling the same list
        // twice would double the elements.
        list.GetElements().push_back(element);
    }
}

void SetFunctionKeyShortcutSource(std::function<bool()> source)
{
    FunctionKeyShortcutSource() = std::move(source);
}

bool UsesFunctionKeyShortcuts()
{
    const std::function<bool()>& source = FunctionKeyShortcutSource();
    // Calling an empty std::function throws, so with no source set the answer is false and the
    // defaults get digits.
    return source && source();
}

bool IsStandardElementName(const std::string& name)
{
    // Shot and Cast List do not count as standard here, although the default table holds them.
    const std::string* const standard[] = {
        &kGeneralElementName,    &kSceneHeadingElementName,  &kActionElementName,
        &kCharacterElementName,  &kParentheticalElementName, &kDialogueElementName,
        &kTransitionElementName,
    };
    return std::any_of(std::begin(standard), std::end(standard),
                       [&](const std::string* s) { return CompareNoCase(name, *s) == 0; });
}

void ReplaceElement(const std::string& oldName, const std::string& newName, OVScript& script)
{
    script.ConvertParagraphElements(oldName, newName);
}

// Adds up the heights of the lines the range touches. The end offset is included, so even an empty
// range counts a line: 50 to 50 gives the height of the line at 50.
int MeasureTextHeight(const OVGenericRange<int>& range, OVTextInterface* text)
{
    // An engine text reads each step's line once; the same sum.
    if (const auto* quire = dynamic_cast<const OVQuireText*>(text))
        if (range.mStart >= 0 && range.mEnd <= quire->GetTextLength())
            return quire->SumLineHeights(range);
    int sum = 0;
    for (std::int32_t i = range.mStart; i <= range.mEnd;) {
        sum += text->GetLineRect(false, false, OVTextPosition(i)).mHeight;
        const OVGenericRange<int> line = text->GetRange(OVLineRangeSpec(OVRangeSpec(i, i)));
        // A line that does not move on (the end of the text) ends the walk.
        i = std::max(line.mEnd + 1, i + 1);
    }
    return sum;
}

int GetUsablePageHeight(OVTextInterface* text)
{
    // Only a multi-page text has margins to take off. Margins larger than the paper give a
    // negative height, which the callers test for before dividing.
    int height = OVPrintAreaInfo().GetPaperRect().mHeight;
    if (const auto* paged = dynamic_cast<const OVMultiPageText*>(text))
        height -= paged->GetPageData().mTopMargin + paged->GetPageData().mBottomMargin;
    return height;
}

float GetPageFraction(const OVGenericRange<int>& range, OVTextInterface* text)
{
    const int page = GetUsablePageHeight(text);
    // Margins and paper come from files: a page without eighths measures
    // nothing rather than dividing by zero.
    if (page < 8)
        return 0.0f;
    return static_cast<float>(MeasureTextHeight(range, text)) / static_cast<float>(page);
}

std::string GetPagesAndEighths(const OVGenericRange<int>& range, OVTextInterface* text)
{
    return FormatPagesAndEighths(MeasureTextHeight(range, text), GetUsablePageHeight(text));
}

std::string FormatPagesAndEighths(int height, int pageHeight)
{
    const int eighth = pageHeight / 8;
    if (height == 0 || eighth <= 0)
        return "0";
    // An eighth just begun counts as a full one. On a page of 648 an eighth is 81: a height of 100
    // gives 2 and the text 2/8, 850 gives 11 and 1 3/8, and 648 gives 8, which prints as 1.
    const int eighths = height / eighth + (height % eighth > 0 ? 1 : 0);
    char buffer[32];
    if (eighths >= -7 && eighths <= 7)
        std::snprintf(buffer, sizeof buffer, "%d/8", eighths % 8);
    else if (eighths % 8 != 0)
        std::snprintf(buffer, sizeof buffer, "%d %d/8", eighths / 8, eighths % 8);
    else
        std::snprintf(buffer, sizeof buffer, "%d", eighths / 8);
    return buffer;
}

namespace {

float ReadNumber(const std::string& text)
{
    float value = 0.0f;
    // Text that does not begin with a number counts as 0; anything after the number is ignored.
    if (std::sscanf(text.c_str(), "%f", &value) != 1)
        return 0.0f;
    return value;
}

} // namespace

// Reads back what FormatPagesAndEighths writes: 1 3/8 has its blank at 1 and its slash at 3, so
// the whole is 1, the digit 3 and the result 1.375.
double ParsePagesAndEighths(const std::string& text)
{
    const std::string::size_type blank = text.find(' ');
    const std::string::size_type slash = text.find('/');
    double whole = 0.0;
    double eighths = 0.0;
    if (blank != std::string::npos && blank > 0)
        whole = ReadNumber(text.substr(0, blank));
    if (slash != std::string::npos && slash > 0) {
        // Just the one character before the slash is read and the denominator is not looked at, so
        // the text has to be in eighths with a one-digit numerator. FormatPagesAndEighths keeps to
        // this, its remainder being at most 7.
        const float digit = ReadNumber(text.substr(slash - 1, 1));
        if (digit > 0.0f)
            eighths = digit * 0.125;
    }
    if (blank == std::string::npos && slash == std::string::npos)
        whole = ReadNumber(text);
    return whole == 0.0 ? eighths : whole + eighths;
}

void SummariesToEmbeddedRefs(OVTextInterface* text)
{
    auto* script = dynamic_cast<OVSPText*>(text);
    if (script == nullptr)
        return;
    OVSPParagraphDataMgr& runs = script->GetTextData().mParagraphDataMgr;
    // Summaries live in paragraph runs: without one there is nothing to
    // carry, and no paragraph to walk.
    if (runs.GetRunCount() == 0)
        return;
    StQuietScriptEdit quiet(*script);
    // Scenes start at their headings; the text before the first one has no
    // summary to carry. All go in at once: one by one, each would move the
    // text and runs after it, and a save would cost the square of the script.
    std::vector<OVSceneSummaryEmbedRef> summaries;
    std::vector<std::int32_t> ends;
    for (std::int32_t offset = 0; offset < script->GetTextLength();) {
        const OVGenericRange<int> paragraph = script->GetParagraphRange(offset);
        const std::int32_t next = std::max(paragraph.mEnd, offset + 1);
        offset = next;
        if (script->GetElementTypeAt(paragraph.mStart) != OVElement::kSceneHeadingType)
            continue;
        // The return is not counted, and the object goes in before it. A heading from 10 to 14
        // with its return at 13 has 3 characters and qualifies; one from 10 to 13 has 2 and is
        // passed over.
        std::int32_t end = paragraph.mEnd;
        if (end > paragraph.mStart && script->GetCharAt(end - 1) == '\r')
            --end;
        const OVSPParagraphRun* run = runs.FindRunAt(paragraph.mStart);
        if (end - paragraph.mStart >= kShortestHeadingWithSummary && run != nullptr) {
            summaries.emplace_back(run->GetSummary());
            ends.push_back(end);
        }
    }
    // Pointers are taken only once the vector of summaries is full, since growing it can move its
    // elements.
    std::vector<std::pair<std::int32_t, OVEmbeddedRef*>> items;
    items.reserve(summaries.size());
    for (std::size_t i = 0; i < summaries.size(); ++i)
        items.emplace_back(ends[i], &summaries[i]);
    script->InsertEmbeddedRefs(items);
}

void EmbeddedRefsToSummaries(OVTextInterface* text)
{
    auto* script = dynamic_cast<OVSPText*>(text);
    if (script == nullptr)
        return;
    StQuietScriptEdit quiet(*script);
    OVSPParagraphDataMgr& runs = script->GetTextData().mParagraphDataMgr;
    std::vector<std::int32_t> objects;
    // The search takes the offset by reference and leaves it below zero when no object is left,
    // which ends the loop.
    std::int32_t offset = 0;
    for (OVEmbeddedRef found =
             script->FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kSceneSummary);
         offset >= 0;
         found = script->FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kSceneSummary)) {
        const OVSceneSummaryEmbedRef summary(found.GetHandle());
        OVSPParagraphRun* run = runs.FindRunAt(offset);
        if (run == nullptr)
            run = runs.InsertRunAt(offset);
        // Found or new, the run is set to the whole paragraph, so that it starts at the heading
        // and not at the object.
        run->SetRange(script->GetParagraphRange(offset));
        run->SetSummary(summary.GetSummary());
        objects.push_back(offset);
        // Nothing is removed during the walk, so the offsets gathered stay true until the end.
        // After an object at 40 the search goes on from 42, held to the text's length.
        offset = std::min(offset + 2, script->GetTextLength());
    }
    // Taken out at once: one by one, each would move the text and runs
    // after it.
    script->RemoveEmbeddedRefs(objects);
}
