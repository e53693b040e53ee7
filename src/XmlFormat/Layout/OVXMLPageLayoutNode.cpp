#include "OVXMLPageLayoutNode.h"

#include "OVColor.h"
#include "OVMultiPageText.h"
#include "OVNumberText.h"
#include "OVQuireData.h"
#include "OVUnitConversions.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLValueCodecs.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

const std::string kPageLayoutElement = "PageLayout";
const std::string kTopMargin = "TopMargin";
const std::string kBottomMargin = "BottomMargin";
const std::string kHeaderMargin = "HeaderMargin";
const std::string kFooterMargin = "FooterMargin";
const std::string kDocumentLeading = "DocumentLeading";
const std::string kUsesSmartQuotes = "UsesSmartQuotes";
const std::string kBackgroundColor = "BackgroundColor";
const std::string kForegroundColor = "ForegroundColor";
const std::string kInvisiblesColor = "InvisiblesColor";
const std::string kPageSize = "PageSize";
const std::string kPageWidth = "Width";
const std::string kPageHeight = "Height";

// What GetIntAttribute answers for a missing or unreadable value.
constexpr int kPageLayoutNoNumber = -1;

// An inch at the top and bottom, half an inch to the header and footer.
constexpr std::int32_t kDefaultPageMargin = 72;
constexpr std::int32_t kDefaultHeaderMargin = 36;
// The least height, in points, the top and bottom margins must leave for
// the text on a page.
constexpr int kLeastTextHeight = 72;

constexpr std::int32_t kNormalLeading = 1;

struct LeadingWord
{
    std::int32_t mCode;
    const char* mWord;
};

constexpr LeadingWord kLeadingWords[] = {
    {-1, "VeryTight"},
    {0, "Tight"},
    {1, "Normal"},
    {2, "Loose"},
};

std::string LeadingToString(std::int32_t code)
{
    for (const LeadingWord& leading : kLeadingWords) {
        if (leading.mCode == code)
            return leading.mWord;
    }
    return "Normal";
}

std::int32_t StringToLeading(const std::string& text)
{
    for (const LeadingWord& leading : kLeadingWords) {
        if (text == leading.mWord)
            return leading.mCode;
    }
    return kNormalLeading;
}

constexpr OVColor kDefaultBackgroundColor(0xFFFF, 0xFFFF, 0xFFFF);
constexpr OVColor kDefaultTextColor(0, 0, 0);
constexpr OVColor kDefaultInvisiblesColor(0x8080, 0x8080, 0x8080);

OVColor ColorAttribute(const OVXML& xml, const std::string& name, const OVColor& defaultColor)
{
    const std::string text = xml.GetAttribute(name);
    return IsColorString(text) ? StringToColor(text) : defaultColor;
}

std::int32_t MarginAttribute(const OVXML& xml, const std::string& name, std::int32_t defaultMargin)
{
    const int margin = xml.GetIntAttribute(name);
    return margin == kPageLayoutNoNumber ? defaultMargin : margin;
}

// The paper sizes are listed in inches with two decimals; the stored text
// is read as a float and rounded in double precision, so that a stored
// "8.26" compares equal to the listed 8.26.
double PaperInches(const std::string& text)
{
    const double value = TextToFloat(text);
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

} // namespace

OVXMLPageLayoutNode::OVXMLPageLayoutNode(OVXML* xml) : mXML(xml) {}

OVXMLPageLayoutNode::~OVXMLPageLayoutNode() = default;

void OVXMLPageLayoutNode::WriteSection()
{
    const OVXMLNewNode node(*mXML, kPageLayoutElement);
    Write();
}

void OVXMLPageLayoutNode::ReadSection()
{
    // Read runs on the cursor's own node when the element is missing: none
    // of the attributes is there, so every value with a default takes it.
    const OVXMLReadNode node(*mXML, kPageLayoutElement);
    Read();
}

void OVXMLPageLayoutNode::Write()
{
    OVMultiPageText& text = *GetText();
    const OVMultiPageData& pages = text.GetPageData();
    mXML->SetIntAttribute(kTopMargin, pages.mTopMargin);
    mXML->SetIntAttribute(kBottomMargin, pages.mBottomMargin);
    mXML->SetIntAttribute(kHeaderMargin, pages.mHeaderMargin);
    mXML->SetIntAttribute(kFooterMargin, pages.mFooterMargin);
    mXML->SetAttribute(kDocumentLeading, LeadingToString(text.GetQuireData().mDocumentLeading));
    mXML->SetAttribute(kUsesSmartQuotes, BoolToString(text.GetUsesSmartQuotes()));
    mXML->SetAttribute(kBackgroundColor, ColorToString(text.GetBackgroundColor()));
    mXML->SetAttribute(kForegroundColor, ColorToString(text.GetTextColor()));
    mXML->SetAttribute(kInvisiblesColor, ColorToString(text.GetInvisiblesColor()));

    const OVXMLNewNode pageSize(*mXML, kPageSize);
    mXML->SetAttribute(kPageWidth, DoubleToString(text.GetPaperWidth(), 2));
    mXML->SetAttribute(kPageHeight, DoubleToString(text.GetPaperHeight(), 2));
}

void OVXMLPageLayoutNode::Read()
{
    OVMultiPageText& text = *GetText();
    ReadMargins(text);
    text.GetQuireData().mDocumentLeading = StringToLeading(mXML->GetAttribute(kDocumentLeading));
    text.SetUsesSmartQuotes(StringToBool(mXML->GetAttribute(kUsesSmartQuotes), true));
    text.SetBackgroundColor(ColorAttribute(*mXML, kBackgroundColor, kDefaultBackgroundColor));
    text.SetTextColor(ColorAttribute(*mXML, kForegroundColor, kDefaultTextColor));
    text.SetInvisiblesColor(ColorAttribute(*mXML, kInvisiblesColor, kDefaultInvisiblesColor));
    ReadPaper(text);

    // A file edited by hand may give margins that leave no room for text on
    // the paper; such a page could never be laid out, so the top and bottom
    // margins fall back to their defaults.
    OVMultiPageData& pages = text.GetPageData();
    const long long room =
        static_cast<long long>(InchesToPoints(text.GetPaper().dimensions.mHeight)) -
        pages.mTopMargin - pages.mBottomMargin;
    if (room < kLeastTextHeight) {
        pages.mTopMargin = kDefaultPageMargin;
        pages.mBottomMargin = kDefaultPageMargin;
    }
}

void OVXMLPageLayoutNode::ReadMargins(OVMultiPageText& text)
{
    // Stored as they are, without laying the text out again: the content
    // read afterwards is laid out with them.
    OVMultiPageData& pages = text.GetPageData();
    pages.mTopMargin = MarginAttribute(*mXML, kTopMargin, kDefaultPageMargin);
    pages.mBottomMargin = MarginAttribute(*mXML, kBottomMargin, kDefaultPageMargin);
    text.SetHeaderMargin(MarginAttribute(*mXML, kHeaderMargin, kDefaultHeaderMargin));
    pages.mFooterMargin = MarginAttribute(*mXML, kFooterMargin, kDefaultHeaderMargin);
}

void OVXMLPageLayoutNode::ReadPaper(OVMultiPageText& text)
{
    const OVXMLReadNode pageSize(*mXML, kPageSize);
    if (!pageSize.Exists())
        return;
    const std::string width = mXML->GetAttribute(kPageWidth);
    const std::string height = mXML->GetAttribute(kPageHeight);
    if (width.empty() || height.empty())
        return;
    text.SetPaperSize(PaperInches(width), PaperInches(height));
}
