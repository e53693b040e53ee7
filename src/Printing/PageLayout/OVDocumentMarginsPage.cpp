#include "OVDocumentMarginsPage.h"

#include "HeaderFooterMargins.h"
#include "OVDocumentRangeSpec.h"
#include "OVMeasurement.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVPrintContext.h"
#include "OVPrintFactory.h"
#include "OVPrintSpec.h"
#include "OVTextPosition.h"
#include "ScriptDocumentNotifications.h"

#include <charconv>
#include <cmath>

OVDocumentMarginsPage::OVDocumentMarginsPage(OVMultiPageText* text) : mText(text) {}

OVDocumentMarginsPage::~OVDocumentMarginsPage() = default;

std::int32_t OVDocumentMarginsPage::GetTopMargin()
{
    return mText->GetPageData().mTopMargin;
}

std::int32_t OVDocumentMarginsPage::GetBottomMargin()
{
    return mText->GetPageData().mBottomMargin;
}

std::int32_t OVDocumentMarginsPage::GetHeaderMargin()
{
    return mText->GetPageData().mHeaderMargin;
}

std::int32_t OVDocumentMarginsPage::GetFooterMargin()
{
    return mText->GetPageData().mFooterMargin;
}

std::string OVDocumentMarginsPage::GetPaperName()
{
    return mText->GetPaperName();
}

void OVDocumentMarginsPage::Save()
{
    if (!mText)
        return;
    OVMultiPageData& pages = mText->GetPageData();
    pages.mTopMargin = GetTopMargin();
    pages.mBottomMargin = GetBottomMargin();
    mText->SetHeaderMargin(GetHeaderMargin());
    pages.mFooterMargin = GetFooterMargin();
    // A pop-up without a selection (a paper the list lacks) keeps the
    // text's paper; setting it again lays the pages out on the new margins.
    std::string paper = GetPaperName();
    if (paper.empty())
        paper = mText->GetPaperName();
    mText->SetPaperName(paper);
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(kPageSizeChangedNotification,
                     static_cast<const void*>(static_cast<OVTextInterface*>(mText)));
    mText->LayOutTo(OVTextPosition(mText->GetTextLength()));
    mText->InvalidateRange(OVDocumentRangeSpec());
    if (OVPrintFactory* factory = OVPrintFactory::Instance()) {
        OVPrintContext context = factory->GetCurrentPrintSpec().CreatePrintContext();
        if (context.GetImp())
            CheckHeaderFooterMargins(mText, context);
    }
}

double OVDocumentMarginsPage::PointsToInches(std::int32_t points)
{
    return OVMeasurement(points, OVMeasurement::kPoints).GetInches();
}

std::int32_t OVDocumentMarginsPage::InchesToPoints(double inches)
{
    return static_cast<std::int32_t>(
        std::trunc(OVMeasurement(inches, OVMeasurement::kInches).GetPoints()));
}

std::string OVDocumentMarginsPage::FormatInches(double inches)
{
    // The classic number form whatever the locale: the text is the stepper's.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, inches, std::chars_format::fixed, 3);
    return std::string(text, end.ptr) + "\"";
}
