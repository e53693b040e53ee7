#include "OVQuirePrinter.h"

#include "OVColor.h"
#include "OVException.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVMultiPageText.h"
#include "OVPrintContext.h"
#include "OVQuirePrinterFactory.h"
#include "OVQuirePrinterImp.h"
#include "OVQuireText.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "QuireConversions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kWatermarkPi = 3.141592653589793;
const OVColor kWatermarkGrey(61000, 61000, 61000);

OVFontSpec WatermarkFont(int size)
{
    return OVFontSpec("Arial", size, 1, kColorBlack, kColorWhite, 0, 0);
}

} // namespace

OVQuirePrinter::OVQuirePrinter()
{
    OVQuirePrinterFactory* factory = OVQuirePrinterFactory::Instance();
    if (!factory)
        throw OVException("No page printer is installed.", 0);
    mImp = factory->CreatePrinter();
    if (!mImp)
        throw OVException("No page printer is installed.", 0);
}

OVQuirePrinter::~OVQuirePrinter() = default;

bool OVQuirePrinter::DrawPage(OVQuireText* text, OVPrintContext& context, std::int32_t startOffset)
{
    DrawBackground(text, context, startOffset);
    DrawWatermark(text, context);
    return mImp->PrintPage(text, context, startOffset) != 0;
}

void OVQuirePrinter::DrawBackground(OVQuireText* text, OVPrintContext& context,
                                    std::int32_t startOffset)
{
    OVGraphics graphics = context.GetGraphics();
    const OVGenericRect<int> fill = ScaleRect(context.GetPaperSize(), 1.5);
    OVColor color = kColorWhite;
    if (auto* script = dynamic_cast<OVSPText*>(text)) {
        const std::int32_t page = script->GetPageOfOffset(OVTextPosition(startOffset), true);
        if (context.IsPreviewOrFile())
            color = script->GetPageColor(page);
    }
    graphics.FillRect(fill, color);
}

void OVQuirePrinter::DrawWatermark(OVQuireText* text, OVPrintContext& context)
{
    auto* paged = dynamic_cast<OVMultiPageText*>(text);
    const std::string watermark = paged ? paged->GetWatermark() : std::string();
    if (watermark.empty())
        return;
    OVGraphics graphics = context.GetGraphics();
    const OVGenericRect<int> page = context.GetPaperSize();
    const int width = page.mWidth;
    const int height = page.mHeight;
    const double a = std::atan(static_cast<double>(height) / width);
    const double degrees = a * 180 / kWatermarkPi;
    const double b = (90 - degrees) * kWatermarkPi / 180;
    OVFontSpec font = WatermarkFont(288);
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int textWidth = 0;
    int centredLeft = 0;
    int centredBottom = 0;
    // Each pass measures at the current size, then steps the font down one
    // point; the text is drawn at the size after the one that fitted.
    for (int size = 287;;) {
        const OVGenericDimension<int> measured = graphics.MeasureText(watermark, font);
        textWidth = measured.mWidth;
        const int hw = width / 2;
        const int hh = height / 2;
        const int tw = measured.mWidth / 2;
        const int th = measured.mHeight / 2;
        const int a1 = static_cast<int>(std::sin(a) * tw);
        const int a2 = static_cast<int>(std::sin(b) * th);
        const int b1 = static_cast<int>(std::cos(a) * tw);
        const int b2 = static_cast<int>(std::cos(b) * th);
        top = hh - a1 - a2;
        bottom = hh + a1 - a2;
        left = hw - b1 - b2;
        right = hw + b1 - b2;
        // Where the turned text's own bottom-left corner lies when the
        // text's middle is the page's, y growing downward.
        centredLeft = hw - b1 + b2;
        centredBottom = hh + a1 + a2;
        font = WatermarkFont(size);
        const bool fits =
            top >= 0 && left >= b2 && right <= page.mX + width - b2 && bottom <= page.mY + height;
        if (fits || size < 20)
            break;
        --size;
    }
    font.SetTextColor(kWatermarkGrey);
    // The text turns about the rectangle's bottom-left corner and runs its
    // whole length from there: the rectangle is as wide as the text (one
    // only as wide as the turned text's bounds would wrap it into pieces),
    // and its corner is the turned text's, so the text's middle is the
    // page's.
    OVGenericRect<int> rect = graphics.MakeRect(left, top, right, bottom);
    rect.mWidth = std::max(rect.mWidth, textWidth + 1);
    rect.mX = centredLeft;
    rect.mY = centredBottom - rect.mHeight;
    graphics.DrawRotatedText(watermark, rect, 0, font, static_cast<int>(degrees));
}
