/*
 * Forwards print settings to the platform record, with Imp as the one place that checks the record
 * is there. Because copies share the record, a setting changed through one handle is seen through
 * the others.
 */
#include "OVPrintSpec.h"

#include "OVAssert.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintSpecImp.h"

OVPrintSpec::OVPrintSpec() = default;

// The shared pointer will delete the record, so the same raw pointer must not be given to a second
// handle or deleted elsewhere.
OVPrintSpec::OVPrintSpec(OVPrintSpecImp* imp) : mImp(imp) {}

OVPrintSpec::OVPrintSpec(std::unique_ptr<OVPrintSpecImp> imp) : mImp(std::move(imp)) {}

OVPrintSpecImp& OVPrintSpec::Imp() const
{
    OV_ASSERT(mImp != nullptr);
    return *mImp;
}

OVPrintContext OVPrintSpec::CreatePrintContext()
{
    return OVPrintContext(Imp().CreatePrintContext());
}

std::string OVPrintSpec::GetPageRange()
{
    return Imp().GetPageRange();
}

void OVPrintSpec::SetPageRange(const std::string& text)
{
    Imp().SetPageRangeText(text);
}

void OVPrintSpec::SetLandscape()
{
    Imp().SetLandscape();
}

void OVPrintSpec::SetPaperSize(double width, double height)
{
    Imp().SetPaperSize(width, height);
}
