#pragma once

#include "OVQuirePrinterImp.h"

// Draws a page through the text engine on the QPainter of the print job's
// graphics. While it lives the printing flag is set.
class OMQuirePrinter : public OVQuirePrinterImp
{
public:
    OMQuirePrinter();
    ~OMQuirePrinter() override;

    std::int32_t PrintPage(OVQuireText* text, OVPrintContext& context,
                           std::int32_t startOffset) override;

private:
    bool mSavedPrinting;
};
