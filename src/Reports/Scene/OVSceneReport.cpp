/*
 * Collects the script's scenes into entries and writes them as a table, with cast and speech
 * counts under the scenes. DoIncrementalAction drives it: CollectScenes takes up to ten scenes per
 * call, and once the last is in, it finds the extremes and computes the layout, and WriteReport
 * puts out title, column headings, body and page header. The entries, the extremes and the column
 * widths are shared state, so measuring has to finish before writing starts. Entries stay in
 * script order until WriteBody sorts them.
 */
#include "OVSceneReport.h"

#include "ElementTextParts.h"
#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVGraphics.h"
#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVPrintAreaInfo.h"
#include "OVQuireText.h"
#include "OVReportPrefs.h"
#include "OVSPParagraph.h"
#include "OVSPParagraphIterator.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVSceneNumberMgr.h"
#include "OVSceneReportPrefs.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "ScriptUtilities.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kColumnGap = 14;     // 0.2 inch
constexpr int kCastRightCut = 108; // 1.5 inches
constexpr int kLeftTab = 1;
constexpr int kRightTab = 3;

// Works on a copy of the element, so later styling stays in this report and leaves the preferences
// alone; with null prefs the format stays as constructed.
OVReportParagraphFormat FormatOf(OVReportPrefs* prefs, int id)
{
    OVReportParagraphFormat format;
    if (prefs)
        format.mElement = prefs->GetElementPrefs().GetElement(id);
    return format;
}

// Adds style bits to those already set and clears none; size 0 keeps the font's size.
void AddStyle(OVReportParagraphFormat& format, int style, int size = 0)
{
    OVFontSpec font = format.mElement.GetFontSpec();
    font.SetStyle(font.GetStyle() | style);
    if (size > 0)
        font.SetSize(size);
    format.mElement.SetFontSpec(font);
}

std::string UpperCopy(std::string text)
{
    UpperCaseRange(text.data(), text.data() + text.size());
    return text;
}

} // namespace

OVSceneReport::OVSceneReport(const std::string& documentName, OVSPText* source,
                             OVQuireText* reportText, OVReportPrefs* prefs)
    : OVReportImp(source, reportText, prefs, documentName), mSummaryFormat(FormatOf(prefs, 2)),
      mRowFormat(FormatOf(prefs, 5)), mEmphasisedCastFormat(FormatOf(prefs, 7)),
      mCastFormat(FormatOf(prefs, 7)), mColumnHeadFormat(FormatOf(prefs, 8)),
      mFooterFormat(FormatOf(prefs, 9))
{
    // Both cast formats start from element 7, which is 12 point and plain by default; here they
    // drop to 10 point capitals, and one gains bold and italic.
    AddStyle(mCastFormat, kAllCapsStyle, 10);
    AddStyle(mEmphasisedCastFormat, kAllCapsStyle | kBoldStyle | kItalicStyle, 10);
}

OVSceneReport::~OVSceneReport() = default;

// Null when there is no source text or its script is of another type. CollectScenes checks this
// once for the helpers it calls.
OVScript* OVSceneReport::GetScript() const
{
    return mSourceText ? dynamic_cast<OVScript*>(mSourceText->GetScript()) : nullptr;
}

int OVSceneReport::GetWorkCount()
{
    const OVScript* script = GetScript();
    return script ? script->GetSceneCount() : 0;
}

std::string OVSceneReport::GetReportName() const
{
    return GetResourceString(kOrvaneSceneReportNameStr);
}

std::string OVSceneReport::GetProgressCaption() const
{
    return GetResourceString(kOrvaneSceneReportCaptionStr);
}

std::string OVSceneReport::GetTitleSuffix() const
{
    return " -- " + GetResourceString(kOrvaneSceneReportNameStr);
}

// Decides whether the number column exists. Layout, tabs, heading line and rows all ask here, so
// their tab counts agree.
bool OVSceneReport::HasSceneNumbers() const
{
    return mSourceText && mSourceText->GetTextData().mSceneNumberMgr.HasNumbers(0);
}

// Returns true while scenes remain. Starting from 0 with 25 scenes, the calls leave position at
// 10, 20 and 25, and the third writes the report and returns false. With no script the count is 0,
// so the first call writes at once.
bool OVSceneReport::DoIncrementalAction(int& position)
{
    const int scenes = GetWorkCount();
    CollectScenes(position);
    if (position != scenes)
        return true;
    WriteReport();
    return false;
}

void OVSceneReport::CollectScenes(int& position)
{
    OVScript* script = GetScript();
    if (!script)
        return;
    const int scenes = script->GetSceneCount();
    if (position == 0)
        AddPrologueEntry();
    for (int i = 0; i < 10 && position < scenes; ++i) {
        const OVScene scene = script->GetScene(position);
        OVSceneReportEntry entry;
        entry.mLength = scene.GetLengthInPages();
        entry.mLengthText = scene.GetLength();
        entry.mSceneNumber = scene.GetSceneNumber();
        entry.mHeading = scene.GetHeadingText();
        entry.mPage = scene.GetPage();
        AddSceneCast(scene, entry);
        // Added before counting, because CountSpeech credits the last entry in mEntries.
        mEntries.push_back(entry);
        for (OVSPParagraphIterator paragraph = scene.GetFirstParagraph();
             paragraph != OVSPParagraphIterator(); ++paragraph)
            CountSpeech(*paragraph);
        ++position;
    }
    // Also true at once for a script without scenes, where position and the count are both 0.
    if (position == scenes) {
        FindExtremes();
        ComputeLayout();
    }
}

void OVSceneReport::AddPrologueEntry()
{
    OVScript* script = GetScript();
    const OVScene first = script->GetScene(0);
    if (first.GetRange().mStart == 0)
        return;
    // Without a valid first scene the prologue reaches to the end of the text.
    const int end = first.IsValid() ? first.GetRange().mStart : mSourceText->GetTextLength();
    // An empty script has nothing before a heading to report.
    if (end <= 0)
        return;
    OVSceneReportEntry entry;
    entry.mLength = GetPageFraction(OVGenericRange<int>(0, end), mSourceText);
    entry.mLengthText = script->GetPrologueLengthText();
    entry.mSceneNumber = "0";
    entry.mPage = mSourceText->GetPageLabel(OVTextPosition(0), true);
    mEntries.push_back(entry);
    for (OVSPParagraphIterator paragraph(script, 0); paragraph != OVSPParagraphIterator();
         ++paragraph)
        CountSpeech(*paragraph);
}

void OVSceneReport::AddSceneCast(const OVScene& scene, OVSceneReportEntry& entry)
{
    OVScript* script = GetScript();
    const OVCastListHelper helper(script);
    OVCastList cast = helper.BuildSceneCastList(scene);
    if (cast.Size() == 0)
        return;
    const int order = script->GetCastListSortOrder();
    if (order == OVCastList::kSortCustom)
        helper.SortByCustomOrder(cast);
    else
        cast.Sort(order);
    // Members start at 0 speeches, so someone who is listed but silent still appears, as in NAME
    // (0).
    for (auto member = cast.Begin(); member != cast.End(); ++member)
        entry.mCast.push_back(OVSceneReportCastEntry{member->GetName(), 0, true});
}

// Credits one speech to the current entry. Paragraphs with a type code other than 5 and empty
// names are skipped.
void OVSceneReport::CountSpeech(const OVSPParagraph& paragraph)
{
    if (paragraph.GetTypeCode() != 5 || mEntries.empty())
        return;
    const std::string name = CharacterNamePart(paragraph.GetText(), true);
    if (name.empty())
        return;
    std::list<OVSceneReportCastEntry>& cast = mEntries.back().mCast;
    for (OVSceneReportCastEntry& member : cast) {
        // Case is ignored, so Anna and ANNA share one count.
        if (CompareNoCase(member.mName, name) == 0) {
            ++member.mSpeeches;
            return;
        }
    }
    OVSceneReportCastEntry added{name, 1, true};
    // A speaker missing from the scene's cast list is emphasised on a first appearance only. If
    // BEN is already in entry 2, his addition to entry 5 gets false; the current entry was
    // searched above and cannot match.
    for (const OVSceneReportEntry& entry : mEntries)
        for (const OVSceneReportCastEntry& member : entry.mCast)
            if (CompareNoCase(member.mName, name) == 0)
                added.mEmphasised = false;
    cast.push_back(added);
}

// A length of -1.0 marks a slot not yet filled. Strict comparisons keep the earlier of equal
// scenes: lengths 2.0, 0.5, 2.0 and 0.5 give the first and second entries. Whole entries are
// copied, so the later sort does not disturb them.
void OVSceneReport::FindExtremes()
{
    for (const OVSceneReportEntry& entry : mEntries) {
        if (mLongest.mLength == -1.0 || mLongest.mLength < entry.mLength)
            mLongest = entry;
        if (mShortest.mLength == -1.0 || mShortest.mLength > entry.mLength)
            mShortest = entry;
    }
}

int OVSceneReport::MeasureWidth(const std::string& text)
{
    if (!mReportText)
        return 0;
    OVGraphics graphics = mReportText->GetGraphics();
    return graphics.MeasureText(text, mRowFormat.mElement.GetFontSpec()).mWidth;
}

void OVSceneReport::ComputeLayout()
{
    std::string measured = mLongest.mLengthText + "0";
    const OVGenericRect<int> paper = OVPrintAreaInfo().GetPaperRect();
    const int eighth = (paper.mY + paper.mHeight) / 8;
    if (eighth > 0 && (static_cast<int>(std::trunc(mLongest.mLength)) / eighth) % 8 != 0)
        measured = mLongest.mLengthText;
    mLengthWidth =
        std::max(MeasureWidth(measured) + kColumnGap,
                 MeasureWidth(GetResourceString(kOrvaneSceneColumnLengthStr)) + kColumnGap);
    mPageWidth = MeasureWidth(GetResourceString(kOrvaneSceneColumnPageStr)) + kColumnGap;
    if (HasSceneNumbers())
        mNumberWidth = MeasureWidth(GetResourceString(kOrvaneSceneColumnNumberStr));
    const OVParagraphDesc row = mRowFormat.mElement.GetParagraphDesc();
    // The heading gets what remains: with indents of 540 and 72 and number, length and page widths
    // of 20, 60 and 45, that is 540 - 20 - 72 - 60 - 45 = 343.
    mHeadingWidth =
        row.GetRightIndent() - mNumberWidth - row.GetLeftIndent() - mLengthWidth - mPageWidth;
    AdjustFormats();
}

// Needs mNumberWidth to be measured first. The indents are shifted from their present values, so a
// second run would move them again.
void OVSceneReport::AdjustFormats()
{
    AddStyle(mSummaryFormat, kUnderlineStyle);
    for (OVReportParagraphFormat* format : {&mEmphasisedCastFormat, &mCastFormat}) {
        const OVParagraphDesc paragraph = format->mElement.GetParagraphDesc();
        format->mElement.ApplyParagraphDesc(OVParagraphDesc::MakeLeftIndent(
            paragraph.GetLeftIndent() + kReportIndentStep + mNumberWidth));
        // Uses the description read before the left shift; a right indent of 540 becomes 432.
        format->mElement.ApplyParagraphDesc(
            OVParagraphDesc::MakeRightIndent(paragraph.GetRightIndent() - kCastRightCut));
    }
}

void OVSceneReport::WriteReport()
{
    WriteTitle();
    WriteColumnHeadings();
    WriteBody();
    SetUpSceneHeaderAndFooter();
}

// The length column ends 1 short of the right indent and the page column one length width further
// in: with 540 and a width of 60, at 539 and 480.
void OVSceneReport::SetColumnTabs(OVQuireText& text, const OVReportParagraphFormat& format)
{
    const OVParagraphDesc paragraph = format.mElement.GetParagraphDesc();
    if (HasSceneNumbers())
        SetTab(text, paragraph.GetLeftIndent() + mNumberWidth, kLeftTab);
    SetTab(text, paragraph.GetRightIndent() - 1, kRightTab);
    SetTab(text, paragraph.GetRightIndent() - mLengthWidth, kRightTab);
}

// Serves both the report body and the page header, hence the text parameter. The columns must
// follow the order WriteEntry uses.
void OVSceneReport::WriteColumnHeadingLine(OVQuireText& text)
{
    SetColumnTabs(text, mColumnHeadFormat);
    const std::string prefix =
        HasSceneNumbers() ? GetResourceString(kOrvaneSceneColumnNumberStr) + "\t" : std::string();
    InsertAtSelection(text, "\r" + prefix + GetResourceString(kOrvaneSceneColumnHeadingStr) + "\t" +
                                GetResourceString(kOrvaneSceneColumnPageStr) + "\t" +
                                GetResourceString(kOrvaneSceneColumnLengthStr) + "\r");
}

void OVSceneReport::WriteColumnHeadings()
{
    ApplyFormat(*mReportText, mColumnHeadFormat);
    WriteColumnHeadingLine(*mReportText);
}

// Writes one table row and, below it, the cast in the form ANNA (3), BEN (0).
void OVSceneReport::WriteEntry(const OVSceneReportEntry& entry)
{
    OVQuireText& text = *mReportText;
    ApplyFormat(text, mRowFormat);
    SetColumnTabs(text, mRowFormat);
    OVGraphics graphics = text.GetGraphics();
    // Cut to the heading column's width so a long heading does not push the page and length off
    // their tabs.
    const std::string heading = graphics.TruncateText(entry.mHeading, mHeadingWidth,
                                                      mRowFormat.mElement.GetFontSpec(), false);
    const std::string prefix = HasSceneNumbers() ? entry.mSceneNumber + "\t" : std::string();
    InsertAtSelection(text, "\r" + prefix + heading + "\t" + entry.mPage + "\t" +
                                entry.mLengthText + "\r");
    // The column tabs are for the row; the cast line below goes without them.
    RemoveTabs(text);
    bool first = true;
    for (const OVSceneReportCastEntry& member : entry.mCast) {
        if (!first)
            InsertAtSelection(text, ", ");
        first = false;
        ApplyFormat(text, member.mEmphasised ? mEmphasisedCastFormat : mCastFormat);
        InsertAtSelection(text, member.mName + " (" + IntToString(member.mSpeeches) + ")");
    }
    if (!entry.mCast.empty())
        InsertAtSelection(text, "\r");
}

void OVSceneReport::WriteBody()
{
    if (mEntries.empty())
        return;
    // Taken before sorting, while the last entry is still the last in script order.
    const std::string lastPage = mEntries.back().mPage;
    SortEntries();
    for (const OVSceneReportEntry& entry : mEntries)
        WriteEntry(entry);
    OVQuireText& text = *mReportText;
    ApplyFormat(text, mSummaryFormat);
    InsertAtSelection(text, "\r" + GetResourceString(kOrvaneLongestSceneLabelStr) + "\r");
    WriteEntry(mLongest);
    ApplyFormat(text, mSummaryFormat);
    InsertAtSelection(text, "\r" + GetResourceString(kOrvaneShortestSceneLabelStr) + "\r");
    WriteEntry(mShortest);
    ApplyFormat(text, mSummaryFormat);
    InsertAtSelection(text, "\r" + GetResourceString(kOrvaneLastScenePageLabelStr) + lastPage);
}

// Compares the stored sort with the resource texts; a text that matches none, or preferences of
// another type, leaves script order.
void OVSceneReport::SortEntries()
{
    const auto* prefs = dynamic_cast<OVSceneReportPrefs*>(mPrefs);
    const std::string sort = prefs ? prefs->GetSort() : std::string();
    // Stable: entries that sort alike keep their script order.
    if (sort == GetResourceString(kOrvaneSortBySceneHeadingStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [](const OVSceneReportEntry& a, const OVSceneReportEntry& b) {
                             // Upper-case copies make int. bar and INT. BAR sort alike.
                             return UpperCopy(a.mHeading) < UpperCopy(b.mHeading);
                         });
    else if (sort == GetResourceString(kOrvaneSortByLongestSceneStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [](const OVSceneReportEntry& a, const OVSceneReportEntry& b) {
                             return a.mLength > b.mLength;
                         });
    else if (sort == GetResourceString(kOrvaneSortByShortestSceneStr))
        std::stable_sort(mEntries.begin(), mEntries.end(),
                         [](const OVSceneReportEntry& a, const OVSceneReportEntry& b) {
                             return a.mLength < b.mLength;
                         });
}

// Repeats the column headings in the page header, using the column widths already worked out for
// the body.
void OVSceneReport::SetUpSceneHeaderAndFooter()
{
    SetUpPageHeaderAndFooter(mColumnHeadFormat, mFooterFormat, [this](OVQuireText& header) {
        InsertAtSelection(header, "\r");
        RemoveTabs(*mReportText);
        WriteColumnHeadingLine(header);
    });
}
