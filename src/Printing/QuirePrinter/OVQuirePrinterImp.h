#pragma once

#include <cstdint>

class OVPrintContext;
class OVQuireText;

// The platform's drawing of one page of a text through the text engine.
class OVQuirePrinterImp
{
public:
    OVQuirePrinterImp() = default;
    OVQuirePrinterImp(const OVQuirePrinterImp&) = delete;
    OVQuirePrinterImp& operator=(const OVQuirePrinterImp&) = delete;
    virtual ~OVQuirePrinterImp();

    // Draws the text of the page that starts at the offset into the
    // context's current page; answers the engine's result (non-zero: the
    // text went on past the page).
    virtual std::int32_t PrintPage(OVQuireText* text, OVPrintContext& context,
                                   std::int32_t startOffset) = 0;
};
