/*
 * Answers for a scene from two sources looked up on each call: the text around the stored offset,
 * and the paragraph run found there. Reading a property goes through FindParagraphRun, which adds
 * nothing, while setting one goes through GetParagraphRun, which may insert a run first. Nothing
 * here moves the stored offset, so a scene held across an edit earlier in the text still points at
 * the old position.
 */
#include "OVScene.h"

#include "OVColor.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSceneRangeSpec.h"
#include "OVScript.h"
#include "OVStringUtilities.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "ScriptUtilities.h"

#include <climits>

OVScene::OVScene(const OVTextInterface* text, int offset)
    : mOffset(offset), mText(dynamic_cast<OVSPText*>(const_cast<OVTextInterface*>(text)))
{}

OVScript* OVScene::GetScript() const
{
    return mText ? dynamic_cast<OVScript*>(mText->GetScript()) : nullptr;
}

bool OVScene::operator==(const OVScene& other) const
{
    // The texts are not compared, so scenes of two scripts with the same offset and heading count
    // as equal.
    return mOffset == other.mOffset && GetHeadingText() == other.GetHeadingText();
}

bool OVScene::IsInText() const
{
    // An offset equal to the length is still in the text, for an empty heading after the last
    // return. With 100 characters, 100 passes and 101 does not.
    return mText != nullptr && mOffset <= mText->GetTextLength();
}

OVGenericRange<int> OVScene::GetRange() const
{
    // The inverted range differs from that of an empty scene, whose start equals its end;
    // GetPageLabels tests for it.
    if (!IsInText())
        return OVGenericRange<int>(INT_MAX, 0);
    return mText->GetRange(OVSceneRangeSpec(mOffset, false));
}

std::string OVScene::GetText() const
{
    if (!mText)
        return std::string();
    const OVGenericRange<int> range = GetRange();
    return mText->GetText(OVRangeSpec(range.mStart, range.mEnd), false, false);
}

std::string OVScene::GetHeadingText() const
{
    if (!IsInText())
        return std::string();
    const OVGenericRange<int> heading = mText->GetParagraphTextRange(mOffset);
    std::string text = mText->GetText(OVRangeSpec(heading.mStart, heading.mEnd), false, true);
    // Only the fetched copy is upper-cased, so the script keeps its case while operator== ignores
    // case.
    UpperCaseRange(text.data(), text.data() + text.size());
    return text;
}

void OVScene::SetHeadingText(const std::string& text)
{
    if (!IsInText())
        return;
    const OVGenericRange<int> heading = mText->GetParagraphTextRange(mOffset);
    // Replacing the heading's characters can take its run's summary along
    // with the run's first character.
    const std::string summary = GetSummary();
    mText->ReplaceText(text, OVRangeSpec(heading.mStart, heading.mEnd), true, true);
    // The setter goes through GetParagraphRun, so a run lost with the old characters is made anew
    // before the summary is stored.
    SetSummary(summary);
}

std::string OVScene::GetSceneNumber() const
{
    if (!IsInText())
        return std::string();
    return mText->GetTextData().mSceneNumberMgr.GetNumberString(0, mOffset);
}

std::string OVScene::GetPage() const
{
    if (!mText)
        return std::string();
    return mText->GetPageLabel(mOffset, true);
}

std::set<std::string> OVScene::GetPageLabels() const
{
    std::set<std::string> labels;
    const OVGenericRange<int> range = GetRange();
    if (!mText || range.mStart > range.mEnd)
        return labels;
    int offset = range.mStart;
    int page = mText->GetPageOfOffset(offset, true);
    for (;;) {
        // The label goes in before any test, so an empty scene still gets its page. Labels shared
        // by pages collapse in the set.
        labels.insert(mText->GetPageLabelForIndex(page, true));
        // A page's end is where the next page is looked up. For a scene from 100 to 450 and pages
        // ending at 200, 400 and 600, labels are taken at 100, 200 and 400; 600 then ends the
        // loop.
        offset = mText->GetPageRange(page).mEnd;
        if (offset < range.mStart || offset >= range.mEnd)
            break;
        const int next = mText->GetPageOfOffset(offset, true);
        // Landing on the same page again means no progress, and without this stop the loop would
        // not end.
        if (next == page)
            break;
        page = next;
    }
    return labels;
}

std::string OVScene::GetLength() const
{
    if (!IsInText() || IsOmitted())
        return "0";
    return GetPagesAndEighths(mText->GetRange(OVSceneRangeSpec(mOffset, true)), mText);
}

float OVScene::GetLengthInPages() const
{
    if (!IsInText() || IsOmitted())
        return 0.0f;
    return GetPageFraction(mText->GetRange(OVSceneRangeSpec(mOffset, true)), mText);
}

OVSPParagraphRun* OVScene::FindParagraphRun() const
{
    if (!mText)
        return nullptr;
    return mText->GetTextData().mParagraphDataMgr.FindRunAt(mOffset);
}

OVSPParagraphRun* OVScene::GetParagraphRun() const
{
    // A scene past the end of the text has no paragraph to hold a run.
    if (!IsInText())
        return nullptr;
    if (OVSPParagraphRun* run = FindParagraphRun())
        return run;
    OVSPParagraphDataMgr& runs = mText->GetTextData().mParagraphDataMgr;
    // Const covers only the scene object: this adds a run to the text's data. Inserting runs can
    // move others, so look a run up again instead of keeping its pointer.
    OVSPParagraphRun* run = runs.InsertRunAt(mOffset);
    run->SetRange(mText->GetParagraphRange(mOffset));
    return run;
}

void OVScene::ReplaceParagraphRun(const OVSPParagraphRun& run)
{
    OVSPParagraphRun* heading = GetParagraphRun();
    if (!heading)
        return;
    OVSPParagraphRun copy(run);
    // The range is put right on the copy, so the heading's run does not take on the source's range
    // even for a moment.
    copy.SetRange(heading->GetRange());
    *heading = copy;
}

std::string OVScene::GetTitle() const
{
    const OVSPParagraphRun* run = FindParagraphRun();
    return run ? run->GetTitle() : std::string();
}

void OVScene::SetTitle(const std::string& title)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->SetTitle(title);
}

std::string OVScene::GetSummary() const
{
    const OVSPParagraphRun* run = FindParagraphRun();
    return run ? run->GetSummary() : std::string();
}

void OVScene::SetSummary(const std::string& summary)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->SetSummary(summary);
}

int OVScene::GetColorIndex() const
{
    const OVSPParagraphRun* run = FindParagraphRun();
    if (!run)
        return 0;
    const int index = run->GetColorIndex();
    const int count = static_cast<int>(mText->GetTextData().mSceneColors.size());
    // With five colours, 0 to 4 pass, while -1 and 5 read as 0. The stored index itself is left
    // alone.
    return index >= 0 && index < count ? index : 0;
}

void OVScene::SetColorIndex(int index)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->SetColorIndex(index);
}

OVNamedColor OVScene::GetColor() const
{
    if (!mText)
        return OVNamedColor();
    const std::vector<OVNamedColor>& colors = mText->GetTextData().mSceneColors;
    const std::size_t index = static_cast<std::size_t>(GetColorIndex());
    // GetColorIndex answers 0 for an empty list too, so the bound is tested again before indexing.
    return index < colors.size() ? colors[index] : OVNamedColor();
}

void OVScene::SetColor(const OVColor& color)
{
    if (!mText)
        return;
    const std::vector<OVNamedColor>& colors = mText->GetTextData().mSceneColors;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const OVColor& listed = colors[i].GetColor();
        // Only red, green and blue decide; the listed colour's name is ignored.
        if (listed.GetRed() == color.GetRed() && listed.GetGreen() == color.GetGreen() &&
            listed.GetBlue() == color.GetBlue()) {
            SetColorIndex(static_cast<int>(i));
            return;
        }
    }
}
