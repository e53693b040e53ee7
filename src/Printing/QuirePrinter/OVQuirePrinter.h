#pragma once

#include <cstdint>
#include <memory>

class OVPrintContext;
class OVQuirePrinterImp;
class OVQuireText;

// Draws one page of a text into a print job: the page's background, the
// text's watermark, then the text through the engine. Made on the stack for
// one page; the drawing itself is the platform's (OVQuirePrinterFactory).
class OVQuirePrinter
{
public:
    // Throws OVException when no factory is installed.
    OVQuirePrinter();
    ~OVQuirePrinter();
    OVQuirePrinter(const OVQuirePrinter&) = delete;
    OVQuirePrinter& operator=(const OVQuirePrinter&) = delete;

    // Background, watermark and text; true when the engine said the text
    // went on past the page.
    bool DrawPage(OVQuireText* text, OVPrintContext& context, std::int32_t startOffset);
    // The context's page rectangle grown by half on every side, filled
    // white; a script page going to a file or preview takes the page's own
    // colour (its revision set's, when revision colours are shown).
    void DrawBackground(OVQuireText* text, OVPrintContext& context, std::int32_t startOffset);
    // The text's watermark in light grey "Arial" bold along the page's
    // diagonal, at the largest size that fits (19 points at the least);
    // nothing for an empty watermark.
    void DrawWatermark(OVQuireText* text, OVPrintContext& context);

private:
    std::unique_ptr<OVQuirePrinterImp> mImp;
};
