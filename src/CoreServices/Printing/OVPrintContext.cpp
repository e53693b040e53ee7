/*
 * Forwards a print job's calls to a platform context that copies of the handle share, so a
 * document begun through one copy is the same document in the others. The calls pass through Imp,
 * which asserts that a context is there; only GetImp may be used on an empty handle.
 */
#include "OVPrintContext.h"

#include "OVAssert.h"
#include "OVGraphics.h"
#include "OVPrintContextImp.h"

OVPrintContext::OVPrintContext() = default;

// The shared pointer will delete the context, so it must come from new and have no other owner.
OVPrintContext::OVPrintContext(OVPrintContextImp* imp) : mImp(imp) {}

OVPrintContext::OVPrintContext(std::unique_ptr<OVPrintContextImp> imp) : mImp(std::move(imp)) {}

OVPrintContextImp& OVPrintContext::Imp() const
{
    OV_ASSERT(mImp != nullptr);
    return *mImp;
}

bool OVPrintContext::BeginDocument(const std::string& jobName)
{
    return Imp().BeginDocument(jobName);
}

bool OVPrintContext::EndDocument()
{
    return Imp().EndDocument();
}

void OVPrintContext::BeginPage()
{
    Imp().BeginPage();
}

void OVPrintContext::EndPage()
{
    Imp().EndPage();
}

OVGenericRect<int> OVPrintContext::GetPaperSize()
{
    const OVGenericRect<int> paper = Imp().GetPaperRectangle();
    return OVGenericRect<int>(0, 0, paper.mWidth, paper.mHeight);
}

OVGenericRect<int> OVPrintContext::GetPaperRectangle()
{
    return Imp().GetPaperSize();
}

OVGenericPoint<int> OVPrintContext::GetPageOrigin()
{
    return Imp().GetPageOrigin();
}

bool OVPrintContext::IsPreviewOrFile()
{
    return Imp().IsPreviewOrFile();
}

OVGraphics OVPrintContext::GetGraphics()
{
    OVGraphics graphics = Imp().GetGraphics();
    const OVGenericPoint<int> origin = graphics.GetOrigin();
    const OVGenericPoint<int> page = Imp().GetPageOrigin();
    // The page origin is added to the origin the graphics came with, not put in its place: (5, 5)
    // with a page origin of (18, 20) gives (23, 25).
    graphics.SetOrigin(OVGenericPoint<int>(origin.mX + page.mX, origin.mY + page.mY));
    return graphics;
}
