/*
 * Writes the statistics report into the report text. Run steps the getter through the whole source
 * first and then this object, whose steps write the title, the body, and the page header and
 * footer. WriteBody fetches the finished statistics once and passes them to a method for each
 * section, with the prefs deciding which optional sections appear. The sections insert their text
 * at the selection through Write, which remembers the last format in mLastFormat, so they depend
 * on running one after another.
 */
#include "OVStatisticsReport.h"

#include "OVAdditionalStrings.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVIncrementalActionRunner.h"
#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVReportPrefs.h"
#include "OVSPText.h"
#include "OVStatisticsGetter.h"
#include "OVStatisticsReportPrefs.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "ReportFormat.h"

#include <vector>

namespace {

// Tab positions count 72 to the inch: 3.5 * 72 = 252 and 4.5 * 72 = 324.
constexpr int kStatLeftTab = 1;
constexpr int kStatCountTab = 252;   // 3.5 inches
constexpr int kStatPercentTab = 324; // 4.5 inches
constexpr int kStatFullAlignment = 3;
constexpr int kStatNoteSize = 9;

// Works on a copy of the prefs element with the given id, so the indent and style added here do
// not reach the prefs. Steps are added to the element's own left indent. Null prefs give a default
// format.
OVReportParagraphFormat StatFormat(OVReportPrefs* prefs, int id, int steps, int addStyle = 0)
{
    OVReportParagraphFormat format;
    if (!prefs)
        return format;
    format.mElement = prefs->GetElementPrefs().GetElement(id);
    const int left = format.mElement.GetParagraphDesc().GetLeftIndent();
    format.mElement.ApplyParagraphDesc(
        OVParagraphDesc::MakeLeftIndent(left + steps * kReportIndentStep));
    if (addStyle) {
        OVFontSpec font = format.mElement.GetFontSpec();
        // Added to the style already set, so a bold element becomes bold italic and does not lose
        // its bold.
        font.SetStyle(font.GetStyle() | addStyle);
        format.mElement.SetFontSpec(font);
    }
    return format;
}

std::string StatJoined(const std::vector<std::string>& parts)
{
    std::string joined;
    // The separator is left out while nothing has been joined yet: ANN and BOB give "ANN, BOB",
    // and an empty list gives an empty string.
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

} // namespace

// The formats are built once from the prefs as they are now; later changes to the prefs do not
// reach them. Each role has its own object, even where the id is the same, because Write tells
// formats apart by address.
OVStatisticsReport::OVStatisticsReport(const std::string& documentName, OVSPText* source,
                                       OVQuireText* reportText, OVReportPrefs* prefs)
    : OVReportImp(source, reportText, prefs, documentName),
      mStatistics(std::make_unique<OVStatisticsGetter>(source)), mHeading(StatFormat(prefs, 2, 0)),
      mSubHeading(StatFormat(prefs, 3, 1)), mLine(StatFormat(prefs, 7, 1)),
      mDetail(StatFormat(prefs, 7, 2)), mName(StatFormat(prefs, 5, 2)),
      mNote(StatFormat(prefs, 7, 2, kItalicStyle)), mList(StatFormat(prefs, 7, 3)),
      mNameList(StatFormat(prefs, 5, 3))
{
    // Undone by the destructor, so the expansion lasts as long as the report. The getter has only
    // stored the source pointer so far, so its walk reads the text after this call.
    ExpandDualDialogues();
}

OVStatisticsReport::~OVStatisticsReport()
{
    CollapseDualDialogues();
}

int OVStatisticsReport::GetWorkCount()
{
    // The number of writing steps in DoIncrementalAction; change the two together.
    return 3;
}

std::string OVStatisticsReport::GetReportName() const
{
    return GetResourceString(kOrvaneStatisticsReportNameStr);
}

std::string OVStatisticsReport::GetProgressCaption() const
{
    return GetResourceString(kOrvaneStatisticsReportCaptionStr);
}

std::string OVStatisticsReport::GetTitleSuffix() const
{
    return GetResourceString(kOrvaneStatisticsTitleSuffixStr);
}

void OVStatisticsReport::Run()
{
    // The order matters: the getter must reach its end before this object's body step asks for the
    // result.
    OVIncrementalActionRunner runner(
        std::string(), GetProgressCaption(),
        std::vector<OVIncrementalActionTaker*>{mStatistics.get(), this});
    runner.Run();
}

const OVStatisticsReportPrefs* OVStatisticsReport::GetStatisticsPrefs() const
{
    // Null when the prefs are missing or of another type. WriteBody then falls back to its own
    // defaults.
    return dynamic_cast<const OVStatisticsReportPrefs*>(mPrefs);
}

bool OVStatisticsReport::DoIncrementalAction(int& position)
{
    // With nothing to write into, the first call already ends the work.
    if (!mReportText) {
        ++position;
        return false;
    }
    // Positions 0 to 2 write and answer true; the fourth call finds 3 and answers false.
    switch (position++) {
    case 0:
        WriteTitle();
        return true;
    case 1:
        WriteBody();
        return true;
    case 2:
        SetUpPageHeaderAndFooter();
        return true;
    default:
        return false;
    }
}

// A format is applied only when it differs from the last one, compared by pointer. A null format
// keeps whatever the selection has, and since it is remembered as the last, the next real format
// is applied again.
void OVStatisticsReport::Write(const OVReportParagraphFormat* format, const std::string& piece)
{
    if (format && format != mLastFormat)
        ApplyFormat(*mReportText, *format);
    mLastFormat = format;
    InsertAtSelection(*mReportText, piece);
}

// Turns the walk's page index, counted from 0, into the label printed for that page. Without a
// source text the label is empty.
std::string OVStatisticsReport::PageLabel(int pageIndex) const
{
    return mSourceText ? mSourceText->GetPageLabelForIndex(pageIndex, true) : std::string();
}

void OVStatisticsReport::WriteBody()
{
    // The walk has finished: the runner steps it to its end first.
    const OVScriptStatistics statistics = mStatistics->GetStatistics();
    // The title was not written through Write, so the first piece must apply its format whatever
    // was used before.
    mLastFormat = nullptr;
    WriteTotalsAndElements(statistics);
    const OVStatisticsReportPrefs* prefs = GetStatisticsPrefs();
    if (!prefs || prefs->GetIncludeCharacters())
        WriteCharacters(statistics);
    if (!prefs || prefs->GetIncludeScenes())
        WriteScenes(statistics);
    // Unlike the two sections above, this one needs prefs that ask for it, and at least one word
    // found; without prefs it is left out.
    if (!statistics.mProfanities.empty() && prefs && prefs->GetIncludeProfanity())
        WriteProfanity(statistics);
}

void OVStatisticsReport::WriteTotalsAndElements(const OVScriptStatistics& statistics)
{
    Write(&mHeading, "\r" + GetResourceString(kOrvaneStatTotalsHeadingStr) + "\r\r");
    // The labels are written as they stand, never as formats.
    Write(&mLine, GetResourceString(kOrvaneStatTotalWordsStr) + " " +
                      FormatNumberWithGrouping(statistics.mTotalWords) + "\r");
    Write(&mLine, GetResourceString(kOrvaneStatTotalParagraphsStr) + " " +
                      FormatNumberWithGrouping(statistics.mParagraphCount) + "\r\r");

    Write(&mHeading, "\r" + GetResourceString(kOrvaneStatElementsHeadingStr) + "\r\r");
    SetTab(*mReportText, kStatCountTab, kStatLeftTab);
    SetTab(*mReportText, kStatPercentTab, kStatLeftTab);
    Write(&mSubHeading, GetResourceString(kOrvaneStatElementColumnStr) + "\t" +
                            GetResourceString(kOrvaneStatElementCountsColumnStr) + "\r\r");
    const OVElementList* elements = mSourceText ? mSourceText->GetElementList() : nullptr;
    if (elements) {
        const std::vector<OVElement>& list = elements->GetElements();
        // The getter fills both vectors in the order of this same list, so the index pairs them.
        // The size checks print 0 for an element that has no entry.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int paragraphs = i < statistics.mParagraphsPerElement.size()
                                       ? statistics.mParagraphsPerElement[i]
                                       : 0;
            const int percent = i < statistics.mWordPercentagePerElement.size()
                                    ? statistics.mWordPercentagePerElement[i]
                                    : 0;
            Write(&mLine, list[i].GetDisplayName() + "\t" + IntToString(paragraphs) + "\t" +
                              IntToString(percent) + "%\r");
        }
    }
    Write(&mLine, "\r");
}

void OVStatisticsReport::WriteCharacters(const OVScriptStatistics& statistics)
{
    Write(&mHeading, "\r" + GetResourceString(kOrvaneStatCharactersHeadingStr) + "\r");
    for (const OVCharacterStatistics& character : statistics.mCharacters) {
        Write(&mSubHeading, "\r" + character.mName + "\r");
        // The arguments fill the text in order: speeches, their share of all speeches, dialogue
        // words, their share of all dialogue words.
        Write(&mDetail,
              FormatReportText(
                  GetResourceString(kOrvaneStatCharacterSpeechesStr),
                  {FormatNumberWithGrouping(character.mSpeeches), character.mSpeechPercentage,
                   FormatNumberWithGrouping(character.mDialogueWords), character.mWordPercentage}) +
                  "\r");
        // Written in three pieces because the name has its own format. Without a partner the label
        // stands alone on its line.
        Write(&mDetail, GetResourceString(kOrvaneStatPartnerStr));
        Write(&mName, character.mMostFrequentPartner);
        Write(&mDetail, "\r");
        if (!character.mLongSpeechPages.empty()) {
            Write(&mDetail, GetResourceString(kOrvaneStatLongSpeechesStr) + "\r");
            std::vector<std::string> pages;
            for (int page : character.mLongSpeechPages)
                pages.push_back(PageLabel(page));
            Write(&mList, StatJoined(pages) + "\r");
        }
        Write(&mDetail, GetResourceString(kOrvaneStatAppearancesStr) + "\r");
        for (const OVSceneAppearance& appearance : character.mSceneAppearances) {
            // A count of 1 takes the singular wording. The count includes a non-speaking listing,
            // so it is not purely a number of speeches.
            const std::string format =
                GetResourceString(appearance.mCount == 1 ? kAdditionalStatAppearanceStr
                                                         : kAdditionalStatAppearancesStr);
            Write(&mList,
                  FormatReportText(format, {appearance.mHeading, PageLabel(appearance.mPageIndex),
                                            appearance.mCount}));
        }
    }
    // Goes on in the format of the last piece, which is the heading's when there are no
    // characters.
    Write(mLastFormat, "\r");
}

void OVStatisticsReport::WriteScenes(const OVScriptStatistics& statistics)
{
    Write(&mHeading, "\r" + GetResourceString(kOrvaneStatScenesHeadingStr) + "\r");
    for (const OVSceneStatistics& scene : statistics.mScenes) {
        Write(&mSubHeading, "\r" + scene.mHeading + "\r");
        // Cut toward zero, so 45 of 600 words prints 7. Without the test for 0, a script with no
        // words would divide zero by zero, and the result could not be converted to int.
        const int percent =
            statistics.mTotalWords == 0
                ? 0
                : static_cast<int>(static_cast<double>(scene.mWords) /
                                   static_cast<double>(statistics.mTotalWords) * 100.0);
        Write(&mDetail, GetResourceString(kOrvanePageRangeTextStr) + " #" +
                            PageLabel(scene.mPageIndex) + "   " + IntToString(scene.mWords) +
                            GetResourceString(kOrvaneStatSceneWordsStr) + IntToString(percent) +
                            "%)\r");
        // The note and its list are written together or not at all, so an empty scene leaves no
        // bare label.
        if (!scene.mCharacters.empty()) {
            Write(&mNote, GetResourceString(kOrvaneStatSceneCharactersStr) + "\r");
            Write(&mNameList, StatJoined(scene.mCharacters) + "\r");
        }
        if (!scene.mSameLocationScenes.empty()) {
            Write(&mNote, GetResourceString(kOrvaneStatSameLocationStr) + "\r");
            for (const std::string& other : scene.mSameLocationScenes)
                Write(&mList, other + "\r");
        }
    }
}

void OVStatisticsReport::WriteProfanity(const OVScriptStatistics& statistics)
{
    Write(&mHeading, "\r" + GetResourceString(kOrvaneStatProfanityHeadingStr) + "\r");
    // The note's italics, size and alignment are set straight on the selection. The text then goes
    // out with a null format, as a real one would be applied over them; this also makes the first
    // subheading below apply its own format again.
    mReportText->SetFontDesc(OVFontDesc::MakeStyle(kItalicStyle), kSelectionRangeSpec, false,
                             false);
    mReportText->SetFontDesc(OVFontDesc::MakeSize(kStatNoteSize), kSelectionRangeSpec, false,
                             false);
    mReportText->SetParagraphSpec(OVParagraphDesc::MakeAlignment(kStatFullAlignment),
                                  kSelectionRangeSpec);
    Write(nullptr, GetResourceString(kOrvaneStatProfanityNote1Str) +
                       GetResourceString(kOrvaneStatProfanityNote2Str) +
                       GetResourceString(kOrvaneStatProfanityNote3Str) + "\r\r");
    for (const OVProfanityStatistics& profanity : statistics.mProfanities) {
        Write(&mSubHeading, "\"" + profanity.mWord + "\" ");
        Write(&mSubHeading, FormatReportText(GetResourceString(kAdditionalStatProfanityUsesStr),
                                             {profanity.mUses}));
        Write(&mDetail, GetResourceString(kOrvaneStatProfanityPagesStr) + "\r");
        std::vector<std::string> pages;
        // The pages come from a set, so they run upward and a page with several uses is listed
        // once.
        for (int page : profanity.mPages)
            pages.push_back(PageLabel(page));
        Write(&mList, StatJoined(pages) + "\r");
        // Empty when the word was found only outside speeches, and the speakers' label is then
        // left out.
        if (!profanity.mSpeakers.empty()) {
            Write(&mDetail, GetResourceString(kOrvaneStatProfanitySpeakersStr) + "\r");
            Write(&mNameList, StatJoined(std::vector<std::string>(profanity.mSpeakers.begin(),
                                                                  profanity.mSpeakers.end())) +
                                  "\r");
        }
    }
}
