#include "OMQuirePrinter.h"

#include "OMQuireDevice.h"
#include "OVGraphics.h"
#include "OVPrintContext.h"
#include "OVQuireText.h"
#include "OVTextLocker.h"
#include "PrintingFlag.h"
#include "QuireConversions.h"
#include "QuireDevice.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireTransform.h"

namespace {

// Puts the text's scale back, and its engine document back on the text's
// own surface (the measuring device for a text shown nowhere), however the
// page ends: the job's painter goes with the page. A view does not bind its
// surface again before it draws while the text still holds that surface, so
// the device left here is the one the view draws through.
class StPrintedPageBinding
{
public:
    StPrintedPageBinding(OVQuireText& text, OVGraphics& graphics)
        : mText(text), mScale(text.GetScale())
    {
        mText.SetScale(graphics.GetScale());
        SetDrawingSurface(mText.GetQuireRef(), graphics);
    }
    ~StPrintedPageBinding()
    {
        const OVPaintSurface surface = mText.GetPaintSurface();
        if (surface.IsAttached()) {
            mText.SetPaintSurface(surface, 1);
        } else {
            const quire_document_ref document = mText.GetQuireRef();
            quire_device measuring{};
            quire_init_default_device(quire_get_globals(document), &measuring);
            quire_set_device(document, &measuring);
        }
        mText.SetScale(mScale);
    }
    StPrintedPageBinding(const StPrintedPageBinding&) = delete;
    StPrintedPageBinding& operator=(const StPrintedPageBinding&) = delete;

private:
    OVQuireText& mText;
    std::int32_t mScale;
};

} // namespace

OMQuirePrinter::OMQuirePrinter() : mSavedPrinting(gPrinting)
{
    gPrinting = true;
}

OMQuirePrinter::~OMQuirePrinter()
{
    gPrinting = mSavedPrinting;
}

std::int32_t OMQuirePrinter::PrintPage(OVQuireText* text, OVPrintContext& context,
                                       std::int32_t startOffset)
{
    if (!text)
        return 0;
    OVGraphics graphics = context.GetGraphics();
    graphics.SaveState();
    std::int32_t result = 0;
    try {
        OVTextLocker locker(text, false);
        StPrintedPageBinding binding(*text, graphics);
        // Qt's y axis already grows downward from the sheet's top-left
        // corner, as the engine draws. The text goes over the background
        // already painted (a revised page's colour): nothing is erased.
        const quire_rect page = ToQuireRect(context.GetPaperSize());
        result =
            quire_print_into_rect(text->GetQuireRef(), nullptr, startOffset, &page, kQuireDrawOver);
    } catch (...) {
        graphics.RestoreState();
        throw;
    }
    graphics.RestoreState();
    return result;
}
