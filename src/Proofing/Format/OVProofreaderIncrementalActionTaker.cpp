/*
 * Runs the scan before printing as a series of steps: each has the proofreader look for its next
 * problem, and the end of the paragraph it lands on tells whether the scan has come round to where
 * it began. RunFormatAssistantPreScan picks the pane, lets the runner drive the steps, then turns
 * the problem count into the answer for printing.
 */
#include "OVProofreaderIncrementalActionTaker.h"

#include "OVDisplayMgr.h"
#include "OVFormatAssistantFactory.h"
#include "OVIncrementalActionRunner.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextInterface.h"

OVProofreaderIncrementalActionTaker::OVProofreaderIncrementalActionTaker(OVTextDisplay* display)
    : mProofreader(true, display)
{}

OVProofreaderIncrementalActionTaker::~OVProofreaderIncrementalActionTaker() = default;

bool OVProofreaderIncrementalActionTaker::TakeStep(int& position)
{
    mProofreader.FindNextProblem(false, {});
    const int end = mProofreader.SelectCurrentParagraph().mEnd;
    position = end;
    // With problems in paragraphs ending at 40 and 90 the steps stop at 40, 90 and 40 again; the
    // third returns false before counting, so the total is 2.
    if (end == mFirstPosition || !mProofreader.HasError())
        return false;
    if (mFirstPosition == -1)
        mFirstPosition = end;
    ++mProblemCount;
    return true;
}

int OVProofreaderIncrementalActionTaker::GetWorkCount()
{
    return mProofreader.GetTextLength();
}

namespace {

// The pane showing the text: the front one when it does, else the one the
// text draws through.
OVTextDisplay* PreScanDisplay(OVTextInterface* text)
{
    if (!text)
        return nullptr;
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    auto* front = manager ? dynamic_cast<OVTextDisplay*>(manager->GetFrontDisplayPane()) : nullptr;
    if (front && front->GetTextInterface() == text)
        return front;
    return dynamic_cast<OVTextDisplay*>(text->GetDisplay());
}

} // namespace

bool RunFormatAssistantPreScan(OVTextInterface* text)
{
    OVProofreaderIncrementalActionTaker scan(PreScanDisplay(text));
    {
        // The block ends the runner's life before the count is read and the Assistant may open.
        OVIncrementalActionRunner runner(std::string(),
                                         OVString(kOrvaneFAPreScanProgressStr).mString, &scan);
        runner.Run();
    }
    if (scan.GetProblemCount() == 0)
        return true;
    if (text)
        text->SetSelection(OVRangeSpec(0, 0), false);
    if (OVFormatAssistantFactory* factory = OVFormatAssistantFactory::Instance())
        factory->ShowFormatAssistant();
    return false;
}
