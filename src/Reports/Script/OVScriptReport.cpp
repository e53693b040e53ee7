/*
 * Walks the source from its start to its end in bounded steps and appends to the report each
 * paragraph whose element is not excluded. The caller passes the same position to
 * DoIncrementalAction again until it returns false. The preferences choose between two writers,
 * which share the element test and the way of finding the next paragraph; both write the title and
 * the page header and footer only when the position is 0.
 */
#include "OVScriptReport.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVOrvaneStrings.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVReportParagraphFormat.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScriptReportPrefs.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <memory>

OVScriptReport::OVScriptReport(const std::string& documentName, OVSPText* source,
                               OVQuireText* reportText, OVReportPrefs* prefs)
    : OVReportImp(source, reportText, prefs, documentName)
{
    // Happens before the length is asked for or a step runs, so offsets and work count both refer
    // to the expanded text.
    ExpandDualDialogues();
}

OVScriptReport::~OVScriptReport()
{
    CollapseDualDialogues();
}

int OVScriptReport::GetWorkCount()
{
    // Same unit as the position, so the two can be compared directly; without a source there is no
    // work.
    return mSourceText ? mSourceText->GetTextLength() : 0;
}

std::string OVScriptReport::GetReportName() const
{
    return GetResourceString(kOrvaneScriptReportNameStr);
}

std::string OVScriptReport::GetProgressCaption() const
{
    return GetResourceString(kOrvaneScriptReportCaptionStr);
}

std::string OVScriptReport::GetTitleSuffix() const
{
    return GetResourceString(kOrvaneScriptReportTitleSuffixStr);
}

OVScriptReportPrefs* OVScriptReport::GetScriptReportPrefs() const
{
    // Null when the preferences are of another kind. The callers then include every element and
    // use script format.
    return dynamic_cast<OVScriptReportPrefs*>(mPrefs);
}

bool OVScriptReport::IsElementIncluded(const OVElement& element) const
{
    const OVScriptReportPrefs* prefs = GetScriptReportPrefs();
    if (!prefs)
        return true;
    // The stored list names what to leave out, so an empty list includes everything, as does an
    // element the list has never heard of.
    OVElementList excluded = prefs->GetElements();
    return excluded.FindByName(element.GetName()) == nullptr;
}

bool OVScriptReport::DoIncrementalAction(int& position)
{
    if (!mSourceText || !mReportText)
        return false;
    const OVScriptReportPrefs* prefs = GetScriptReportPrefs();
    if (prefs && prefs->GetFormat() == OVScriptReportPrefs::kTextFormat)
        return DoTextFormatStep(position);
    return DoScriptFormatStep(position);
}

int OVScriptReport::ParagraphEnd(int offset) const
{
    // The lower bound keeps the step loops moving: if the range at offset 40 ended at 40, the
    // result would still be 41.
    return std::max(mSourceText->GetParagraphRange(offset).mEnd, offset + 1);
}

bool OVScriptReport::DoScriptFormatStep(int& position)
{
    // Null when the report is not a script; the text is still copied, but elements and scene
    // numbers are skipped.
    auto* report = dynamic_cast<OVSPText*>(mReportText);
    if (position == 0) {
        // The elements go in before any paragraph, because the loop below looks each one up by
        // name in the report's own list.
        if (report)
            report->SetElements(*mSourceText->GetElementList(), true);
        WriteTitle();
        SetUpPageHeaderAndFooter();
    }
    const int end = mSourceText->GetTextLength();
    const OVSceneNumberMgr& numbers = mSourceText->GetTextData().mSceneNumberMgr;
    const bool numbered = numbers.HasNumbers(0);
    for (int i = 0; i < kParagraphsPerStep && position < end; ++i) {
        const OVElement element = mSourceText->GetElementCopyAt(OVTextPosition(position));
        const int paragraphEnd = ParagraphEnd(position);
        if (IsElementIncluded(element)) {
            const std::string number =
                numbered ? numbers.GetNumberString(0, OVTextPosition(position)) : std::string();
            // Taken before the insertion, so it marks where the copy starts. With 120 characters
            // already written, source paragraph 300 to 345 goes in at 120, and its element and
            // scene number are set at 120 as well.
            const int at = mReportText->GetTextLength();
            const std::unique_ptr<OVQuireText> copy =
                mSourceText->CopyRange(OVRangeSpec(position, paragraphEnd));
            mReportText->InsertQuireText(copy.get(), OVRangeSpec(at, at));
            if (report) {
                if (OVElement* own = report->GetElementList()->FindByName(element.GetName()))
                    report->ApplyElement(*own, OVRangeSpec(at, at), true);
                if (!number.empty())
                    report->GetTextData().mSceneNumberMgr.SetNumberString(0, number,
                                                                          OVTextPosition(at));
            }
        }
        // Moves on for excluded paragraphs too, which therefore count towards the step's limit.
        position = paragraphEnd;
    }
    const int written = mReportText->GetTextLength();
    mReportText->SetSelectionRange(OVRangeSpec(written, written), false);
    // A source of 250 paragraphs takes three calls, of 101, 101 and 48, and the third returns
    // false.
    return position < end;
}

bool OVScriptReport::DoTextFormatStep(int& position)
{
    OVReportParagraphFormat body;
    body.mElement = mPrefs->GetElementPrefs().GetElement(7);
    if (position == 0) {
        SetUpPageHeaderAndFooter();
        WriteTitle();
    }
    // Set again on each step, and on the first one after the title, so that the body text does not
    // depend on the format left by earlier writing.
    ApplyFormat(*mReportText, body);
    const int end = mSourceText->GetTextLength();
    for (int i = 0; i < kParagraphsPerStep && position < end; ++i) {
        const OVElement element = mSourceText->GetElementCopyAt(OVTextPosition(position));
        const int paragraphEnd = ParagraphEnd(position);
        if (IsElementIncluded(element)) {
            // Plain text carries no paragraph spacing, so the space before becomes real empty
            // lines: a value of 2 inserts two returns ahead of the text.
            const int blankLines =
                mSourceText->GetSpaceBeforeLines(OVRangeSpec(position, position));
            for (int line = 0; line < blankLines; ++line)
                InsertAtSelection(*mReportText, "\r");
            InsertAtSelection(*mReportText, mSourceText->GetText(
                                                OVRangeSpec(position, paragraphEnd), true, true));
        }
        position = paragraphEnd;
    }
    return position < end;
}
