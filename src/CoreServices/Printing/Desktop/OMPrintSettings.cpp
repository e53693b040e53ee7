/*
 * Stores page and copy numbers as given; they are corrected only when Validate is called.
 */
#include "OMPrintSettings.h"

void OMPrintSettings::SetPageRange(std::uint32_t first, std::uint32_t last, std::uint32_t copies)
{
    mFirstPage = first;
    mLastPage = last;
    mCopies = copies;
}

void OMPrintSettings::SetAllowedPages(std::uint32_t min, std::uint32_t max)
{
    mMinPage = min;
    mMaxPage = max;
}

void OMPrintSettings::Validate()
{
    if (mCopies == 0)
        mCopies = 1;
    if (mFirstPage == 0)
        mFirstPage = 1;
    // Comes after the first page is raised, so pages 0 to 0 become 1 to 1.
    if (mLastPage < mFirstPage)
        mLastPage = mFirstPage;
    if (mMinPage == 0)
        mMinPage = 1;
}
