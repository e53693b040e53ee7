#pragma once

#include "OVGenericRect.h"
#include "OVGraphics.h"
#include "OVPrintContextImp.h"

// A print job of one page that draws into given graphics, for the print
// preview's page pictures: the page is the paper, nothing is begun or
// ended, and it counts as going to a printer, so revised pages stay white.
class OVPrintPreviewContext : public OVPrintContextImp
{
public:
    OVPrintPreviewContext(const OVGraphics& graphics, const OVGenericRect<int>& paper);
    ~OVPrintPreviewContext() override;

    bool BeginDocument(const std::string& jobName) override;
    bool EndDocument() override;
    void BeginPage() override;
    void EndPage() override;
    OVGraphics GetGraphics() override;
    OVGenericRect<int> GetPaperSize() override;
    OVGenericRect<int> GetPaperRectangle() override;
    // The graphics' own origin, so drawing keeps the picture's.
    OVGenericPoint<int> GetPageOrigin() override;
    void SetPaperRect(const OVGenericRect<int>& rect) override;
    bool IsPreviewOrFile() override;

private:
    OVGraphics mGraphics;
    OVGenericRect<int> mPaper;
};
