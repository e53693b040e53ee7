/*
 * Makes print contexts that do nothing and drops paper and orientation changes, so the page range
 * is all it gives back.
 */
#include "OVNullPrintSpecImp.h"

#include "OVNullPrintContextImp.h"

OVNullPrintSpecImp::~OVNullPrintSpecImp() = default;

std::unique_ptr<OVPrintContextImp> OVNullPrintSpecImp::CreatePrintContext()
{
    return std::make_unique<OVNullPrintContextImp>();
}

std::string OVNullPrintSpecImp::GetPageRange()
{
    // The text is held by the base class and returned unparsed.
    return mPageRange;
}

void OVNullPrintSpecImp::SetLandscape() {}

void OVNullPrintSpecImp::SetPaperSize(double, double) {}
