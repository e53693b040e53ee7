/*
 * Reads and changes a print record it does not own. The chosen pages come from the record's
 * settings, while orientation and paper are changed in the record itself, so whoever else uses
 * that record sees the change.
 */
#include "OMPrintSpec.h"

#include "LPrintSpec.h"
#include "OMPrintContext.h"
#include "OMPrintFactory.h"
#include "OVAssert.h"
#include "OVUnitConversions.h"

#include <string>

OMPrintSpec::OMPrintSpec() : mPrintInfo(OMPrintFactory::GetDefaultPrintInfo())
{
    // The other methods use the record without testing it.
    OV_ASSERT(mPrintInfo != nullptr);
}

OMPrintSpec::OMPrintSpec(LPrintSpec* printInfo) : mPrintInfo(printInfo)
{
    OV_ASSERT(mPrintInfo != nullptr);
}

OMPrintSpec::~OMPrintSpec() = default;

std::unique_ptr<OVPrintContextImp> OMPrintSpec::CreatePrintContext()
{
    return std::make_unique<OMPrintContext>(mPrintInfo);
}

std::uint32_t OMPrintSpec::GetFirstPage()
{
    const auto& settings = mPrintInfo->GetPrintSettings();
    return settings ? settings->GetFirstPage() : 0;
}

std::uint32_t OMPrintSpec::GetLastPage()
{
    const auto& settings = mPrintInfo->GetPrintSettings();
    return settings ? settings->GetLastPage() : 0;
}

std::string OMPrintSpec::GetPageRange()
{
    if (!mPageRange.empty())
        return mPageRange;
    const auto& settings = mPrintInfo->GetPrintSettings();
    if (!settings)
        return std::string();
    const std::uint32_t first = GetFirstPage();
    const std::uint32_t last = GetLastPage();
    // With pages 1 to 10 allowed, a choice of 1 to kAllPages gives empty text and 2 to 5 gives
    // "2-5".
    if (settings->GetMinPage() >= first && last >= settings->GetMaxPage())
        return std::string();
    return std::to_string(first) + "-" + std::to_string(last);
}

void OMPrintSpec::SetLandscape()
{
    // Gives the record a chance to get a page format first; if there is still none, the turn is
    // skipped.
    if (!mPrintInfo->GetPageFormat())
        Validate();
    if (const auto& pageFormat = mPrintInfo->GetPageFormat())
        pageFormat->setOrientation(QPageLayout::Landscape);
    // Run again after the turn, so that the rects match the new orientation.
    Validate();
}

void OMPrintSpec::SetPaperSize(double width, double height)
{
    // 8.5 by 11 inches become 612 by 792 points.
    mPrintInfo->TakeCustomPaper(QSizeF(InchesToPoints(width), InchesToPoints(height)));
}

void OMPrintSpec::Validate()
{
    mPrintInfo->Validate();
}
