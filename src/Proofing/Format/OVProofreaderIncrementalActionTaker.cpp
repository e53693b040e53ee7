#include "OVProofreaderIncrementalActionTaker.h"

#include "OVFormatAssistantFactory.h"
#include "OVIncrementalActionRunner.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVTextInterface.h"

OVProofreaderIncrementalActionTaker::OVProofreaderIncrementalActionTaker() : mProofreader(true) {}

OVProofreaderIncrementalActionTaker::~OVProofreaderIncrementalActionTaker() = default;

bool OVProofreaderIncrementalActionTaker::TakeStep(int& position)
{
    mProofreader.FindNextProblem(false, {});
    const int end = mProofreader.SelectCurrentParagraph().mEnd;
    position = end;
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

bool RunFormatAssistantPreScan(OVTextInterface* text)
{
    OVProofreaderIncrementalActionTaker scan;
    {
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
