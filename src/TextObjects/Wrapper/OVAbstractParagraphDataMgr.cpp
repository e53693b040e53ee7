#include "OVAbstractParagraphDataMgr.h"

#include "OVAbstractParagraphRun.h"
#include "OVAssert.h"
#include "OVQuireText.h"

#include <algorithm>
#include <climits>

OVAbstractParagraphDataMgr::~OVAbstractParagraphDataMgr() = default;

void OVAbstractParagraphDataMgr::UpdateRunRange(OVAbstractParagraphRun& run, bool adjust,
                                                std::int32_t delta, std::int32_t offset) const
{
    OV_ASSERT(mQuireText != nullptr);
    if (adjust) {
        const int start = run.GetRange().mStart;
        long long probe = start;
        // Text inserted inside the paragraph leaves its start where it was;
        // text inserted at or before the start pushes the paragraph along.
        if (offset <= start && !run.IsOpenEnded())
            probe += delta;
        offset = static_cast<std::int32_t>(std::clamp<long long>(probe, INT_MIN, INT_MAX));
    }
    run.SetRange(mQuireText->GetParagraphRange(offset));
}

bool OVAbstractParagraphDataMgr::HoldsItsParagraph(const OVAbstractParagraphRun& run) const
{
    return mQuireText && mQuireText->GetParagraphRange(run.GetRange().mStart) == run.GetRange();
}
