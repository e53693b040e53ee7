/*
 * Stores page margins and paper in a paged text and converts margins between points, inches and
 * typed text. Save asks the virtual getters for every value, so a derived page can answer from its
 * controls, while the ones here hand back what the text already has. The margins go in before the
 * paper name is set, because setting it lays the pages out on them.
 */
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

// Like the other getters here, it needs a text; Save tests for one before it asks.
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
    // Laying out up to the text's length covers the whole text before it is redrawn and its header
    // and footer margins are checked.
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
    // A margin of 1.125 inches is 81 points exactly; 0.38 inches is 27.36 points and is stored as
    // 27.
    return static_cast<std::int32_t>(
        std::trunc(OVMeasurement(inches, OVMeasurement::kInches).GetPoints()));
}

std::string OVDocumentMarginsPage::FormatInches(double inches)
{
    // The classic number form whatever the locale: the text is the stepper's.
    char text[32];
    // The fixed form always writes three decimals, so 1.5 gives 1.500 before the mark is added.
    const auto end = std::to_chars(text, text + sizeof text, inches, std::chars_format::fixed, 3);
    return std::string(text, end.ptr) + "\"";
}

// Peels the text from the outside in: " 1,25 in " loses its outer blanks, then "in", then the
// blank before it, and "1,25" is read as 1.25.
std::optional<double> OVDocumentMarginsPage::ParseInches(std::string_view text)
{
    const auto isBlank = [](char character) { return character == ' ' || character == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.ends_with("\""))
        text.remove_suffix(1);
    else if (text.ends_with("in"))
        text.remove_suffix(2);
    // Blanks between the number and its mark can only be reached once the mark is off.
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    // A decimal comma is read as the point: the field's own text is written
    // with a point whatever the locale.
    std::string number(text);
    for (char& character : number)
        if (character == ',')
            character = '.';
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    double inches = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), inches,
                                              std::chars_format::fixed);
    // The number must use up the whole text: "1.2.3" stops at the second point and is refused.
    // Writing the lower bound as a negated comparison also refuses NaN, which compares false with
    // everything.
    if (error != std::errc() || end != number.data() + number.size() || !(inches >= 0.0) ||
        inches > kMaxInches)
        return std::nullopt;
    return inches;
}
