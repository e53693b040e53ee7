#pragma once

#include "OVGenericRect.h"
#include "OVPrintAreaImp.h"
#include "OVPrintFactory.h"
#include "OVPrintSpec.h"

#include <memory>

// Printing that answers one US Letter sheet, for the readers whose objects
// lay themselves out on the print settings' paper (headers and footers)
// without a platform printer behind them.

class FixedPaperArea : public OVPrintAreaImp
{
public:
    OVGenericRect<int> GetPaperRect() override { return GetDefaultPaperRect(); }
    OVGenericRect<int> GetPrintableRect() override { return GetDefaultPrintableRect(); }
    OVGenericRect<int> GetPageRectForDocument(OVPlatformDocument*) override { return kPage; }
    int GetTopMargin(OVPrintContextImp&) override { return 18; }
    int GetBottomMargin(OVPrintContextImp&) override { return 18; }
    OVGenericRect<int> GetPaperRectForContext(OVPrintContextImp&) override { return kPaper; }
    OVGenericRect<int> GetPrintableRectForContext(OVPrintContextImp&) override
    {
        return InsetByHalfInch(kPaper);
    }
    OVGenericRect<int> GetPageRectForContext(OVPrintContextImp&) override { return kPage; }
    void Recompute() override { StoreDefaultRects(kPaper, kPage); }

private:
    static inline const OVGenericRect<int> kPaper{0, 0, 612, 792};
    static inline const OVGenericRect<int> kPage{18, 18, 576, 756};
};

// No print settings: callers fall back to their default paper.
class FixedPaperFactory : public OVPrintFactory
{
public:
    std::unique_ptr<OVPrintAreaImp> CreatePrintArea() override
    {
        return std::make_unique<FixedPaperArea>();
    }
    OVPrintSpec GetCurrentPrintSpec() override { return OVPrintSpec(); }
};

inline void InstallFixedPaperPrinting()
{
    if (!OVPrintFactory::Instance())
        OVPrintFactory::SetInstance(new FixedPaperFactory);
}
