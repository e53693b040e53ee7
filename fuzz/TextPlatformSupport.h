#pragma once

#include "AppSupport.h"
#include "OMGraphicsFactory.h"
#include "OMPeriodicActionFactory.h"
#include "OVGenericRect.h"
#include "OVGraphicsFactory.h"
#include "OVNotificationCenter.h"
#include "OVPeriodicActionFactory.h"
#include "OVPrintAreaImp.h"
#include "OVPrintFactory.h"
#include "OVPrintSpec.h"
#include "QtFuzzSupport.h"
#include "QuireEngine.h"

#include <memory>

// What editable text objects stand on, for the readers that build them (the
// headers and footers of paged texts): Qt graphics for their paint
// surfaces, a notification centre on a Qt timer for what they post, and
// printing that answers one US Letter sheet, with no platform printer
// behind it, for the paper they lay themselves out on.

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

// Made once and kept for the life of the process.
inline void StartTextPlatform()
{
    StartFuzzApplication();
    if (!OVGraphicsFactory::Instance())
        OVGraphicsFactory::SetInstance(new OMGraphicsFactory);
    if (!OVPeriodicActionFactory::Instance())
        OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    OVNotificationCenter::Instance();
    if (!OVPrintFactory::Instance())
        OVPrintFactory::SetInstance(new FixedPaperFactory);
}

// The application, the text platform and the engine: what the readers of
// texts need.
inline void StartApplicationAndTexts()
{
    StartApplication();
    StartTextPlatform();
    StartQuireEngine();
}
