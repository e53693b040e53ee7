/*
 * Answers questions about page geometry by passing them to a platform print area made by the print
 * factory. Questions about a job also unwrap the print context to its platform object, so both
 * objects must exist. The default rects belong to the whole process, so setting or invalidating
 * them through one object changes what the others see.
 */
#include "OVPrintAreaInfo.h"

#include "OVAssert.h"
#include "OVPrintAreaImp.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintFactory.h"

namespace {

// The reference is borrowed from the handle and must not outlive the last copy of it.
OVPrintContextImp& ContextImp(const OVPrintContext& context)
{
    OV_ASSERT(context.GetImp() != nullptr);
    return *context.GetImp();
}

} // namespace

OVPrintAreaInfo::OVPrintAreaInfo()
{
    // Without a factory the object is still built, with a null mImp; the first question then
    // asserts, so GetImp is the way to test for one beforehand.
    if (OVPrintFactory* factory = OVPrintFactory::Instance())
        mImp = factory->CreatePrintArea();
}

OVPrintAreaInfo::~OVPrintAreaInfo() = default;

OVPrintAreaImp& OVPrintAreaInfo::Imp() const
{
    OV_ASSERT(mImp != nullptr);
    return *mImp;
}

OVGenericRect<int> OVPrintAreaInfo::GetPaperRect()
{
    return Imp().GetPaperRect();
}

OVGenericRect<int> OVPrintAreaInfo::GetPrintableRect()
{
    return Imp().GetPrintableRect();
}

OVGenericRect<int> OVPrintAreaInfo::GetPageRect()
{
    // Comes from the shared defaults and may run Recompute, unlike the paper and printable rects
    // above, which the platform's own overrides answer.
    return Imp().GetDefaultPageRect();
}

void OVPrintAreaInfo::SetPaperRect(const OVGenericRect<int>& rect)
{
    // Called only for its assertion: the setter is static and would work without a platform
    // object.
    Imp();
    OVPrintAreaImp::SetDefaultPaperRect(rect);
}

void OVPrintAreaInfo::Invalidate()
{
    // Again only the assertion matters, as the valid flag is shared and needs no object.
    Imp();
    OVPrintAreaImp::InvalidateDefaults();
}

OVGenericRect<int> OVPrintAreaInfo::GetPageRectForDocument(OVPlatformDocument* document)
{
    return Imp().GetPageRectForDocument(document);
}

int OVPrintAreaInfo::GetTopMargin(const OVPrintContext& context)
{
    return Imp().GetTopMargin(ContextImp(context));
}

int OVPrintAreaInfo::GetBottomMargin(const OVPrintContext& context)
{
    return Imp().GetBottomMargin(ContextImp(context));
}

OVGenericRect<int> OVPrintAreaInfo::GetPaperRectForContext(const OVPrintContext& context)
{
    return Imp().GetPaperRectForContext(ContextImp(context));
}

OVGenericRect<int> OVPrintAreaInfo::GetPrintableRectForContext(const OVPrintContext& context)
{
    return Imp().GetPrintableRectForContext(ContextImp(context));
}

OVGenericRect<int> OVPrintAreaInfo::GetPageRectForContext(const OVPrintContext& context)
{
    return Imp().GetPageRectForContext(ContextImp(context));
}
