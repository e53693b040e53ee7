/*
 * Writes a report on one character: a statistical summary, then the scenes the character is in,
 * with optional headings, arc beats and speeches. Run puts the statistics ahead of the report, and
 * DoIncrementalAction goes through its stages, the last of which walks the source text in batches.
 * In that walk a scene heading yields text when the character is present without speaking, while
 * cues write the other scenes and copy their speeches. mLastHeadingScene and mLastArcScene keep a
 * scene's line and arc from being repeated at later cues.
 */
#include "OVCharacterReport.h"

#include "CharacterCue.h"
#include "OVAdditionalStrings.h"
#include "OVCastListHelper.h"
#include "OVCharacterReportPrefs.h"
#include "OVElement.h"
#include "OVGraphics.h"
#include "OVIncrementalActionRunner.h"
#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVReportPrefs.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScene.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVStatisticsGetter.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "ReportFormat.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kCharacterParagraphsPerScan = 100;
constexpr int kCharacterRightTab = 3;

// A copy of the element with its left indent moved by steps of the report
// indent, and its right indent moved in by rightSteps of them.
OVReportParagraphFormat CharacterFormat(OVReportPrefs* prefs, int id, int leftSteps,
                                        int rightSteps = 0)
{
    OVReportParagraphFormat format;
    if (!prefs)
        return format;
    format.mElement = prefs->GetElementPrefs().GetElement(id);
    // Both indents are read before either is changed. With 2 left steps and 1 right step the text
    // starts two report indents further in and ends one earlier.
    const OVParagraphDesc desc = format.mElement.GetParagraphDesc();
    if (leftSteps)
        format.mElement.ApplyParagraphDesc(
            OVParagraphDesc::MakeLeftIndent(desc.GetLeftIndent() + leftSteps * kReportIndentStep));
    if (rightSteps)
        format.mElement.ApplyParagraphDesc(OVParagraphDesc::MakeRightIndent(
            desc.GetRightIndent() - rightSteps * kReportIndentStep));
    return format;
}

std::string CharacterUpperCopy(std::string text)
{
    UpperCaseRange(text.data(), text.data() + text.size());
    return text;
}

} // namespace

OVCharacterReport::OVCharacterReport(const std::string& documentName, OVSPText* source,
                                     OVQuireText* reportText, OVReportPrefs* prefs)
    : OVReportImp(source, reportText, prefs, documentName),
      mStatistics(std::make_unique<OVStatisticsGetter>(source)),
      mSection(CharacterFormat(prefs, 2, 0)), mHeading(CharacterFormat(prefs, 3, 1)),
      mHeadingTail(CharacterFormat(prefs, 7, 1)), mSummaryName(CharacterFormat(prefs, 5, 1)),
      mSummaryText(CharacterFormat(prefs, 7, 1, 1)), mSpeaker(CharacterFormat(prefs, 5, 2)),
      mBody(CharacterFormat(prefs, 7, 2, 1))
{
    // Cast lists hold their names in capitals; a name stored or typed in
    // another case still finds its scenes and speaks under its cue's name.
    if (const auto* character = dynamic_cast<const OVCharacterReportPrefs*>(prefs))
        mCharacterName = CharacterUpperCopy(character->GetCharacter());
    // Matched by CollapseDualDialogues in the destructor, so the pair spans the whole scan.
    ExpandDualDialogues();
}

OVCharacterReport::~OVCharacterReport()
{
    CollapseDualDialogues();
}

int OVCharacterReport::GetWorkCount()
{
    return mSourceText ? mSourceText->GetTextLength() : 0;
}

// Uses the name as the preferences spell it, whereas the title suffix uses the copy in capitals.
std::string OVCharacterReport::GetReportName() const
{
    const auto* character = dynamic_cast<const OVCharacterReportPrefs*>(mPrefs);
    return GetResourceString(kOrvaneCharacterReportNameStr) + " " +
           (character ? character->GetCharacter() : std::string());
}

std::string OVCharacterReport::GetProgressCaption() const
{
    return GetResourceString(kOrvaneCharacterReportCaptionStr);
}

std::string OVCharacterReport::GetTitleSuffix() const
{
    return GetResourceString(kOrvaneCharacterTitleSuffixStr) + "\"" + mCharacterName + "\"";
}

// The statistics stand first in the list because WriteSummary reads their result.
void OVCharacterReport::Run()
{
    OVIncrementalActionRunner runner(
        std::string(), GetProgressCaption(),
        std::vector<OVIncrementalActionTaker*>{mStatistics.get(), this});
    runner.Run();
}

// Like the two tests below, this answers yes when the preferences are missing or of another type,
// so such a report leaves nothing out.
bool OVCharacterReport::IncludesHeadings() const
{
    const auto* prefs = dynamic_cast<const OVCharacterReportPrefs*>(mPrefs);
    return !prefs || prefs->GetIncludeSceneHeadings();
}

bool OVCharacterReport::IncludesDialogue() const
{
    const auto* prefs = dynamic_cast<const OVCharacterReportPrefs*>(mPrefs);
    return !prefs || prefs->GetIncludeDialogue();
}

bool OVCharacterReport::IncludesArcBeats() const
{
    const auto* prefs = dynamic_cast<const OVCharacterReportPrefs*>(mPrefs);
    return !prefs || prefs->GetIncludeArcBeats();
}

OVScript* OVCharacterReport::GetScript() const
{
    return mSourceText ? dynamic_cast<OVScript*>(mSourceText->GetScript()) : nullptr;
}

// Without a script this is a default-constructed scene, so callers test IsValid before using it.
OVScene OVCharacterReport::SceneAt(int headingOffset) const
{
    OVScript* script = GetScript();
    return script ? script->GetScene(script->GetSceneIndexAt(headingOffset)) : OVScene();
}

void OVCharacterReport::Write(const std::string& text)
{
    InsertAtSelection(*mReportText, text);
}

// The first three calls do one stage each and leave position alone, so the scan still starts at 0.
// After that the stage stays put and position alone shows the progress; false means that the end
// of the source is reached.
bool OVCharacterReport::DoIncrementalAction(int& position)
{
    if (!mSourceText || !mReportText)
        return false;
    switch (mStage) {
    case kTitleStage:
        WriteTitle();
        mStage = kHeaderStage;
        break;
    case kHeaderStage:
        SetUpPageHeaderAndFooter();
        mStage = kSummaryStage;
        break;
    case kSummaryStage:
        WriteSummary();
        mStage = kScanStage;
        break;
    default:
        ScanParagraphs(position);
        break;
    }
    return position != mSourceText->GetTextLength();
}

void OVCharacterReport::WriteSummary()
{
    ApplyFormat(*mReportText, mSection);
    Write("\r" + GetResourceString(kOrvaneCharacterSummaryHeadingStr) + "\r");
    // Held in a local so that the list outlasts the loop over it.
    const OVScriptStatistics statistics = mStatistics->GetStatistics();
    for (const OVCharacterStatistics& character : statistics.mCharacters) {
        if (!EqualsNoCase(character.mName, mCharacterName))
            continue;
        Write("\r");
        ApplyFormat(*mReportText, mSummaryName);
        Write(character.mName);
        ApplyFormat(*mReportText, mSummaryText);
        Write(FormatReportText(GetResourceString(kAdditionalCharacterSpeechesSummaryStr),
                               {character.mSpeeches, character.mSpeechPercentage,
                                character.mDialogueWords, character.mWordPercentage}) +
              "\r\r");
        ApplyFormat(*mReportText, mSummaryName);
        Write(character.mName);
        ApplyFormat(*mReportText, mSummaryText);
        Write(FormatReportText(GetResourceString(kAdditionalCharacterNonSpeakingSummaryStr),
                               {character.mNonSpeakingScenes}) +
              "\r");
        // The optional parts bring their own leading return, so a missing partner or page list
        // leaves no gap behind.
        if (!character.mMostFrequentPartner.empty()) {
            ApplyFormat(*mReportText, mSummaryName);
            Write("\r" + mCharacterName);
            ApplyFormat(*mReportText, mSummaryText);
            Write(GetResourceString(kOrvaneCharacterPartnerStr));
            ApplyFormat(*mReportText, mSummaryName);
            Write(character.mMostFrequentPartner + ".\r");
        }
        if (!character.mLongSpeechPages.empty()) {
            ApplyFormat(*mReportText, mSummaryName);
            Write("\r" + mCharacterName);
            ApplyFormat(*mReportText, mSummaryText);
            std::string pages;
            // Joins the labels with commas, so pages labelled 3 and 7 give "3, 7". The parentheses
            // are needed because + binds tighter than the conditional.
            for (int page : character.mLongSpeechPages)
                pages +=
                    (pages.empty() ? "" : ", ") + mSourceText->GetPageLabelForIndex(page, true);
            Write(GetResourceString(kOrvaneCharacterLongSpeechesStr) + "\t" + pages + "\r");
        }
    }
}

void OVCharacterReport::ScanParagraphs(int& position)
{
    // The earlier stages don't move position, and the scan moves it forward at once, so this
    // heading is written a single time.
    if (position == 0) {
        ApplyFormat(*mReportText, mSection);
        Write("\r\r" + GetResourceString(kOrvaneCharacterScenesHeadingStr) + "\r");
    }
    int length = mSourceText->GetTextLength();
    for (int i = 0; i < kCharacterParagraphsPerScan && position < length; ++i) {
        const int type = mSourceText->GetElementTypeAt(OVTextPosition(position));
        // At least one character forward, so that the walk can't stall. ScanCue may move the end
        // on past the speech it copied, and those paragraphs aren't looked at again.
        int end = std::max(mSourceText->GetParagraphRange(position).mEnd, position + 1);
        if (type == OVElement::kSceneHeadingType)
            ScanSceneHeading(position);
        else if (type == OVElement::kCharacterType)
            end = ScanCue(position, end);
        position = end;
        length = mSourceText->GetTextLength();
    }
    mNoLeadingReturn = false;
}

void OVCharacterReport::ScanSceneHeading(int position)
{
    const int heading =
        mSourceText->GetTextData().mSceneNumberMgr.FindSceneHeading(OVTextPosition(position));
    const OVScene scene = SceneAt(heading);
    const OVCastListHelper helper(GetScript());
    // Only a scene that lists the character without a cue is written here;
    // the cues write the others.
    if (!scene.IsValid() || !helper.IsNonSpeakingInScene(mCharacterName, scene))
        return;
    const bool headings = IncludesHeadings();
    const bool dialogue = IncludesDialogue();
    if (headings)
        WriteSceneLine(heading);
    // The arc text comes with its own returns and one more is added here. With headings on and no
    // arc, GetArcBeatText gives "\r", so two returns follow the scene line. With headings and
    // dialogue both off and no arc, nothing is written and the next arc is told to drop its
    // leading return.
    if (IncludesArcBeats()) {
        ApplyFormat(*mReportText, mBody);
        const std::string arc = GetArcBeatText(mCharacterName, scene);
        if (!headings && !dialogue && arc.empty())
            mNoLeadingReturn = true;
        else
            Write(arc + "\r");
    } else if (headings) {
        Write("\r");
    }
    if (dialogue)
        Write(FormatReportText(GetResourceString(kAdditionalCharacterNonSpeakingNoteStr), {}) +
              (headings ? "\r" : ""));
}

// Returns where the scan should go on: the cue's end if the cue is another character's or dialogue
// is off, otherwise the end of the copied speech.
int OVCharacterReport::ScanCue(int position, int end)
{
    const std::string cue = mSourceText->GetText(OVRangeSpec(position, end), true, true);
    if (!EqualsNoCase(StripCharacterExtension(cue), mCharacterName))
        return end;
    const bool headings = IncludesHeadings();
    const bool dialogue = IncludesDialogue();
    const int heading =
        mSourceText->GetTextData().mSceneNumberMgr.FindSceneHeading(OVTextPosition(position));
    // WriteSceneLine sets mLastHeadingScene, so with headings on the later cues of a scene skip
    // this block. With headings off it isn't set and mLastArcScene does the work: in a scene at
    // 480 the first cue writes the arc and stores 480, and the next fails 480 < 480. The
    // comparison counts on headings being met in rising order.
    if (heading != mLastHeadingScene) {
        if (headings)
            WriteSceneLine(heading);
        if (IncludesArcBeats() && mLastArcScene < heading) {
            ApplyFormat(*mReportText, mBody);
            const std::string arc = GetArcBeatText(mCharacterName, SceneAt(heading));
            if (headings)
                Write(arc + "\r");
            else if (dialogue) {
                // Without a scene line above it the arc needs a return in front; an empty arc adds
                // nothing to the speeches.
                if (!arc.empty())
                    Write("\r" + arc + "\r");
            } else
                Write(arc);
            mLastArcScene = heading;
        } else if (headings) {
            Write("\r");
        }
    }
    // Moving past the cue alone is enough, since the scan ignores paragraphs that are neither
    // headings nor cues.
    if (!dialogue)
        return end;
    const std::string label = mCharacterName + ": ";
    ApplyFormat(*mReportText, mSpeaker);
    Write(label);
    // The speech hangs under the label's end.
    mBody.mHangingIndent =
        mReportText->GetGraphics().MeasureText(label, mSpeaker.mElement.GetFontSpec()).mWidth;
    ApplyFormat(*mReportText, mBody);
    // mBody also formats the arc beats, so the indent is taken back as soon as it has been
    // applied. It depends on the label's measured width in the speaker's font.
    mBody.mHangingIndent = 0;
    end = CopySpeech(end);
    Write("\r");
    return end;
}

// Writes the scene's number and heading on the left and its pages at the right edge, for example
// "P.12" for one page or "P.12-14" for several. An invalid scene is treated as an empty range at
// the heading, which gives one page label.
void OVCharacterReport::WriteSceneLine(int headingOffset)
{
    mLastHeadingScene = headingOffset;
    OVGraphics graphics = mReportText->GetGraphics();
    const OVScene scene = SceneAt(headingOffset);
    const OVGenericRange<int> range =
        scene.IsValid() ? scene.GetRange() : OVGenericRange<int>(headingOffset, headingOffset);
    const int end = std::min(range.mEnd, mSourceText->GetTextLength());
    const std::string first = mSourceText->GetPageLabel(OVTextPosition(range.mStart), true);
    const std::string last = mSourceText->GetPageLabel(OVTextPosition(end), true);

    const std::string number =
        mSourceText->GetTextData().mSceneNumberMgr.GetSceneNumber(OVTextPosition(headingOffset));
    const int headingEnd =
        std::max(mSourceText->GetParagraphRange(headingOffset).mEnd, headingOffset);
    const std::string text =
        mSourceText->GetText(OVRangeSpec(headingOffset, headingEnd), true, true);
    // A number that reads as zero or more gets a space before it, so "12" follows the scene word
    // as " 12: ".
    std::string line = "\r" + GetResourceString(kOrvaneCharacterSceneLineStr) +
                       (StringToInt(number) >= 0 ? " " : "") + number + ": " + text;
    // The heading's own return has to go, or the page numbers would land on the next line.
    TrimRightChars(line, "\t\r ");

    const std::string pages = "P." + (first == last ? first : first + "-" + last);
    const OVFontSpec font = mHeading.mElement.GetFontSpec();
    const OVParagraphDesc desc = mHeading.mElement.GetParagraphDesc();
    // The pages are measured first, because the heading gets what they leave, less one indent step
    // as a gap. With indents at 36 and 432, pages 50 wide and a step of 18, that is 432 - 50 - 36
    // - 18 = 328.
    const int width = desc.GetRightIndent() - graphics.MeasureText(pages, font).mWidth -
                      desc.GetLeftIndent() - kReportIndentStep;
    line = graphics.TruncateText(line, width, font, false);

    ApplyFormat(*mReportText, mHeading);
    Write(line);
    ApplyFormat(*mReportText, mHeadingTail);
    // A right tab just inside the right indent, so that the page label ends at the edge whatever
    // its length.
    SetTab(*mReportText, mHeadingTail.mElement.GetParagraphDesc().GetRightIndent() - 1,
           kCharacterRightTab);
    Write("\t" + pages + "\r");
}

// Returns the arc with the returns its place needs. No arc gives "\r" under a scene line and
// nothing otherwise. With headings or dialogue on, a single return follows the arc; ScanCue adds
// the leading one when there is dialogue without headings. With both off the arcs stand alone and
// carry a return on either side.
std::string OVCharacterReport::GetArcBeatText(const std::string& name, const OVScene& scene)
{
    const std::string arc = scene.IsValid() ? scene.GetCharacterArc(name) : std::string();
    const bool headings = IncludesHeadings();
    if (arc.empty())
        return headings ? "\r" : "";
    if (headings || IncludesDialogue())
        return arc + "\r";
    // Spares the leading return once and clears itself; ScanParagraphs also clears it at the end
    // of each batch.
    if (mNoLeadingReturn) {
        mNoLeadingReturn = false;
        return arc + "\r";
    }
    return "\r" + arc + "\r";
}

// Copies parentheticals and dialogue from offset on and passes over other paragraphs, until a
// scene heading, the next cue or the end of the text. The offset where it stops goes back to the
// scan, which then handles that heading or cue itself. With a parenthetical at 106 to 116,
// dialogue at 116 to 150 and a cue at 150, both are copied and 150 is returned.
int OVCharacterReport::CopySpeech(int offset)
{
    // Is 1 for the first paragraph and 0 for the second, so in the example above the indent
    // changes just before the text at 116 is written.
    int countdown = 1;
    const int length = mSourceText->GetTextLength();
    while (offset < length) {
        const int type = mSourceText->GetElementTypeAt(OVTextPosition(offset));
        const int end = std::max(mSourceText->GetParagraphRange(offset).mEnd, offset);
        if (type == OVElement::kSceneHeadingType || type == OVElement::kCharacterType)
            return offset;
        if (type == OVElement::kParentheticalType || type == OVElement::kDialogueType) {
            // From the second paragraph on the speech starts at the label's
            // end, where the first one's lines wrap to.
            if (countdown == 0)
                mReportText->SetParagraphSpec(OVParagraphDesc::MakeFirstIndent(0),
                                              kSelectionRangeSpec);
            Write(mSourceText->GetText(OVRangeSpec(offset, end), true, true));
        }
        // An empty paragraph range would leave offset unchanged and the loop without an end.
        if (end == offset)
            return offset;
        --countdown;
        offset = end;
    }
    return offset;
}
